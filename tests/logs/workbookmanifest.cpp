#include "workbookmanifest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>

#include "logs/xlssheet.h"

namespace {

QString bitsOf(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return QStringLiteral("%1").arg(bits, 16, 16, QLatin1Char('0'));
}

QJsonArray cellsOf(const XlsSheet& sheet)
{
    QJsonArray cells;
    for (quint32 r = 0; r < sheet.rowCount(); ++r) {
        for (quint32 c = 0; c < sheet.columnCount(); ++c) {
            const XlsCell& cell = *sheet.cellAt(static_cast<int>(r), static_cast<int>(c));
            QJsonArray entry{static_cast<int>(r), static_cast<int>(c)};
            switch (cell.type()) {
                case XlsCell::Integer:
                    entry << QStringLiteral("n") << bitsOf(cell.integer());
                    break;
                case XlsCell::Double:
                    entry << QStringLiteral("n") << bitsOf(cell.number());
                    break;
                case XlsCell::String:
                    entry << QStringLiteral("s") << QString::fromLatin1(cell.string());
                    break;
                case XlsCell::WideString:
                    entry << QStringLiteral("s") << cell.wideString();
                    break;
                case XlsCell::Undefined:
                    continue;
            }
            cells.append(entry);
        }
    }
    return cells;
}

}  // namespace

bool keepWorkbookForReaders(const QString& folder, const QString& name, const QString& fileName,
                            const ManifestSheets& sheets)
{
    return keepWorkbookForReaders(folder, name, fileName, sheets, {});
}

bool keepWorkbookForReaders(const QString& folder, const QString& name, const QString& fileName,
                            const ManifestSheets& sheets, const QVector<LabelledValue>& labelled)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        return false;
    }
    const QString container = name + QStringLiteral(".xls");
    QFile::remove(dir.filePath(container));
    if (!QFile::copy(fileName, dir.filePath(container))) {
        return false;
    }
    QJsonArray sheetList;
    for (const auto& sheet : sheets) {
        sheetList.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(sheet.first)},
                                     {QStringLiteral("cells"), cellsOf(*sheet.second)}});
    }
    QJsonArray labelledList;
    for (const LabelledValue& entry : labelled) {
        labelledList.append(QJsonArray{entry.sheet, entry.column, entry.label, entry.value});
    }
    const QJsonObject manifest{
        {QStringLiteral("labelled"), labelledList},
        {QStringLiteral("container"), container},
        {QStringLiteral("streams"),
         QJsonArray{QJsonObject{{QStringLiteral("path"), QJsonArray{QStringLiteral("Workbook")}}}}},
        {QStringLiteral("storages"), QJsonArray()},
        {QStringLiteral("sheets"), sheetList}};
    QFile file(dir.filePath(name + QStringLiteral(".json")));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(QJsonDocument(manifest).toJson(QJsonDocument::Compact)) > 0;
}
