#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "panels/outputledcolor.h"

namespace {

QJsonArray array(const char* json)
{
    return QJsonDocument::fromJson(json).array();
}

}  // namespace

class TestOutputLedColor : public QObject
{
    Q_OBJECT

private slots:
    void colorOfEntry_data();
    void colorOfEntry();
    void defaultModel_data();
    void defaultModel();
};

void TestOutputLedColor::colorOfEntry_data()
{
    QTest::addColumn<QJsonArray>("colors");
    QTest::addColumn<int>("index");
    QTest::addColumn<LEDIconManager::LedColor>("expected");

    const QJsonArray mixed = array(R"([{"r": 255, "g": 255, "b": 0}, {"r": 255, "g": 165, "b": 0},
                  {"r": 255, "g": 0, "b": 0}, {"r": 0, "g": 0, "b": 255}])");
    QTest::newRow("yellow") << mixed << 0 << LEDIconManager::Yellow;
    QTest::newRow("orange") << mixed << 1 << LEDIconManager::Orange;
    QTest::newRow("red") << mixed << 2 << LEDIconManager::Red;
    QTest::newRow("blue") << mixed << 3 << LEDIconManager::Blue;
    QTest::newRow("past the end takes the last")
        << array(R"([{"r": 0, "g": 0, "b": 255}])") << 4 << LEDIconManager::Blue;
    QTest::newRow("below 0 takes the last") << mixed << -1 << LEDIconManager::Blue;
    QTest::newRow("empty array") << QJsonArray() << 0 << LEDIconManager::Gray;
    QTest::newRow("empty array, negative index") << QJsonArray() << -3 << LEDIconManager::Gray;
    QTest::newRow("green is never an output")
        << array(R"([{"r": 0, "g": 255, "b": 0}])") << 0 << LEDIconManager::Gray;
    QTest::newRow("near orange") << array(R"([{"r": 255, "g": 165, "b": 1}])") << 0
                                 << LEDIconManager::Gray;
    QTest::newRow("missing members count as 0")
        << array(R"([{"r": 255}])") << 0 << LEDIconManager::Red;
    QTest::newRow("no members") << array(R"([{}])") << 0 << LEDIconManager::Gray;
    QTest::newRow("text member counts as 0")
        << array(R"([{"r": "255", "g": 0, "b": 255}])") << 0 << LEDIconManager::Blue;
    QTest::newRow("fraction counts as 0")
        << array(R"([{"r": 255.5, "g": 0, "b": 255}])") << 0 << LEDIconManager::Blue;
    QTest::newRow("huge number counts as 0")
        << array(R"([{"r": 1e300, "g": 0, "b": 255}])") << 0 << LEDIconManager::Blue;
    QTest::newRow("whole number written as real")
        << array(R"([{"r": 255.0, "g": 255.0}])") << 0 << LEDIconManager::Yellow;
    QTest::newRow("entry not an object") << array(R"([[255, 0, 0]])") << 0 << LEDIconManager::Gray;
}

void TestOutputLedColor::colorOfEntry()
{
    QFETCH(QJsonArray, colors);
    QFETCH(int, index);
    QFETCH(LEDIconManager::LedColor, expected);

    QCOMPARE(outputLedColor(colors, index), expected);
}

void TestOutputLedColor::defaultModel_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<LEDIconManager::LedColor>("expected");

    QTest::newRow("output 1") << 0 << LEDIconManager::Yellow;
    QTest::newRow("output 2") << 1 << LEDIconManager::Orange;
    QTest::newRow("output 3") << 2 << LEDIconManager::Red;
    QTest::newRow("output 8") << 7 << LEDIconManager::Red;
}

void TestOutputLedColor::defaultModel()
{
    QFETCH(int, index);
    QFETCH(LEDIconManager::LedColor, expected);

    QCOMPARE(defaultOutputColorModel(),
             array(R"([{"r": 255, "g": 255}, {"r": 255, "g": 165}, {"r": 255}])"));
    QCOMPARE(outputLedColor(defaultOutputColorModel(), index), expected);
}

QTEST_GUILESS_MAIN(TestOutputLedColor)
#include "tst_outputledcolor.moc"
