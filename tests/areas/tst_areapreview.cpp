// Area thumbnails: the words shown instead of a drawing, where the regions land in the
// picture, the cache, and the delegate that paints them into the area table.
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "areas/areaitemdelegate.h"
#include "areas/areaobject.h"
#include "areas/areapreview.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "areatablefixture.h"

namespace {

const QSize kSize(200, 200);

struct Coverage
{
    int pixels = 0;
    QPointF centroid;
    QRect bounds;
};

// The drawn pixels of a thumbnail, leaving out the centre cross.
Coverage coverage(const QImage& image)
{
    Coverage result;
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    double sx = 0;
    double sy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0 || std::abs(x - cx) <= 1 || std::abs(y - cy) <= 1) {
                continue;
            }
            ++result.pixels;
            sx += x - cx;
            sy += y - cy;
            result.bounds |= QRect(x, y, 1, 1);
        }
    }
    if (result.pixels > 0) {
        result.centroid = QPointF(sx / result.pixels, sy / result.pixels);
    }
    return result;
}

int sign(double value)
{
    return value > 3 ? 1 : (value < -3 ? -1 : 0);
}

}  // namespace

class TestAreaPreview : public QObject
{
    Q_OBJECT

private slots:
    void wordsInsteadOfADrawing_data();
    void wordsInsteadOfADrawing();
    void regionsLandWhereTheSensorSeesThem_data();
    void regionsLandWhereTheSensorSeesThem();
    void farthestPointTouchesTheInscribedCircle();
    void cachedUntilChanged();
    void delegatePaintsStateAndPreviewCells();

private:
    QSharedPointer<AreaObject> makeArea(int id, const QString& text);
    RegionFactory m_factory;
};

QSharedPointer<AreaObject> TestAreaPreview::makeArea(int id, const QString& text)
{
    auto area = QSharedPointer<AreaObject>::create(nullptr, &m_factory);
    area->setFieldOfView(AreaTableFixture::fieldOfView());
    area->setMaxRange(10000);
    area->setId(id);
    if (!text.isEmpty()) {
        area->setContent(text, {QStringLiteral("Area")});
    }
    return area;
}

void TestAreaPreview::wordsInsteadOfADrawing_data()
{
    QTest::addColumn<bool>("withArea");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVector<int>>("demo");
    QTest::addColumn<QString>("sameAs");
    QTest::addColumn<bool>("centred");

    QTest::newRow("no area") << false << 0 << QVector<int>() << QString() << false;
    QTest::newRow("laser off") << true << 0 << QVector<int>() << QString() << true;
    QTest::newRow("output demo") << true << 5 << QVector<int>{5} << QString() << true;
    QTest::newRow("laser off wins over output demo")
        << true << 0 << QVector<int>{0} << QStringLiteral("laser off") << true;
}

void TestAreaPreview::wordsInsteadOfADrawing()
{
    QFETCH(bool, withArea);
    QFETCH(int, id);
    QFETCH(QVector<int>, demo);
    QFETCH(QString, sameAs);
    QFETCH(bool, centred);

    auto area = withArea ? makeArea(id, AreaTableFixture::squareArea(id)) : nullptr;
    if (area) {
        area->setOutputDemo(demo);
    }
    AreaPreview preview(area);
    const QImage image = preview.image(kSize);
    const Coverage drawn = coverage(image);
    QVERIFY(drawn.pixels > 0);
    // The word is scaled to about 80 % of the width.
    QVERIFY2(drawn.bounds.width() > kSize.width() * 0.6,
             qPrintable(QString::number(drawn.bounds.width())));
    QVERIFY(drawn.bounds.width() <= kSize.width() * 0.85);
    // The word sits on the middle line, or stands centred on it.
    QCOMPARE(drawn.bounds.bottom() > kSize.height() / 2 + 2, centred);

    static QHash<QString, QImage> seen;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    seen.insert(name, image);
    if (!sameAs.isEmpty()) {
        QCOMPARE(image, seen.value(sameAs));
    } else {
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            QVERIFY2(it.key() == name || it.value() != image, qPrintable(it.key()));
        }
    }
}

void TestAreaPreview::regionsLandWhereTheSensorSeesThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    const QString ahead = AreaTableFixture::squareArea(1);
    const QString left = AreaTableFixture::polygonArea(1);
    QTest::newRow("ahead is up") << ahead << false << 0.0 << 0 << -1;
    QTest::newRow("left is left") << left << false << 0.0 << -1 << -1;
    QTest::newRow("mirrored, left is right") << left << true << 0.0 << 1 << -1;
    QTest::newRow("turned a quarter, ahead is left") << ahead << false << 90.0 << -1 << 0;
    QTest::newRow("mirrored and turned, ahead is still left") << ahead << true << 90.0 << -1 << 0;
}

void TestAreaPreview::regionsLandWhereTheSensorSeesThem()
{
    QFETCH(QString, text);
    QFETCH(bool, mirrored);
    QFETCH(double, rotation);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);

    AreaPreview preview(makeArea(1, text));
    preview.setMirrored(mirrored);
    preview.setRotationOffset(rotation);
    const Coverage drawn = coverage(preview.image(kSize));
    QVERIFY(drawn.pixels > 0);
    QCOMPARE(sign(drawn.centroid.x()), horizontal);
    QCOMPARE(sign(drawn.centroid.y()), vertical);
}

void TestAreaPreview::farthestPointTouchesTheInscribedCircle()
{
    AreaPreview preview(makeArea(1, AreaTableFixture::squareArea(1)));
    const QImage image = preview.image(kSize);
    const Coverage drawn = coverage(image);
    // Corners at (2000, ±500) mm: the far edge lies 2000 / hypot(2000, 500) of the radius up.
    const double half = kSize.width() / 2.0;
    const double farEdge = half - half * 2000 / std::hypot(2000.0, 500.0);
    QVERIFY2(std::abs(drawn.bounds.top() - farEdge) <= 2,
             qPrintable(QString::number(drawn.bounds.top())));
    // Above the centre, 1000 mm wide.
    QVERIFY(drawn.bounds.bottom() <= half);
    const double side = half * 500 / std::hypot(2000.0, 500.0);
    QVERIFY(std::abs(drawn.bounds.left() - (half - side)) <= 2);
    QVERIFY(std::abs(drawn.bounds.right() - (half + side)) <= 2);
    // Filled with the first region colour, half transparent.
    const QRgb inside = image.pixel(int(half) + 5, int(farEdge + 10));
    QCOMPARE(qAlpha(inside), 100);
    QVERIFY(qRed(inside) > qBlue(inside));

    AreaPreview tiny(makeArea(1, QStringLiteral("Area=1\nType=3:Points=0,3|-2,3|0,4")));
    QCOMPARE(coverage(tiny.image(kSize)).pixels, 0);
}

void TestAreaPreview::cachedUntilChanged()
{
    auto area = makeArea(1, AreaTableFixture::squareArea(1));
    AreaPreview preview(area);
    QSignalSpy changed(&preview, &AreaPreview::previewChanged);
    QSignalSpy dirty(&preview, &AreaPreview::isDirtyChanged);

    const qint64 first = preview.image(kSize).cacheKey();
    QVERIFY(!preview.isDirty());
    QCOMPARE(preview.image(kSize).cacheKey(), first);

    const qint64 other = preview.image(QSize(50, 50)).cacheKey();
    QVERIFY(other != first);
    QVERIFY(!preview.isDirty());

    dirty.clear();
    area->setContent(AreaTableFixture::polygonArea(1));
    QVERIFY(preview.isDirty());
    QCOMPARE(dirty.count(), 1);
    QVERIFY(changed.count() >= 1);
    QVERIFY(preview.image(QSize(50, 50)).cacheKey() != other);

    // Marking an already stale picture asks the views again without a second dirty signal.
    preview.setDirty(true);
    changed.clear();
    dirty.clear();
    preview.setDirty(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dirty.count(), 0);
}

void TestAreaPreview::delegatePaintsStateAndPreviewCells()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 2);
    model.setLocalContent(1, AreaTableFixture::squareArea(1));
    AreaItemDelegate delegate;
    const QColor highlight(10, 20, 200);

    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), QSize(100, 100));
    option.palette.setBrush(QPalette::Highlight, highlight);
    option.state = QStyle::State_Selected | QStyle::State_Enabled;
    QImage cell(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    cell.fill(0);
    {
        QPainter painter(&cell);
        delegate.paint(&painter, option, model.index(1, AbstractAreaTableModel::PreviewColumn));
    }
    QCOMPARE(QColor(cell.pixel(1, 1)), highlight);
    QVERIFY(cell.pixel(50, 20) != highlight.rgb());

    cell.fill(0);
    {
        QPainter painter(&cell);
        delegate.paint(&painter, option, model.index(1, AbstractAreaTableModel::StateColumn));
    }
    QCOMPARE(QColor(cell.pixel(50, 50)), model.dirtyColor());
    QCOMPARE(delegate.sizeHint(option, model.index(1, AbstractAreaTableModel::PreviewColumn)),
             QSize(100, 100));
}

QTEST_MAIN(TestAreaPreview)
#include "tst_areapreview.moc"
