#include "logs/logworkbook.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "logs/logslogging.h"
#include "platform/replacefile.h"

namespace {

// The unit rows' label of entry k of a unit vector of `size` values.
QString unitLabel(const char* name, int k, int size)
{
    const QString unit = k >= 2      ? QStringLiteral("(Slave %1)").arg(k - 1)
                         : size == 2 ? QStringLiteral("(Device)")
                                     : QStringLiteral("(Master)");
    return QLatin1String(name) + QLatin1Char(' ') + unit;
}

bool isLatin1(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

LogWorkbook::LogWorkbook(int echoCount)
    : m_echoCount(echoCount)
{
    m_document.newWorkbook(2 * echoCount + 1);
    m_document.renameWorksheet("Sheet1", "Info");
    for (int k = 1; k <= echoCount; ++k) {
        m_document.renameWorksheet("Sheet" + QByteArray::number(k + 1),
                                   "Echo Distance" + QByteArray::number(k));
        m_document.renameWorksheet("Sheet" + QByteArray::number(echoCount + k + 1),
                                   "Echo Intensity" + QByteArray::number(k));
    }
}

XlsCell* LogWorkbook::cell(int sheet, int row, int column)
{
    XlsSheet* target = m_document.worksheet(sheet);
    XlsCell* found = target ? target->cell(row, column) : nullptr;
    if (target && !found) {
        qCWarning(lcLogs) << "Workbook cell" << row << column << "of sheet"
                          << m_document.sheetName(sheet)
                          << "lies past the sheet's limits: left out";
    }
    return found;
}

int LogWorkbook::freeInfoRow()
{
    const XlsSheet* info = m_document.worksheet(0);
    int row = 0;
    while (const XlsCell* first = info->cellAt(row, 0)) {
        if (first->type() == XlsCell::Undefined) {
            break;
        }
        ++row;
    }
    return row;
}

void LogWorkbook::setText(XlsCell* cell, const QString& text)
{
    if (!cell) {
        return;
    }
    QString kept = text;
    if (kept.size() > kCellTextLimit) {
        // A spreadsheet shows no more, and the format's strings hold not much more; the cut
        // never parts a surrogate pair.
        int length = kCellTextLimit;
        if (kept.at(length - 1).isHighSurrogate()) {
            --length;
        }
        qCWarning(lcLogs) << "Workbook cell text of" << kept.size() << "characters cut at"
                          << length;
        kept.truncate(length);
    }
    // Latin-1 keeps 8-bit text; anything else (Japanese settings, area names) goes as 16-bit
    // text rather than as question marks.
    if (isLatin1(kept)) {
        cell->setString(kept.toLatin1());
    } else {
        cell->setWideString(kept);
    }
}

void LogWorkbook::addEntry(const QString& tag, int value)
{
    const int row = freeInfoRow();
    setText(cell(0, row, 0), tag);
    if (XlsCell* target = cell(0, row, 1)) {
        target->setInteger(value);
    }
}

void LogWorkbook::addEntry(const QString& tag, double value)
{
    const int row = freeInfoRow();
    setText(cell(0, row, 0), tag);
    if (XlsCell* target = cell(0, row, 1)) {
        target->setDouble(value);
    }
}

void LogWorkbook::addEntry(const QString& tag, const QString& value)
{
    const int row = freeInfoRow();
    setText(cell(0, row, 0), tag);
    setText(cell(0, row, 1), value);
}

void LogWorkbook::addAreaInputMap(const QString& text)
{
    const int row = freeInfoRow();
    setText(cell(0, row, 0), QStringLiteral("[areaInputMapRecord]"));
    const QStringList parts = text.split(QLatin1Char('='));
    if (parts.size() < 2) {
        return;
    }
    const QStringList pieces = parts.at(1).split(QLatin1Char('|'));
    for (int j = 0; j < pieces.size(); ++j) {
        setText(cell(0, row, j + 1),
                QStringLiteral("%1 -> %2").arg(j).arg(pieces.at(j).trimmed().toInt()));
    }
}

int LogWorkbook::addRecord(int number, int startStep, const QVector<EchoSpan>& distances,
                           const QVector<EchoSpan>& levels, const Units& units)
{
    const int column = number + 1;
    int cells = 0;
    for (int e = 0; e < m_echoCount; ++e) {
        cells += addColumn(e + 1, column, QStringLiteral("Distance %1").arg(number), startStep,
                           distances, e, units);
        cells += addColumn(m_echoCount + e + 1, column, QStringLiteral("Intensity %1").arg(number),
                           startStep, levels, e, units);
    }
    return cells;
}

int LogWorkbook::addColumn(int sheet, int column, const QString& heading, int startStep,
                           const QVector<EchoSpan>& steps, int echo, const Units& units)
{
    if (!m_document.worksheet(sheet)) {
        return 0;
    }
    setText(cell(sheet, 0, 0), QStringLiteral("Step N"));
    setText(cell(sheet, 0, column), heading);
    int cells = 1;
    if (m_unitBase < 0) {
        m_unitBase = steps.size() + 1;
    }
    // The unit rows lie below the first record's steps; a log's records share their steps (the
    // header's start and end step), and steps of a longer one would overwrite unit rows.
    const int stepCount = qMin(steps.size(), m_unitBase - 1);
    if (stepCount < steps.size()) {
        qCWarning(lcLogs) << "Workbook record" << column - 1 << "has" << steps.size()
                          << "steps; the first had" << m_unitBase - 1
                          << "and the rest are left out";
    }
    for (int s = 0; s < stepCount; ++s) {
        if (XlsCell* label = cell(sheet, s + 1, 0)) {
            label->setDouble(startStep + s);
        }
        if (XlsCell* value = cell(sheet, s + 1, column)) {
            value->setDouble(echo < steps.at(s).count ? steps.at(s).values[echo] : 0);
        }
        ++cells;
    }
    const auto addRow = [&](const QString& label, const XlsCell& value) {
        const int row = unitRow(label);
        setText(cell(sheet, row, 0), label);
        if (XlsCell* target = cell(sheet, row, column)) {
            *target = value;
        }
        ++cells;
    };
    const auto integer = [](int value) {
        XlsCell cell;
        cell.setInteger(value);
        return cell;
    };
    const std::pair<const char*, const QVector<int>*> firstValues[] = {
        {"Area", &units.areaNumbers},
        {"Detection", &units.detections},
        {"Auxiliary", &units.auxiliaries},
        {"Status", &units.sensorStatus}};
    for (const auto& entry : firstValues) {
        if (!entry.second->isEmpty()) {
            addRow(QLatin1String(entry.first), integer(entry.second->first()));
        }
    }
    XlsCell timestamp;
    timestamp.setDouble(static_cast<double>(units.timestamp));
    addRow(QStringLiteral("Timestamp"), timestamp);
    // The further units: the device of a pair, or the master and its slaves.
    const std::pair<const char*, const QVector<int>*> moreValues[] = {
        {"Area", &units.areaNumbers},
        {"Detection", &units.detections},
        {"auxiliary", &units.auxiliaries},
        {"Status", &units.sensorStatus}};
    for (const auto& entry : moreValues) {
        for (int k = 1; k < entry.second->size(); ++k) {
            addRow(unitLabel(entry.first, k, entry.second->size()), integer(entry.second->at(k)));
        }
    }
    return cells;
}

int LogWorkbook::unitRow(const QString& label)
{
    const auto found = m_unitRows.constFind(label);
    if (found != m_unitRows.constEnd()) {
        return *found;
    }
    const int row = m_unitBase + m_unitRows.size();
    m_unitRows.insert(label, row);
    return row;
}

LogWorkbook::SaveResult LogWorkbook::save(const QString& target, QString* error)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss_zzz"));
    // A name of its own in the target's folder: a rename within one file system is one step,
    // where a temporary folder on another one would need a copy.
    QString temporary;
    for (int n = 0; temporary.isEmpty(); ++n) {
        const QString candidate =
            folder.filePath(n == 0 ? stamp + QStringLiteral(".tmp")
                                   : QStringLiteral("%1_%2.tmp").arg(stamp).arg(n));
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            temporary = candidate;
        } else if (!file.exists() || n >= 100) {
            *error = QStringLiteral("Workbook could not be written into the folder %1.")
                         .arg(QDir::toNativeSeparators(folder.absolutePath()));
            return NotWritten;
        }
    }
    if (info.exists()) {
        QFile::setPermissions(temporary, QFile::permissions(info.absoluteFilePath()));
    }
    if (!m_document.saveAs(temporary)) {
        QFile::remove(temporary);
        *error = QStringLiteral("Workbook could not be written into the folder %1.")
                     .arg(QDir::toNativeSeparators(folder.absolutePath()));
        return NotWritten;
    }
    QString why;
    if (!replaceFile(temporary, info.absoluteFilePath(), &why)) {
        *error = QStringLiteral("Workbook was saved as %1 but could not replace %2: %3")
                     .arg(QDir::toNativeSeparators(temporary),
                          QDir::toNativeSeparators(info.absoluteFilePath()), why);
        return KeptBeside;
    }
    return Saved;
}
