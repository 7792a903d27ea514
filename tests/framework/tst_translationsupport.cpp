#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "framework/translationsupport.h"

namespace {

const QString kJapaneseSpeed = QStringLiteral("速度");

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QJsonObject speedTitle()
{
    return json(R"({"title": {"en": "Speed", "ja": "速度"}})");
}

}  // namespace

class TestTranslationSupport : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void registration_data();
    void registration();
    void switchesEveryKindOfWidget();
    void switchesOnlyTheRegisteredTab();
    void missingLanguageEmptiesTheWidget();
    void clearedEntriesChangeNothing();
    void destroyedWidgetIsSkipped();
};

void TestTranslationSupport::text_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain string for en") << QByteArray(R"({"title":"Speed"})") << "en"
                                         << "Speed";
    QTest::newRow("plain string for ja") << QByteArray(R"({"title":"Speed"})") << "ja"
                                         << "Speed";
    QTest::newRow("languages en") << QByteArray(R"({"title":{"en":"Speed","ja":"速度"}})") << "en"
                                  << "Speed";
    QTest::newRow("languages ja") << QByteArray(R"({"title":{"en":"Speed","ja":"速度"}})") << "ja"
                                  << kJapaneseSpeed;
    QTest::newRow("no fallback to another language")
        << QByteArray(R"({"title":{"en":"Speed"}})") << "de"
        << "";
    QTest::newRow("number for the language") << QByteArray(R"({"title":{"en":5}})") << "en"
                                             << "";
    QTest::newRow("missing key") << QByteArray(R"({"name":"Speed"})") << "en"
                                 << "";
    QTest::newRow("number member") << QByteArray(R"({"title":5})") << "en"
                                   << "";
    QTest::newRow("array member") << QByteArray(R"({"title":["Speed"]})") << "en"
                                  << "";
}

void TestTranslationSupport::text()
{
    QFETCH(QByteArray, object);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QCOMPARE(TranslationSupport::text(QJsonDocument::fromJson(object).object(),
                                      QStringLiteral("title"), language),
             expected);
}

void TestTranslationSupport::registration_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("languages");

    QTest::newRow("plain string registers nothing")
        << QByteArray(R"({"title":"Speed"})") << "Speed" << 0 << QStringList{};
    QTest::newRow("missing key registers nothing")
        << QByteArray(R"({"name":"x"})") << "" << 0 << QStringList{};
    QTest::newRow("languages are registered")
        << QByteArray(R"({"title":{"en":"Speed","ja":"速度"}})") << "Speed" << 1
        << QStringList{"en", "ja"};
    QTest::newRow("non-text languages are skipped")
        << QByteArray(R"({"title":{"en":3,"ja":"速度"}})") << "" << 1 << QStringList{"ja"};
}

void TestTranslationSupport::registration()
{
    QFETCH(QByteArray, object);
    QFETCH(QString, answer);
    QFETCH(int, entries);
    QFETCH(QStringList, languages);

    TranslationSupport support;
    QLabel label;
    QCOMPARE(support.translatableText(&label, -1, QJsonDocument::fromJson(object).object(),
                                      QStringLiteral("title"), QStringLiteral("en")),
             answer);
    QCOMPARE(support.translationEntries().size(), entries);
    if (entries > 0) {
        QStringList keys = support.translationEntries().first().texts.keys();
        keys.sort();
        QCOMPARE(keys, languages);
    }
}

void TestTranslationSupport::switchesEveryKindOfWidget()
{
    TranslationSupport support;
    QLabel label;
    QGroupBox group;
    QLineEdit edit;
    QPushButton button(QStringLiteral("unchanged"));
    const QJsonObject title = speedTitle();
    for (QWidget* widget : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&group),
                            static_cast<QWidget*>(&edit), static_cast<QWidget*>(&button)}) {
        support.translatableText(widget, -1, title, QStringLiteral("title"), QStringLiteral("en"));
    }

    support.setLanguage(QStringLiteral("ja"));
    QCOMPARE(label.text(), kJapaneseSpeed);
    QCOMPARE(group.title(), kJapaneseSpeed);
    QCOMPARE(edit.text(), kJapaneseSpeed);
    QCOMPARE(button.text(), QStringLiteral("unchanged"));

    support.setLanguage(QStringLiteral("en"));
    QCOMPARE(label.text(), QStringLiteral("Speed"));
    QCOMPARE(group.title(), QStringLiteral("Speed"));
    QCOMPARE(edit.text(), QStringLiteral("Speed"));
}

void TestTranslationSupport::switchesOnlyTheRegisteredTab()
{
    TranslationSupport support;
    QTabWidget tabs;
    for (int i = 0; i < 3; ++i) {
        tabs.addTab(new QWidget, QStringLiteral("tab %1").arg(i));
    }
    support.translatableText(&tabs, 2, speedTitle(), QStringLiteral("title"), QStringLiteral("en"));
    support.setLanguage(QStringLiteral("ja"));
    QCOMPARE(tabs.tabText(0), QStringLiteral("tab 0"));
    QCOMPARE(tabs.tabText(1), QStringLiteral("tab 1"));
    QCOMPARE(tabs.tabText(2), kJapaneseSpeed);
}

void TestTranslationSupport::missingLanguageEmptiesTheWidget()
{
    TranslationSupport support;
    QLabel label(QStringLiteral("before"));
    support.translatableText(&label, -1, json(R"({"title":{"en":"Speed"}})"),
                             QStringLiteral("title"), QStringLiteral("en"));
    support.setLanguage(QStringLiteral("ja"));
    QCOMPARE(label.text(), QString());
}

void TestTranslationSupport::clearedEntriesChangeNothing()
{
    TranslationSupport support;
    QLabel label(QStringLiteral("before"));
    support.translatableText(&label, -1, speedTitle(), QStringLiteral("title"),
                             QStringLiteral("en"));
    support.clearTranslations();
    support.setLanguage(QStringLiteral("ja"));
    QCOMPARE(label.text(), QStringLiteral("before"));
    QVERIFY(support.translationEntries().isEmpty());
}

void TestTranslationSupport::destroyedWidgetIsSkipped()
{
    // Entries used to keep plain pointers, so a page torn down before its entries were
    // cleared left a language switch writing into freed widgets.
    TranslationSupport support;
    auto* gone = new QLabel;
    QLabel kept;
    support.translatableText(gone, -1, speedTitle(), QStringLiteral("title"), QStringLiteral("en"));
    support.translatableText(&kept, -1, speedTitle(), QStringLiteral("title"),
                             QStringLiteral("en"));
    delete gone;
    support.setLanguage(QStringLiteral("ja"));
    QCOMPARE(kept.text(), kJapaneseSpeed);
}

QTEST_MAIN(TestTranslationSupport)
#include "tst_translationsupport.moc"
