// The Japanese catalogue as a user reads it across the program: one Japanese term for each
// English one, whichever panel shows it.
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Message
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    int sources = 0;
    int translations = 0;
};

QList<Message> readCatalogue(const QString& path, bool* ok)
{
    QList<Message> messages;
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&file);
    QString context;
    Message message;
    while (*ok && !reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            if (reader.isEndElement() && reader.name() == QLatin1String("message")) {
                messages.append(message);
            }
            continue;
        }
        const QStringRef name = reader.name();
        if (name == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (name == QLatin1String("message")) {
            message = Message{context, {}, {}, {}, 0, 0};
        } else if (name == QLatin1String("source")) {
            message.source = reader.readElementText();
            ++message.sources;
        } else if (name == QLatin1String("comment")) {
            message.comment = reader.readElementText();
        } else if (name == QLatin1String("translation") || name == QLatin1String("numerusform")) {
            message.translation += reader.readElementText(QXmlStreamReader::IncludeChildElements);
            message.translations += name == QLatin1String("translation") ? 1 : 0;
        }
    }
    *ok = *ok && !reader.hasError();
    return messages;
}

}  // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneTextPerMessage();
    void oneTranslationPerText();
    void oneTermPerWord_data();
    void oneTermPerWord();
    void japanesePunctuation();

private:
    QList<Message> m_messages;
};

void TestCatalogue::initTestCase()
{
    bool ok = false;
    m_messages = readCatalogue(
        QStringLiteral(SKARNEL_SOURCE_DIR "/resources/translations/skarnel_ja.ts"), &ok);
    QVERIFY(ok);
    QVERIFY(m_messages.size() > 500);
}

// A message that held two texts and their translations: the tools take the last pair only, and
// the first text stayed English in the Japanese window.
void TestCatalogue::oneTextPerMessage()
{
    QStringList doubled;
    for (const Message& message : qAsConst(m_messages)) {
        if (message.sources != 1 || message.translations > 1) {
            doubled << QStringLiteral("%1: \"%2\"").arg(message.context, message.source);
        }
    }
    QVERIFY2(doubled.isEmpty(), qPrintable(doubled.join(QLatin1Char('\n'))));
}

// "Do you want to discard your changes?" read one way in the settings and another in the input
// map: a text the program shows in several panels reads the same in each. Texts that are words
// of different meaning in English carry a translator's comment that tells them apart.
void TestCatalogue::oneTranslationPerText()
{
    QHash<QString, Message> first;
    QStringList differing;
    for (const Message& message : qAsConst(m_messages)) {
        const QString key = message.source + QLatin1Char('\x01') + message.comment;
        const auto seen = first.constFind(key);
        if (seen == first.constEnd()) {
            first.insert(key, message);
        } else if (seen->translation != message.translation) {
            differing << QStringLiteral("\"%1\": %2 \"%3\", %4 \"%5\"")
                             .arg(message.source, seen->context, seen->translation, message.context,
                                  message.translation);
        }
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
}

void TestCatalogue::oneTermPerWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QStringList>("others");

    // "Default" read 初期値 on the settings page and デフォルト on the input map's buttons.
    QTest::newRow("default") << "default" << QString::fromUtf8("初期値")
                             << QStringList{QString::fromUtf8("デフォルト"),
                                            QString::fromUtf8("既定")};
    QTest::newRow("parameter") << "parameters?" << QString()
                               << QStringList{QString::fromUtf8("パラメーター")};
    QTest::newRow("polygon") << "polygon" << QString::fromUtf8("多角形")
                             << QStringList{QString::fromUtf8("ポリゴン")};
    QTest::newRow("table") << "table" << QString::fromUtf8("テーブル") << QStringList();
    QTest::newRow("read") << "read" << QString()
                          << QStringList{QString::fromUtf8("読み出"), QString::fromUtf8("読取")};
    QTest::newRow("PDF file") << "PDF file" << QString::fromUtf8("PDF ファイル")
                              << QStringList{QString::fromUtf8("PDFファイル")};
}

void TestCatalogue::oneTermPerWord()
{
    QFETCH(QString, word);
    QFETCH(QString, term);
    QFETCH(QStringList, others);
    const QRegularExpression pattern(QStringLiteral("\\b(%1)\\b").arg(word),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList wrong;
    int found = 0;
    for (const Message& message : qAsConst(m_messages)) {
        if (!pattern.match(message.source).hasMatch()) {
            continue;
        }
        ++found;
        bool other = false;
        for (const QString& each : others) {
            other = other || message.translation.contains(each);
        }
        if (other || (!term.isEmpty() && !message.translation.contains(term))) {
            wrong << QStringLiteral("%1: \"%2\" reads \"%3\"")
                         .arg(message.context, message.source, message.translation);
        }
    }
    QVERIFY(found > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Japanese text ends its questions with the full-width mark, as the catalogue mostly did.
void TestCatalogue::japanesePunctuation()
{
    const QRegularExpression halfWidth(
        QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]\\?"));
    QStringList wrong;
    for (const Message& message : qAsConst(m_messages)) {
        if (halfWidth.match(message.translation).hasMatch()) {
            wrong << message.translation;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
