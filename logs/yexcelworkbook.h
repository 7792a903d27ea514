#ifndef YEXCELWORKBOOK_H
#define YEXCELWORKBOOK_H

#include <vector>

#include "logs/yexcelbof.h"
#include "logs/yexceleof.h"
#include "logs/yexcellargestring.h"
#include "logs/yexcelrecord.h"
#include "logs/yexcelshortstring.h"

namespace YExcel {

/// The workbook globals: BOF, WINDOW1, fonts, cell formats, styles, one BOUNDSHEET per
/// sheet, the shared string table and EOF.
class Workbook
{
public:
    class Window1 : public Record
    {
    public:
        Window1();
        quint16 horizontalPosition = 0;
        quint16 verticalPosition = 0;
        quint16 width = 0;
        quint16 height = 0;
        quint16 optionFlags = 0;
        quint16 activeSheet = 0;
        quint16 firstVisibleTab = 0;
        quint16 selectedSheetCount = 0;
        quint16 tabBarRatio = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class Font : public Record
    {
    public:
        Font();
        quint32 dataSize() override;
        quint16 height = 200;
        quint16 optionFlags = 0;
        quint16 colourIndex = 0x7FFF;
        quint16 weight = 400;
        quint16 escapement = 0;
        quint8 underline = 0;
        quint8 family = 0;
        quint8 characterSet = 0;
        quint8 reserved = 0;
        ShortString name;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    /// A cell format.
    class XF : public Record
    {
    public:
        XF();
        quint16 fontIndex = 0;
        quint16 formatIndex = 0;
        quint16 typeAndProtection = 0xFFF5;
        quint8 alignment = 0x20;
        quint8 rotation = 0;
        quint8 indent = 0;
        quint8 usedAttributes = 0;
        quint32 borderStyles = 0;
        quint32 borderColours = 0;
        quint16 fillColours = 0x20C0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class Style : public Record
    {
    public:
        static constexpr quint16 kBuiltIn = 0x8000;
        Style();
        quint32 dataSize() override;
        bool isBuiltIn() const { return xfIndex & kBuiltIn; }
        /// The style's XF index, with bit 15 set for a built-in style.
        quint16 xfIndex = kBuiltIn;
        quint8 styleNumber = 0;
        quint8 outlineLevel = 0xFF;
        /// The name of a user-defined style.
        LargeString name;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class BoundSheet : public Record
    {
    public:
        BoundSheet();
        quint32 dataSize() override;
        /// The stream offset of the sheet's BOF.
        quint32 position = 0;
        quint8 visibility = 0;
        quint8 sheetType = 0;
        ShortString name;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class SharedStringTable : public Record
    {
    public:
        SharedStringTable();
        /// Also places the CONTINUE records: strings are split at piece ends, with the
        /// option byte repeated at the start of each piece they continue in.
        quint32 dataSize() override;
        quint32 totalCount = 0;
        quint32 uniqueCount = 0;
        std::vector<LargeString> strings;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class ExtSST : public Record
    {
    public:
        struct Bucket
        {
            quint32 position = 0;
            quint16 offset = 0;
            quint16 reserved = 0;
        };
        ExtSST();
        quint32 dataSize() override;
        quint16 stringsPerBucket = 0;
        std::vector<Bucket> buckets;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    Workbook();

    /// The bytes the globals take in the stream.
    quint32 size();
    /// Writes the globals at buffer + offset; returns the bytes written.
    quint32 writeTo(char* buffer, quint32 offset = 0);

    BOF bof;
    Window1 window1;
    std::vector<Font> fonts;
    std::vector<XF> xfs;
    std::vector<Style> styles;
    std::vector<BoundSheet> boundSheets;
    SharedStringTable sharedStringTable;
    /// Kept with the globals but never written.
    ExtSST extSST;
    YEOF eof;
};

}  // namespace YExcel

#endif
