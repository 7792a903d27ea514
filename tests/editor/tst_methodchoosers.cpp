// The two method choosers: built-in order, narrowing by the start-up configuration, range
// forwarding, retranslation, and a picture of every method's page.
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

#include "editor/averagemergingmethod.h"
#include "editor/erosionteachingmethod.h"
#include "editor/mergingmethodwidget.h"
#include "editor/percentteachingmethod.h"
#include "editor/stepteachingmethod.h"
#include "editor/teachingmethodwidget.h"
#include "support/screenshot.h"

namespace {

QStringList itemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

std::unique_ptr<MethodChooserWidget> makeChooser(const QString& kind)
{
    if (kind == QLatin1String("teaching")) {
        return std::make_unique<TeachingMethodWidget>();
    }
    return std::make_unique<MergingMethodWidget>();
}

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

}  // namespace

class TestMethodChoosers : public QObject
{
    Q_OBJECT

private slots:
    void settingsNarrowTheChooser_data();
    void settingsNarrowTheChooser();
    void withoutSettingsTheRunPassesThrough();
    void maximumRangeWidensTheDistancePages();
    void rangesReachTheMerge();
    void titlesFollowTheLanguage_data();
    void titlesFollowTheLanguage();
};

void TestMethodChoosers::settingsNarrowTheChooser_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("selected");

    QTest::newRow("teaching, built-in order")
        << "teaching" << QByteArray() << QStringList{"Fixed Offset", "Erosion", "Percent Offset"}
        << 0;
    QTest::newRow("teaching, listed backwards: not reordered")
        << "teaching" << QByteArray(R"({"methods": ["percent_offset", "erosion"]})")
        << QStringList{"Erosion", "Percent Offset"} << 0;
    QTest::newRow("teaching, no methods key: the selection stays")
        << "teaching" << QByteArray(R"({"other": 1})")
        << QStringList{"Fixed Offset", "Erosion", "Percent Offset"} << 2;
    QTest::newRow("teaching, keys compared exactly")
        << "teaching" << QByteArray(R"({"methods": ["Erosion", "fixed_offset", "nothing"]})")
        << QStringList{"Fixed Offset"} << 0;
    QTest::newRow("merging, built-in order")
        << "merging" << QByteArray() << QStringList{"Average", "Minimum", "None"} << 0;
    QTest::newRow("merging, two of three")
        << "merging" << QByteArray(R"({"methods": ["none", "minimum"]})")
        << QStringList{"Minimum", "None"} << 0;
    QTest::newRow("merging, none matches: empty")
        << "merging" << QByteArray(R"({"methods": ["median"]})") << QStringList() << -1;
}

void TestMethodChoosers::settingsNarrowTheChooser()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, titles);
    QFETCH(int, selected);

    const auto chooser = makeChooser(kind);
    chooser->comboBox()->setCurrentIndex(2);
    if (!settings.isEmpty()) {
        if (titles.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("leaves no method"));
        }
        chooser->setSettings(json(settings));
    } else {
        chooser->comboBox()->setCurrentIndex(0);
    }
    QCOMPARE(itemTexts(chooser->comboBox()), titles);
    QCOMPARE(chooser->comboBox()->currentIndex(), selected);
    // Item, page and strategy stay together: the stack holds exactly the kept pages.
    QCOMPARE(chooser->stack()->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        const auto* strategy = dynamic_cast<MethodStrategy*>(chooser->stack()->widget(i));
        QVERIFY(strategy);
        QCOMPARE(strategy->title(), titles.at(i));
    }
    if (selected >= 0) {
        QCOMPARE(chooser->stack()->currentIndex(), selected);
    }
}

void TestMethodChoosers::withoutSettingsTheRunPassesThrough()
{
    TeachingMethodWidget teaching;
    MergingMethodWidget merging;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("leaves no method"));
    teaching.setSettings(json(R"({"methods": []})"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("leaves no method"));
    merging.setSettings(json(R"({"methods": ["x"]})"));

    const TeachingSamples samples{{true, QPointF(300, 400)}, {false, QPointF(0, 0)}};
    QCOMPARE(teaching.apply(samples, 0.01), (QVector<QPointF>{QPointF(300, 400), QPointF(0, 0)}));
    const QVector<QPointF> current{QPointF(1, 2)};
    QCOMPARE(merging.merge({QPointF(5, 5)}, current), current);
}

void TestMethodChoosers::maximumRangeWidensTheDistancePages()
{
    TeachingMethodWidget chooser;
    const auto* erosion = chooser.findChild<ErosionTeachingMethod*>();
    const auto* step = chooser.findChild<StepTeachingMethod*>();
    const auto* percent = chooser.findChild<PercentTeachingMethod*>();
    QVERIFY(erosion && step && percent);
    QCOMPARE(erosion->spinBox()->maximum(), 99);
    QCOMPARE(step->spinBox()->maximum(), 99);

    chooser.setMaximumRange(2000.9);
    for (const TeachingMethod* method :
         {static_cast<const TeachingMethod*>(erosion), static_cast<const TeachingMethod*>(step)}) {
        QCOMPARE(method->spinBox()->minimum(), 0);
        QCOMPARE(method->spinBox()->maximum(), 2000);
    }
    QCOMPARE(percent->spinBox()->minimum(), 0);
    QCOMPARE(percent->spinBox()->maximum(), 100);

    // The chosen method runs with its page's value.
    step->spinBox()->setValue(1500);
    chooser.comboBox()->setCurrentIndex(0);
    QCOMPARE(chooser.apply({{true, QPointF(3000, 4000)}}, 0.01),
             QVector<QPointF>{QPointF(2100, 2800)});
}

void TestMethodChoosers::rangesReachTheMerge()
{
    MergingMethodWidget chooser;
    chooser.setMinimumRange(10);
    chooser.setMaximumRange(50);
    chooser.comboBox()->setCurrentIndex(1);  // minimum
    const QVector<QPointF> previous{QPointF(100, 100), QPointF(100, 100)};
    QCOMPARE(chooser.merge(previous, {QPointF(3, 4), QPointF(300, 400)}),
             (QVector<QPointF>{QPointF(6, 8), QPointF(30, 40)}));
    chooser.comboBox()->setCurrentIndex(2);  // none
    QCOMPARE(chooser.merge(previous, {QPointF(3, 4), QPointF(300, 400)}),
             (QVector<QPointF>{QPointF(3, 4), QPointF(300, 400)}));
}

void TestMethodChoosers::titlesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("japanese");
    QTest::newRow("teaching") << "teaching"
                              << QStringList{"Fixed Offset", "Erosion", "Percent Offset"}
                              << QStringList{"固定オフセット", "収縮", "割合オフセット"};
    QTest::newRow("merging") << "merging" << QStringList{"Average", "Minimum", "None"}
                             << QStringList{"平均", "最小", "なし"};
}

void TestMethodChoosers::titlesFollowTheLanguage()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, english);
    QFETCH(QStringList, japanese);

    const auto chooser = makeChooser(kind);
    chooser->resize(260, chooser->sizeHint().height());
    const auto pictures = [&](const QString& language) {
        for (int i = 0; i < chooser->comboBox()->count(); ++i) {
            chooser->comboBox()->setCurrentIndex(i);
            QVERIFY(!saveScreenshot(chooser.get(),
                                    QStringLiteral("%1method_%2_%3").arg(kind).arg(i).arg(language))
                         .isEmpty());
        }
    };
    QCOMPARE(itemTexts(chooser->comboBox()), english);
    pictures(QStringLiteral("en"));

    {
        JapaneseCatalogue catalogue;
        QVERIFY(catalogue.isInstalled());
        QTRY_COMPARE(itemTexts(chooser->comboBox()), japanese);
        pictures(QStringLiteral("ja"));
    }
    QTRY_COMPARE(itemTexts(chooser->comboBox()), english);
}

QTEST_MAIN(TestMethodChoosers)
#include "tst_methodchoosers.moc"
