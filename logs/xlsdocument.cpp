#include "logs/xlsdocument.h"

namespace {

constexpr int kFontCount = 4;
constexpr int kXfCount = 21;
constexpr int kStyleCount = 6;
const QString kStreamName = QStringLiteral("Workbook");

}  // namespace

XlsDocument::XlsDocument() = default;

XlsDocument::~XlsDocument()
{
    m_container.close();
}

void XlsDocument::newWorkbook(int count)
{
    m_globals = YExcel::Workbook();
    m_worksheets.clear();
    m_globals.fonts.assign(kFontCount, YExcel::Workbook::Font());
    m_globals.xfs.assign(kXfCount, YExcel::Workbook::XF());
    m_globals.styles.assign(kStyleCount, YExcel::Workbook::Style());
    m_globals.boundSheets.assign(1, YExcel::Workbook::BoundSheet());
    m_worksheets.emplace_back();
    rebuildHandles();
    for (int i = 1; i < count; ++i) {
        int k = sheetCount() + 1;
        while (!addWorksheet(QByteArray("Sheet") + QByteArray::number(k))) {
            ++k;
        }
    }
}

void XlsDocument::rebuildHandles()
{
    m_sheets.clear();
    for (size_t i = 0; i < m_worksheets.size(); ++i) {
        m_sheets.push_back(std::make_unique<XlsSheet>(this, static_cast<int>(i), m_worksheets[i],
                                                      m_globals.sharedStringTable));
    }
}

XlsSheet* XlsDocument::addWorksheet(const QByteArray& name, int position)
{
    if (position < -1 || position > sheetCount()) {
        return nullptr;
    }
    for (const YExcel::Workbook::BoundSheet& sheet : m_globals.boundSheets) {
        if (sheet.name.narrow() == name && !sheet.name.isWide()) {
            return nullptr;
        }
    }
    YExcel::Workbook::BoundSheet boundSheet;
    if (!boundSheet.name.setNarrow(name)) {
        return nullptr;
    }
    YExcel::Worksheet worksheet;
    worksheet.window2.optionFlags &= ~YExcel::Worksheet::Window2::kSelected;
    const size_t at = position < 0 ? m_sheets.size() : static_cast<size_t>(position);
    m_globals.boundSheets.insert(m_globals.boundSheets.begin() + at, boundSheet);
    m_worksheets.insert(m_worksheets.begin() + at, worksheet);
    m_sheets.insert(m_sheets.begin() + at,
                    std::make_unique<XlsSheet>(this, static_cast<int>(at), m_worksheets[at],
                                               m_globals.sharedStringTable));
    for (size_t i = at + 1; i < m_sheets.size(); ++i) {
        m_sheets[i]->setIndex(static_cast<int>(i));
    }
    return m_sheets[at].get();
}

bool XlsDocument::renameWorksheet(const QByteArray& oldName, const QByteArray& newName)
{
    YExcel::Workbook::BoundSheet* found = nullptr;
    for (YExcel::Workbook::BoundSheet& sheet : m_globals.boundSheets) {
        if (sheet.name.isWide()) {
            continue;
        }
        if (sheet.name.narrow() == newName) {
            return false;
        }
        if (!found && sheet.name.narrow() == oldName) {
            found = &sheet;
        }
    }
    return found && found->name.setNarrow(newName);
}

XlsSheet* XlsDocument::worksheet(int index)
{
    return index >= 0 && index < sheetCount() ? m_sheets[static_cast<size_t>(index)].get()
                                              : nullptr;
}

QByteArray XlsDocument::sheetName(int index) const
{
    return index >= 0 && index < sheetCount()
               ? m_globals.boundSheets[static_cast<size_t>(index)].name.narrow()
               : QByteArray();
}

bool XlsDocument::saveAs(const QString& fileName)
{
    m_container.close();
    if (!m_container.create(fileName)) {
        return false;
    }
    if (m_container.makeStream(kStreamName) != CfbContainer::Success) {
        m_container.close();
        return false;
    }
    const bool saved = save();
    m_container.close();
    return saved;
}

bool XlsDocument::save()
{
    if (!m_container.isOpen() || !buildRecords()) {
        return false;
    }
    layoutOffsets();
    quint64 length = m_globals.size();
    for (YExcel::Worksheet& worksheet : m_worksheets) {
        length += worksheet.size();
    }
    // Stream sizes and the offsets records carry are 32-bit.
    if (length > 0xFFFFFFFFu) {
        return false;
    }
    std::vector<char> stream(length, '\0');
    quint32 written = m_globals.writeTo(stream.data());
    for (YExcel::Worksheet& worksheet : m_worksheets) {
        written += worksheet.writeTo(stream.data(), written);
    }
    if (written != length) {
        return false;
    }
    return m_container.writeStream(kStreamName, stream.data(), written) == CfbContainer::Success;
}
