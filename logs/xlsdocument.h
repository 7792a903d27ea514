#ifndef XLSDOCUMENT_H
#define XLSDOCUMENT_H

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "logs/cfbcontainer.h"
#include "logs/xlssheet.h"
#include "logs/yexcelworkbook.h"
#include "logs/yexcelworksheet.h"

/// A workbook of named sheets of cells, kept in memory and saved whole as a spreadsheet file:
/// one BIFF8 stream "Workbook" in a compound file.
///
/// Records are built from the cells only when saving, so saving twice without edits writes
/// the same stream. Used on one thread at a time.
class XlsDocument
{
public:
    XlsDocument();
    ~XlsDocument();

    XlsDocument(const XlsDocument&) = delete;
    XlsDocument& operator=(const XlsDocument&) = delete;

    /// Replaces everything with max(count, 1) empty sheets named "Sheet1", "Sheet2", ...
    void newWorkbook(int count);
    /// Adds an empty sheet at the position (-1: at the end); none, changing nothing, when the
    /// name is taken, too long or the position lies outside the sheets.
    XlsSheet* addWorksheet(const QByteArray& name, int position = -1);
    /// False, changing nothing, when no sheet has the old name or a sheet has the new one.
    bool renameWorksheet(const QByteArray& oldName, const QByteArray& newName);
    /// The sheet at the index; none outside the sheets.
    XlsSheet* worksheet(int index);
    int sheetCount() const { return static_cast<int>(m_sheets.size()); }
    /// The name of the sheet at the index; empty outside the sheets.
    QByteArray sheetName(int index) const;

    /// Writes the workbook as a new file at the path, replacing one that is there; false when
    /// the file cannot be created or written, or a cell text is too long for the format. A file
    /// that was created stays even when a later step fails.
    bool saveAs(const QString& fileName);
    /// Writes the workbook stream into the open file; false when none is open, a cell text is
    /// too long or the stream cannot be written.
    bool save();
    /// Rebuilds every sheet's records and the shared strings from the cells; false when a
    /// text is longer than the format's 65535 characters.
    bool buildRecords();
    /// Fills in the stream offsets that records point to, from the record sizes.
    void layoutOffsets();

    /// The records of the last build, as they are written.
    const YExcel::Workbook& globals() const { return m_globals; }
    const std::vector<YExcel::Worksheet>& worksheets() const { return m_worksheets; }

private:
    using RowBlock = YExcel::Worksheet::CellTable::RowBlock;

    struct CellRun;

    void rebuildHandles();
    bool buildSheetRecords(const XlsSheet& sheet, YExcel::Worksheet& worksheet);
    static CellRun nextRun(const std::vector<XlsCell>& cells, quint32 column);
    bool appendRun(RowBlock& block, const std::vector<XlsCell>& cells, const CellRun& run);
    bool stringIndex(const XlsCell& cell, quint32* index);
    static void layoutSheet(YExcel::Worksheet& worksheet, quint32 position);

    CfbContainer m_container;
    YExcel::Workbook m_globals;
    std::vector<YExcel::Worksheet> m_worksheets;
    std::vector<std::unique_ptr<XlsSheet>> m_sheets;
    // The shared strings of the save under way, by exact content; an 8-bit and a 16-bit text
    // of the same characters are two entries.
    std::map<QByteArray, quint32> m_narrowStrings;
    std::map<QString, quint32> m_wideStrings;
};

#endif
