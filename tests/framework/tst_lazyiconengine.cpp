#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "framework/lazyiconengine.h"

namespace {

using Files = QList<QPair<QString, QIcon::State>>;

QImage rendered(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// What a painter draws of the icon into a rectangle larger than its pictures.
QImage painted(const QIcon& icon, QIcon::Mode mode, QIcon::State state)
{
    QImage image(64, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, 64, 40), Qt::AlignCenter, mode, state);
    return image;
}

}  // namespace

Q_DECLARE_METATYPE(Files)

class TestLazyIconEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsQtsOwnIcon_data();
    void sameAsQtsOwnIcon();
    void iconOfAFile_data();
    void iconOfAFile();

private:
    QTemporaryDir m_dir;
};

void TestLazyIconEngine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QImage red(24, 24, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(m_dir.filePath(QStringLiteral("red.png"))));
    QImage blue(48, 32, QImage::Format_ARGB32);
    blue.fill(QColor(0, 0, 255, 128));
    QVERIFY(blue.save(m_dir.filePath(QStringLiteral("blue.png"))));
    // A picture of another format under the PNG suffix: read by its contents, as Qt does.
    QImage green(16, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    QVERIFY(green.save(m_dir.filePath(QStringLiteral("green.png")), "BMP"));
    QFile broken(m_dir.filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
}

void TestLazyIconEngine::sameAsQtsOwnIcon_data()
{
    QTest::addColumn<Files>("files");

    QTest::newRow("one picture") << Files{{"red.png", QIcon::Off}};
    QTest::newRow("a picture per state") << Files{{"red.png", QIcon::Off}, {"blue.png", QIcon::On}};
    QTest::newRow("missing file") << Files{{"absent.png", QIcon::Off}};
    QTest::newRow("not a picture") << Files{{"broken.png", QIcon::Off}};
    QTest::newRow("another format named PNG") << Files{{"green.png", QIcon::Off}};
}

// An icon decoded late draws, measures and answers exactly as Qt's own icon of the same files.
void TestLazyIconEngine::sameAsQtsOwnIcon()
{
    QFETCH(Files, files);

    QIcon own;
    QIcon lazy(new LazyIconEngine);
    for (const auto& file : files) {
        own.addFile(m_dir.filePath(file.first), QSize(), QIcon::Normal, file.second);
        lazy.addFile(m_dir.filePath(file.first), QSize(), QIcon::Normal, file.second);
    }
    // Asked before anything is decoded, and again after.
    QCOMPARE(lazy.isNull(), own.isNull());
    QIcon copy = lazy;
    for (QIcon::State state : {QIcon::Off, QIcon::On}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
            QCOMPARE(lazy.availableSizes(mode, state), own.availableSizes(mode, state));
            QCOMPARE(lazy.actualSize(QSize(32, 32), mode, state),
                     own.actualSize(QSize(32, 32), mode, state));
            QCOMPARE(rendered(lazy.pixmap(QSize(16, 16), mode, state)),
                     rendered(own.pixmap(QSize(16, 16), mode, state)));
            QCOMPARE(painted(copy, mode, state), painted(own, mode, state));
        }
    }
    QCOMPARE(lazy.isNull(), own.isNull());
}

void TestLazyIconEngine::iconOfAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lazy");

    QTest::newRow("PNG") << "made.png" << true;
    QTest::newRow("PNG, suffix in capitals") << "made.PNG" << true;
    QTest::newRow("another format") << "made.bmp" << false;
}

// Made without Qt's plugin look-up, the icon is what the plugin makes: decoded when first
// drawn for a PNG file, at once for any other.
void TestLazyIconEngine::iconOfAFile()
{
    QFETCH(QString, name);
    QFETCH(bool, lazy);

    const QString path = m_dir.filePath(name);
    const QByteArray format = name.section(QLatin1Char('.'), -1).toLower().toLatin1();
    QImage first(16, 16, QImage::Format_RGB32);
    first.fill(Qt::red);
    QVERIFY(first.save(path, format.constData()));
    const QIcon icon = LazyIconEngine::icon(path);
    QVERIFY(!icon.isNull());

    QImage second(first);
    second.fill(Qt::green);
    QVERIFY(second.save(path, format.constData()));
    const QImage shown = rendered(icon.pixmap(QSize(16, 16)));
    QCOMPARE(shown.pixelColor(8, 8), lazy ? QColor(Qt::green) : QColor(Qt::red));
    QVERIFY(QFile::remove(path));
}

QTEST_MAIN(TestLazyIconEngine)
#include "tst_lazyiconengine.moc"
