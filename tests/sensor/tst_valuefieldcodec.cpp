#include <QtTest>

#include "sensor/valuefieldcodec.h"

class TestValueFieldCodec : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void fieldsOfARecordShareOnePosition();
    void fits_data();
    void fits();
    void fitsExactlyWhenTheValueComesBack_data();
    void fitsExactlyWhenTheValueComesBack();
    void listsShareTheField_data();
    void listsShareTheField();
};

void TestValueFieldCodec::decode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("newPosition");

    const auto n = [](qint64 v) { return QVariant(qulonglong(v)); };
    QTest::newRow("signed minus") << QByteArray("-0012") << 3 << 0 << 4 << n(-12) << 5;
    QTest::newRow("signed plus") << QByteArray("+0012") << 3 << 0 << 4 << n(12) << 5;
    QTest::newRow("signed no sign") << QByteArray("0012") << 3 << 0 << 4 << n(12) << 4;
    QTest::newRow("signed hex") << QByteArray("x-1F") << 4 << 1 << 2 << n(-31) << 4;
    QTest::newRow("binary") << QByteArray("0101") << 0 << 0 << 4 << n(5) << 4;
    QTest::newRow("binary is no decimal") << QByteArray("5") << 0 << 0 << 1 << n(0) << 1;
    QTest::newRow("decimal") << QByteArray("0042") << 1 << 0 << 4 << n(42) << 4;
    QTest::newRow("hex lower case") << QByteArray("00ff") << 2 << 0 << 4 << n(255) << 4;
    QTest::newRow("hex at the end") << QByteArray("00FF") << 2 << 4 << 4 << n(0) << 8;
    QTest::newRow("hex past the end") << QByteArray("00FF") << 2 << 9 << 4 << n(0) << 13;
    QTest::newRow("hex cut short") << QByteArray("0A") << 2 << 0 << 4 << n(10) << 4;
    QTest::newRow("blank between digits") << QByteArray("12 4") << 1 << 0 << 4 << n(0) << 4;
    QTest::newRow("letter in decimal") << QByteArray("12A4") << 1 << 0 << 4 << n(0) << 4;
    QTest::newRow("full 64 bits") << QByteArray("FFFFFFFFFFFFFFFF") << 2 << 0 << 16 << n(-1) << 16;
    QTest::newRow("string") << QByteArray("ABCDEF") << 5 << 1 << 3 << QVariant(QByteArray("BCD"))
                            << 4;
    QTest::newRow("string past the end")
        << QByteArray("AB") << 5 << 2 << 3 << QVariant(QByteArray()) << 5;
    QTest::newRow("unknown type") << QByteArray("0012") << -1 << 0 << 4 << QVariant() << 4;
    QTest::newRow("type above range") << QByteArray("0012") << 6 << 1 << 2 << QVariant() << 3;
    // A negative width moved the read position backwards, so a caller's loop never ended.
    QTest::newRow("negative width") << QByteArray("0012") << 2 << 2 << -3 << n(0) << 2;
}

void TestValueFieldCodec::decode()
{
    QFETCH(QByteArray, data);
    QFETCH(int, type);
    QFETCH(int, position);
    QFETCH(int, width);
    QFETCH(QVariant, expected);
    QFETCH(int, newPosition);

    const QVariant value = decodeValueField(data, type, position, width);
    QCOMPARE(value.isValid(), expected.isValid());
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);
    QCOMPARE(position, newPosition);
}

void TestValueFieldCodec::encode_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("hex padded") << QVariant(255) << 2 << 4 << QByteArray("00FF");
    QTest::newRow("decimal keeps leading digits") << QVariant(255) << 1 << 2 << QByteArray("25");
    QTest::newRow("signed negative") << QVariant(-12) << 3 << 4 << QByteArray("-0012");
    QTest::newRow("signed positive") << QVariant(12) << 3 << 4 << QByteArray("0012");
    QTest::newRow("signed hex negative") << QVariant(-31) << 4 << 2 << QByteArray("-1F");
    QTest::newRow("binary carries magnitude") << QVariant(-1) << 0 << 4 << QByteArray("0001");
    QTest::newRow("unsigned carries magnitude") << QVariant(-7) << 1 << 2 << QByteArray("07");
    QTest::newRow("real rounded") << QVariant(3.6) << 1 << 2 << QByteArray("04");
    QTest::newRow("text as decimal") << QVariant(QByteArray("42")) << 2 << 3 << QByteArray("02A");
    QTest::newRow("zero width") << QVariant(5) << 1 << 0 << QByteArray();
    QTest::newRow("lowest 64-bit") << QVariant(std::numeric_limits<qint64>::min()) << 4 << 16
                                   << QByteArray("-8000000000000000");
    QTest::newRow("string not padded") << QVariant(QByteArray("AB")) << 5 << 4 << QByteArray("AB");
    QTest::newRow("string not cut")
        << QVariant(QByteArray("ABCDEFG")) << 5 << 3 << QByteArray("ABCDEFG");
    QTest::newRow("unknown type") << QVariant(12) << 7 << 4 << QByteArray();
}

void TestValueFieldCodec::encode()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(QByteArray, expected);
    QCOMPARE(encodeValueField(value, type, width), expected);
}

void TestValueFieldCodec::fieldsOfARecordShareOnePosition()
{
    const QByteArray record = "0A-0003+07ok";
    int p = 0;
    QCOMPARE(decodeValueField(record, 2, p, 2).toInt(), 10);
    QCOMPARE(decodeValueField(record, 3, p, 4).toInt(), -3);
    QCOMPARE(decodeValueField(record, 4, p, 2).toInt(), 7);
    QCOMPARE(decodeValueField(record, 5, p, 2).toByteArray(), QByteArray("ok"));
    QCOMPARE(p, record.size());
}

void TestValueFieldCodec::fits_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fits");

    QTest::newRow("hex exact") << QVariant(255) << 2 << 2 << true;
    QTest::newRow("hex one digit too many") << QVariant(256) << 2 << 2 << false;
    QTest::newRow("decimal too wide") << QVariant(255) << 1 << 2 << false;
    QTest::newRow("negative unsigned") << QVariant(-1) << 1 << 4 << false;
    QTest::newRow("negative binary") << QVariant(-1) << 0 << 4 << false;
    QTest::newRow("negative signed, sign beside width") << QVariant(-12) << 3 << 2 << true;
    QTest::newRow("negative signed too wide") << QVariant(-123) << 3 << 2 << false;
    QTest::newRow("not a number") << QVariant(QByteArray("abc")) << 1 << 4 << false;
    QTest::newRow("no value") << QVariant() << 1 << 4 << false;
    QTest::newRow("unknown type") << QVariant(1) << -1 << 4 << false;
    QTest::newRow("string fits") << QVariant(QByteArray("ABC")) << 5 << 3 << true;
    QTest::newRow("string too long") << QVariant(QByteArray("ABCD")) << 5 << 3 << false;
}

void TestValueFieldCodec::fits()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(bool, fits);
    QCOMPARE(valueFitsField(value, type, width), fits);
}

void TestValueFieldCodec::fitsExactlyWhenTheValueComesBack_data()
{
    QTest::addColumn<int>("type");
    for (int type = 0; type <= 4; ++type) {
        QTest::addRow("type %d", type) << type;
    }
}

// The check is worth something only if it agrees with the codec on every value: a writer that
// trusts it must never send a different number.
void TestValueFieldCodec::fitsExactlyWhenTheValueComesBack()
{
    QFETCH(int, type);
    QList<qint64> values = {0,
                            1,
                            -1,
                            9,
                            10,
                            15,
                            16,
                            99,
                            100,
                            255,
                            256,
                            999,
                            1000,
                            4095,
                            4096,
                            65535,
                            65536,
                            -65535,
                            -65536,
                            1023,
                            -1024,
                            3,
                            -4,
                            std::numeric_limits<qint64>::max(),
                            std::numeric_limits<qint64>::min() + 1};
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        values << qint64(random.bounded(-2000000, 2000000));
    }
    for (int width = 0; width <= 8; ++width) {
        for (const qint64 v : values) {
            const QByteArray field = encodeValueField(v, type, width);
            int p = 0;
            const bool back =
                decodeValueField(field, type, p, width).toLongLong() == v && p == field.size();
            QVERIFY2(valueFitsField(v, type, width) == back,
                     qPrintable(QString("value %1 width %2").arg(v).arg(width)));
        }
    }
}

void TestValueFieldCodec::listsShareTheField_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("fits");

    using V = QVariantList;
    // A min-max pair was refused by every write and encoded as a single 0.
    QTest::newRow("pair of decimals")
        << QVariant(V{100, 30000}) << 1 << 10 << QByteArray("0010030000") << true;
    QTest::newRow("pair of hexadecimals")
        << QVariant(V{10, 255}) << 2 << 4 << QByteArray("0AFF") << true;
    QTest::newRow("signed pair with a sign")
        << QVariant(V{-5, 7}) << 3 << 6 << QByteArray("-005007") << true;
    QTest::newRow("element too wide for its half")
        << QVariant(V{100, 1000}) << 1 << 6 << QByteArray("100100") << false;
    QTest::newRow("width that does not split")
        << QVariant(V{1, 2}) << 1 << 5 << QByteArray("0102") << false;
    QTest::newRow("negative in an unsigned field")
        << QVariant(V{-1, 2}) << 1 << 4 << QByteArray("0102") << false;
    QTest::newRow("texts have no width to share")
        << QVariant(V{QByteArray("A"), QByteArray("B")}) << 5 << 4 << QByteArray("AB") << false;
    QTest::newRow("empty list") << QVariant(V{}) << 1 << 4 << QByteArray() << false;
    QTest::newRow("nested list") << QVariant(V{V{1}, 2}) << 1 << 4 << QByteArray("0102") << false;
}

void TestValueFieldCodec::listsShareTheField()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(QByteArray, field);
    QFETCH(bool, fits);

    QCOMPARE(encodeValueField(value, type, width), field);
    QCOMPARE(valueFitsField(value, type, width), fits);
    if (!fits) {
        return;
    }
    int p = 0;
    const QVariantList back =
        decodeValueFields(field, type, p, width, value.toList().size()).toList();
    QCOMPARE(p, field.size());
    QCOMPARE(back.size(), value.toList().size());
    for (int i = 0; i < back.size(); ++i) {
        QCOMPARE(back.at(i).toLongLong(), value.toList().at(i).toLongLong());
    }
    int q = 0;
    QVERIFY(!decodeValueFields(field, type, q, width + 1, 2).isValid());
}

QTEST_GUILESS_MAIN(TestValueFieldCodec)
#include "tst_valuefieldcodec.moc"
