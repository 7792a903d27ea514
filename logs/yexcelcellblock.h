#ifndef YEXCELCELLBLOCK_H
#define YEXCELCELLBLOCK_H

#include <QByteArray>
#include <array>
#include <vector>

#include "logs/yexcelrowblock.h"

namespace YExcel {

/// One cell record of any kind: it holds a record of each kind and writes the one its
/// selector names.
class Worksheet::CellTable::RowBlock::CellBlock
{
public:
    static constexpr int kNone = -1;
    // The codes of the kinds a selector names.
    static constexpr int kFormulaCode = 0x0006;
    static constexpr int kMulRkCode = 0x00BD;
    static constexpr int kMulBlankCode = 0x00BE;
    static constexpr int kLabelSstCode = 0x00FD;
    static constexpr int kBlankCode = 0x0201;
    static constexpr int kNumberCode = 0x0203;
    static constexpr int kBoolErrCode = 0x0205;
    static constexpr int kRkCode = 0x027E;

    class Blank : public Record
    {
    public:
        Blank();
        quint16 row = 0;
        quint16 column = 0;
        quint16 xfIndex = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class BoolErr : public Record
    {
    public:
        BoolErr();
        quint16 row = 0;
        quint16 column = 0;
        quint16 xfIndex = 0;
        quint8 value = 0;
        quint8 isError = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    /// A text cell: an index into the shared string table.
    class LabelSST : public Record
    {
    public:
        LabelSST();
        quint16 row = 0;
        quint16 column = 0;
        quint16 xfIndex = 0;
        quint32 stringIndex = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class MulBlank : public Record
    {
    public:
        MulBlank();
        quint32 dataSize() override;
        quint16 row = 0;
        quint16 firstColumn = 0;
        std::vector<quint16> xfIndexes;
        quint16 lastColumn = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    /// Consecutive cells of one row in RK form.
    class MulRK : public Record
    {
    public:
        struct Entry
        {
            quint16 xfIndex = 0;
            quint32 rkValue = 0;
        };
        MulRK();
        quint32 dataSize() override;
        quint16 row = 0;
        quint16 firstColumn = 0;
        std::vector<Entry> entries;
        quint16 lastColumn = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class Number : public Record
    {
    public:
        Number();
        quint16 row = 0;
        quint16 column = 0;
        quint16 xfIndex = 0;
        double value = 0.0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    /// A number in the 4-byte RK form.
    class RK : public Record
    {
    public:
        RK();
        quint16 row = 0;
        quint16 column = 0;
        quint16 xfIndex = 0;
        quint32 rkValue = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    /// A formula cell, carried so that a cell block can hold any cell record; nothing here
    /// writes one. The bytes after its option flags and the formula itself are kept as they
    /// were read.
    class Formula : public Record
    {
    public:
        /// An array formula: the range it fills and its formula bytes.
        class Array : public Record
        {
        public:
            Array();
            quint32 dataSize() override;
            quint16 firstRow = 0;
            quint16 lastRow = 0;
            quint8 firstColumn = 0;
            quint8 lastColumn = 0;
            quint16 optionFlags = 0;
            quint32 reserved = 0;
            QByteArray formula;

        protected:
            void buildData(DataWriter& writer) override;
            bool takeData(DataReader& reader) override;
        };

        class ShrFmla : public Record
        {
        public:
            ShrFmla();
            quint32 dataSize() override;
            quint16 firstRow = 0;
            quint16 lastRow = 0;
            quint8 firstColumn = 0;
            quint8 lastColumn = 0;
            quint16 reserved = 0;
            QByteArray formula;

        protected:
            explicit ShrFmla(quint16 code);
            void buildData(DataWriter& writer) override;
            bool takeData(DataReader& reader) override;
        };

        /// The shared formula under its older code.
        class ShrFmla1 : public ShrFmla
        {
        public:
            ShrFmla1();
        };

        class Table : public Record
        {
        public:
            Table();
            quint16 firstRow = 0;
            quint16 lastRow = 0;
            quint8 firstColumn = 0;
            quint8 lastColumn = 0;
            quint16 optionFlags = 0;
            std::array<quint16, 4> references{};

        protected:
            void buildData(DataWriter& writer) override;
            bool takeData(DataReader& reader) override;
        };

        /// The formula's text result, kept as its bytes.
        class String : public Record
        {
        public:
            String();
            quint32 dataSize() override;
            QByteArray text;

        protected:
            void buildData(DataWriter& writer) override;
            bool takeData(DataReader& reader) override;
        };

        Formula();
        quint32 dataSize() override;
        quint16 row = 0;
        quint16 column = 0;
        quint16 xfIndex = 0;
        std::array<quint8, 8> result{};
        quint16 optionFlags = 0;
        quint16 unsettled = 0;
        QByteArray formula;

        /// The code of the record that follows: Array, ShrFmla, ShrFmla1 or Table, or kNone.
        int followerCode = kNone;
        Array array;
        ShrFmla shrFmla;
        ShrFmla1 shrFmla1;
        Table table;
        String string;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    CellBlock();

    /// The record size of the selected record, a formula's followers included; 0 for none.
    quint32 size();
    /// Writes the selected record; returns the bytes written, 0 for none.
    quint32 writeTo(char* buffer);
    /// Parses one cell record (a formula with its followers) and selects its kind; returns the
    /// bytes consumed, or 0 when they hold no cell record.
    quint32 readFrom(const char* buffer, quint32 available);
    /// The row of the selected record.
    quint16 row() const;

    /// The code of the kind in use, or kNone.
    int selector = kNone;
    Blank blank;
    BoolErr boolErr;
    LabelSST labelSST;
    MulBlank mulBlank;
    MulRK mulRK;
    Number number;
    RK rk;
    Formula formula;

private:
    Record* selected();
    Record* follower();
};

}  // namespace YExcel

#endif
