#include <QtTest>

#include "sensor/variablearearesponse.h"

namespace {

// The information table's default geometry.
const Converter kDefault(270, 720, 0, 540, 0, 6000, 6000);

}  // namespace

class TestVariableAreaResponse : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void position_data();
    void position();
    void emptyAndRegistered();
};

void TestVariableAreaResponse::decode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("timestamp");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QVector<int>>("values");

    using V = QVector<int>;
    QTest::newRow("present") << QByteArray("00000010:1 10E 03E8 0100 0200 0050") << true
                             << quint64(16) << true << V{270, 1000, 256, 512, 80};
    QTest::newRow("absent") << QByteArray("00000010:0 10E 03E8 0100 0200 0050") << true
                            << quint64(16) << false << V{270, 1000, 256, 512, 80};
    QTest::newRow("any separator") << QByteArray("00000010:1x10Ex03E8x0100x0200x0050") << true
                                   << quint64(16) << true << V{270, 1000, 256, 512, 80};
    QTest::newRow("25 characters") << QByteArray("A:1 10E 03E8 0100 0200 00") << true << quint64(10)
                                   << true << V{270, 1000, 256, 512, 0};
    QTest::newRow("24 characters") << QByteArray("A:1 10E 03E8 0100 0200 0") << false << quint64(0)
                                   << false << V{0, 0, 0, 0, 0};
    QTest::newRow("malformed field") << QByteArray("A:1 1G0 03E8 0100 0200 0050") << true
                                     << quint64(10) << true << V{0, 1000, 256, 512, 80};
    // Without ':' the time stamp field had a width of -1 and took the whole text.
    QTest::newRow("no colon") << QByteArray("1 10E 03E8 0100 0200 0050") << true << quint64(0)
                              << true << V{270, 1000, 256, 512, 80};
}

void TestVariableAreaResponse::decode()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, valid);
    QFETCH(quint64, timestamp);
    QFETCH(bool, present);
    QFETCH(QVector<int>, values);

    const VariableAreaResponse r(data, kDefault);
    QCOMPARE(r.valid, valid);
    QCOMPARE(r.timestamp, timestamp);
    QCOMPARE(r.present, present);
    QCOMPARE((QVector<int>{r.stepNumber, r.distance, r.intensity, r.linePosition, r.lineOffset}),
             values);
    QCOMPARE(r.converter.frontStep, 270);
}

void TestVariableAreaResponse::position_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("unlimited") << -1 << QPointF(1000, 0);
    QTest::newRow("limited") << 500 << QPointF(500, 0);
}

void TestVariableAreaResponse::position()
{
    QFETCH(int, limit);
    QFETCH(QPointF, expected);
    const VariableAreaResponse r("00000010:1 10E 03E8 0100 0200 0050", kDefault);
    const QPointF p = r.position(0, QPointF(0, 0), limit);
    QVERIFY(qAbs(p.x() - expected.x()) < 1e-9 && qAbs(p.y() - expected.y()) < 1e-9);
}

void TestVariableAreaResponse::emptyAndRegistered()
{
    const VariableAreaResponse empty;
    QVERIFY(!empty.valid);
    QVERIFY(!empty.present);
    QCOMPARE(empty.converter.totalSteps, 0);
    QVERIFY(QMetaType::type("VariableAreaResponse") != QMetaType::UnknownType);
    const VariableAreaResponse r("00000010:1 10E 03E8 0100 0200 0050", kDefault);
    const VariableAreaResponse back = QVariant::fromValue(r).value<VariableAreaResponse>();
    QCOMPARE(back.distance, 1000);
    QCOMPARE(back.converter.totalSteps, 720);
}

QTEST_GUILESS_MAIN(TestVariableAreaResponse)
#include "tst_variablearearesponse.moc"
