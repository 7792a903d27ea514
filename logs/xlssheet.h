#ifndef XLSSHEET_H
#define XLSSHEET_H

#include <vector>

#include "logs/xlscell.h"
#include "logs/yexcelworkbook.h"
#include "logs/yexcelworksheet.h"

class XlsDocument;

/// One sheet of a workbook as a grid of cells that grows to every cell asked for, within the
/// format's 65536 rows and 256 columns.
class XlsSheet
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    XlsSheet(XlsDocument* document, int index);
    /// The cells a sheet's records hold; texts are looked up in the shared strings. Cells
    /// outside the format's limits are left out.
    XlsSheet(XlsDocument* document, int index, const YExcel::Worksheet& worksheet,
             const YExcel::Workbook::SharedStringTable& strings);

    /// The cell, the sheet grown to hold it; none outside the limits. It stays valid only
    /// until the sheet grows again.
    XlsCell* cell(int row, int column);
    /// The cell when the sheet holds it, without growing; none otherwise.
    const XlsCell* cellAt(int row, int column) const;
    const std::vector<XlsCell>& row(int row) const { return m_grid[static_cast<size_t>(row)]; }

    XlsDocument* document() const { return m_document; }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    quint32 rowCount() const { return m_rowCount; }
    quint32 columnCount() const { return m_columnCount; }

private:
    bool contains(int row, int column) const;
    XlsCell* existing(int row, int column);
    void grow(quint32 rows, quint32 columns);
    void setFromRk(int row, int column, quint32 rk);

    XlsDocument* m_document = nullptr;
    int m_index = 0;
    quint32 m_rowCount = 0;
    quint32 m_columnCount = 0;
    std::vector<std::vector<XlsCell>> m_grid;
};

#endif
