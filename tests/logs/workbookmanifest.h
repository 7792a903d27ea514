#ifndef WORKBOOKMANIFEST_H
#define WORKBOOKMANIFEST_H

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

class XlsSheet;

/// The sheets of a workbook as its manifest names them: each sheet's name and cells.
using ManifestSheets = QVector<QPair<QByteArray, const XlsSheet*>>;

/// Copies a finished workbook into `folder`, where the independent readers (olefile and xlrd
/// in CI, LibreOffice by hand) open it, with a manifest of every sheet's name and every
/// defined cell's value: numbers as their exact bits, texts as text.
bool keepWorkbookForReaders(const QString& folder, const QString& name, const QString& fileName,
                            const ManifestSheets& sheets);

/// One value that the readers must find under its label: in `column` of the one row of sheet
/// `sheet` whose first cell is `label`.
struct LabelledValue
{
    int sheet;
    int column;
    QString label;
    double value;
};

/// As above, and the readers also check every labelled value.
bool keepWorkbookForReaders(const QString& folder, const QString& name, const QString& fileName,
                            const ManifestSheets& sheets, const QVector<LabelledValue>& labelled);

#endif
