#ifndef XLSSTREAMREADER_H
#define XLSSTREAMREADER_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

#include "logs/xlssheet.h"
#include "logs/yexcelworkbook.h"
#include "logs/yexcelworksheet.h"

/// Reads a workbook stream back: as raw records, and as the records the writer builds, parsed
/// by each record class's own reader and reached through the BOUNDSHEET positions. The cells
/// then come back through the sheet's constructor from records.
class XlsStreamReader
{
public:
    struct RawRecord
    {
        quint16 code = 0;
        quint32 offset = 0;
        QByteArray data;
    };

    /// Every record header in the stream in order, CONTINUE records on their own.
    static QVector<RawRecord> split(const QByteArray& stream);
    /// The "Workbook" stream of a compound file, read by the test's own container reader.
    static QByteArray streamOf(const QString& fileName);
    /// Where the offsets records carry do not lead where they must: each BOUNDSHEET to its
    /// sheet's BOF, each INDEX position to a DBCELL, each DBCELL back to its first ROW and
    /// from row to row to each row's first cell. Empty when they all do.
    static QStringList offsetProblems(const QByteArray& stream);

    /// False (with error()) when the stream is not the globals and sheets the writer makes.
    bool read(const QByteArray& stream);
    QString error() const { return m_error; }

    YExcel::Workbook& globals() { return m_globals; }
    std::vector<YExcel::Worksheet>& worksheets() { return m_worksheets; }
    int sheetCount() const { return static_cast<int>(m_worksheets.size()); }
    QByteArray sheetName(int i) const;
    /// The cells of sheet i.
    XlsSheet sheet(int i) const;

private:
    bool readGlobals(const QByteArray& stream);
    bool readSheet(const QByteArray& stream, quint32 position, YExcel::Worksheet& worksheet);
    bool fail(const QString& error);

    YExcel::Workbook m_globals;
    std::vector<YExcel::Worksheet> m_worksheets;
    QString m_error;
};

#endif
