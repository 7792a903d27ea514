#include "xlsstreamreader.h"

#include <QHash>
#include <QtEndian>

#include "cfbimage.h"
#include "logs/yexcelcellblock.h"
#include "logs/yexcelrowblock.h"

namespace {

using RowBlock = YExcel::Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

quint16 codeAt(const QByteArray& stream, quint32 at)
{
    return at + 4 <= static_cast<quint32>(stream.size())
               ? qFromLittleEndian<quint16>(stream.constData() + at)
               : 0;
}

// Parses one record of the given class at `at`, moving `at` past it.
bool take(YExcel::Record& record, const QByteArray& stream, quint32& at)
{
    if (at >= static_cast<quint32>(stream.size())) {
        return false;
    }
    const quint32 used =
        record.readFrom(stream.constData() + at, static_cast<quint32>(stream.size()) - at);
    at += used;
    return used > 0;
}

}  // namespace

QVector<XlsStreamReader::RawRecord> XlsStreamReader::split(const QByteArray& stream)
{
    QVector<RawRecord> records;
    quint32 at = 0;
    while (at + 4 <= static_cast<quint32>(stream.size())) {
        RawRecord record;
        record.code = qFromLittleEndian<quint16>(stream.constData() + at);
        record.offset = at;
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        record.data = stream.mid(static_cast<int>(at) + 4, length);
        records.append(record);
        at += 4 + length;
    }
    return records;
}

QStringList XlsStreamReader::offsetProblems(const QByteArray& stream)
{
    const QVector<RawRecord> records = split(stream);
    QHash<quint32, int> at;
    for (int i = 0; i < records.size(); ++i) {
        at.insert(records[i].offset, i);
    }
    const auto u16 = [](const QByteArray& data, int offset) {
        return offset + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + offset)
                                         : quint16(0xFFFF);
    };
    const auto u32 = [](const QByteArray& data, int offset) {
        return offset + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + offset)
                                         : quint32(0xFFFFFFFF);
    };
    const auto codeAtOffset = [&](quint32 offset) {
        return at.contains(offset) ? records[at.value(offset)].code : quint16(0);
    };
    QStringList problems;
    for (const RawRecord& boundSheet : records) {
        if (boundSheet.code != 0x0085) {
            continue;
        }
        const quint32 bof = u32(boundSheet.data, 0);
        if (codeAtOffset(bof) != 0x0809 || u16(records[at.value(bof)].data, 2) != 0x0010) {
            problems << QStringLiteral("BOUNDSHEET position %1 is no sheet BOF").arg(bof);
            continue;
        }
        const RawRecord& index = records.value(at.value(bof) + 1);
        if (index.code != 0x020B) {
            problems << QStringLiteral("no INDEX after the BOF at %1").arg(bof);
            continue;
        }
        // A sheet without rows has the one position 0, which points nowhere.
        const int first = u32(index.data, 8) == 0 ? index.data.size() : 16;
        for (int k = first; k + 4 <= index.data.size(); k += 4) {
            const quint32 position = u32(index.data, k);
            if (codeAtOffset(position) != 0x00D7) {
                problems << QStringLiteral("INDEX position %1 is no DBCELL").arg(position);
                continue;
            }
            const QByteArray& dbCell = records[at.value(position)].data;
            const quint32 back = u32(dbCell, 0);
            const int rowCount = (dbCell.size() - 4) / 2;
            if (back == 0) {
                if (rowCount != 0) {
                    problems << QStringLiteral("DBCELL at %1 has rows but no offset").arg(position);
                }
                continue;
            }
            const quint32 firstRow = position - back;
            if (codeAtOffset(firstRow) != 0x0208) {
                problems << QStringLiteral("DBCELL at %1 points back to no ROW").arg(position);
                continue;
            }
            const int firstRowIndex = at.value(firstRow);
            // The cells of row u start rowOffsets[u] after those of row u - 1; the first are
            // counted from the second ROW record.
            quint32 cell = firstRow + 20 + u16(dbCell, 4);
            for (int u = 0; u < rowCount; ++u) {
                if (u > 0) {
                    cell += u16(dbCell, 4 + 2 * u);
                }
                const RawRecord& row = records.value(firstRowIndex + u);
                const quint16 code = codeAtOffset(cell);
                if (row.code != 0x0208 || code == 0 || code == 0x0208 || code == 0x00D7 ||
                    u16(records[at.value(cell)].data, 0) != u16(row.data, 0)) {
                    problems << QStringLiteral("DBCELL at %1: row %2 does not start at %3")
                                    .arg(position)
                                    .arg(u)
                                    .arg(cell);
                    break;
                }
            }
        }
    }
    return problems;
}

QByteArray XlsStreamReader::streamOf(const QString& fileName)
{
    const CfbImage image = CfbImage::fromFile(fileName);
    for (const CfbImage::Entry& entry : image.directory()) {
        if (entry.type == 2 && entry.name == QLatin1String("Workbook")) {
            return image.streamData(entry);
        }
    }
    return QByteArray();
}

bool XlsStreamReader::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool XlsStreamReader::read(const QByteArray& stream)
{
    m_globals = YExcel::Workbook();
    m_worksheets.clear();
    if (!readGlobals(stream)) {
        return false;
    }
    m_worksheets.resize(m_globals.boundSheets.size());
    for (size_t i = 0; i < m_worksheets.size(); ++i) {
        if (!readSheet(stream, m_globals.boundSheets[i].position, m_worksheets[i])) {
            return false;
        }
    }
    return true;
}

bool XlsStreamReader::readGlobals(const QByteArray& stream)
{
    quint32 at = 0;
    if (!take(m_globals.bof, stream, at) || m_globals.bof.streamType != 0x0005) {
        return fail(QStringLiteral("no globals BOF"));
    }
    if (!take(m_globals.window1, stream, at)) {
        return fail(QStringLiteral("no WINDOW1 at %1").arg(at));
    }
    for (;;) {
        const quint16 code = codeAt(stream, at);
        bool ok = false;
        switch (code) {
            case 0x0031:
                m_globals.fonts.emplace_back();
                ok = take(m_globals.fonts.back(), stream, at);
                break;
            case 0x00E0:
                m_globals.xfs.emplace_back();
                ok = take(m_globals.xfs.back(), stream, at);
                break;
            case 0x0293:
                m_globals.styles.emplace_back();
                ok = take(m_globals.styles.back(), stream, at);
                break;
            case 0x0085:
                m_globals.boundSheets.emplace_back();
                ok = take(m_globals.boundSheets.back(), stream, at);
                break;
            case 0x00FC:
                ok = take(m_globals.sharedStringTable, stream, at);
                break;
            case 0x000A:
                return take(m_globals.eof, stream, at) || fail(QStringLiteral("bad EOF"));
            default:
                return fail(QStringLiteral("unexpected record %1 in the globals at %2")
                                .arg(code, 4, 16, QLatin1Char('0'))
                                .arg(at));
        }
        if (!ok) {
            return fail(QStringLiteral("malformed record %1 in the globals at %2")
                            .arg(code, 4, 16, QLatin1Char('0'))
                            .arg(at));
        }
    }
}

bool XlsStreamReader::readSheet(const QByteArray& stream, quint32 position,
                                YExcel::Worksheet& worksheet)
{
    quint32 at = position;
    if (!take(worksheet.bof, stream, at) || worksheet.bof.streamType != 0x0010) {
        return fail(QStringLiteral("no sheet BOF at %1").arg(position));
    }
    if (!take(worksheet.index, stream, at) || !take(worksheet.dimensions, stream, at)) {
        return fail(QStringLiteral("no INDEX and DIMENSIONS after the BOF at %1").arg(position));
    }
    RowBlock* block = nullptr;
    for (;;) {
        const quint16 code = codeAt(stream, at);
        bool ok = false;
        if (code == 0x0208 || code == 0x00D7) {
            if (!block) {
                worksheet.cellTable.rowBlocks.emplace_back();
                block = &worksheet.cellTable.rowBlocks.back();
            }
            if (code == 0x0208) {
                if (!block->cellBlocks.empty()) {
                    return fail(QStringLiteral("ROW after cells at %1").arg(at));
                }
                block->rows.emplace_back();
                ok = take(block->rows.back(), stream, at);
            } else {
                ok = take(block->dbCell, stream, at);
                block = nullptr;
            }
        } else if (code == 0x023E) {
            ok = !block && take(worksheet.window2, stream, at);
        } else if (code == 0x000A) {
            return (!block && take(worksheet.eof, stream, at)) ||
                   fail(QStringLiteral("bad sheet end at %1").arg(at));
        } else if (block) {
            block->cellBlocks.emplace_back();
            const quint32 used = block->cellBlocks.back().readFrom(
                stream.constData() + at, static_cast<quint32>(stream.size()) - at);
            at += used;
            ok = used > 0;
        }
        if (!ok) {
            return fail(QStringLiteral("unexpected or malformed record %1 in the sheet at %2")
                            .arg(code, 4, 16, QLatin1Char('0'))
                            .arg(at));
        }
    }
}

QByteArray XlsStreamReader::sheetName(int i) const
{
    return m_globals.boundSheets.at(static_cast<size_t>(i)).name.narrow();
}

XlsSheet XlsStreamReader::sheet(int i) const
{
    return XlsSheet(nullptr, i, m_worksheets.at(static_cast<size_t>(i)),
                    m_globals.sharedStringTable);
}
