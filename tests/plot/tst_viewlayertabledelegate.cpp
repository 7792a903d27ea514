// The picture cell of the layer table: the sensor's picture of the area, on the highlight when
// the row is selected; every other cell is the standard delegate's.
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include "areas/abstractareatablemodel.h"
#include "areas/areapreview.h"
#include "plot/viewlayertabledelegate.h"
#include "plot/viewlayertablemodel.h"
#include "viewlayerfixture.h"

namespace {

const QColor kHighlight(20, 200, 40);
const QSize kCell(90, 90);
// The cell stands inside a margin, so that a paint outside it shows.
const QRect kCellRect(QPoint(10, 10), kCell);

QImage paintCell(const QModelIndex& index, bool selected)
{
    QImage image(kCell + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QStyleOptionViewItem option;
    option.rect = kCellRect;
    option.state = QStyle::State_Enabled;
    if (selected) {
        option.state |= QStyle::State_Selected;
    }
    option.palette.setColor(QPalette::Highlight, kHighlight);
    QPainter painter(&image);
    ViewLayerTableDelegate delegate;
    delegate.paint(&painter, option, index);
    return image;
}

bool onlyInsideTheCell(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!kCellRect.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

class TestViewLayerTableDelegate : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheSensorsPictureOfTheArea();
    void cellWithoutAPicture_data();
    void cellWithoutAPicture();
    void otherColumnsAreTheStandardDelegates();
};

void TestViewLayerTableDelegate::drawsTheSensorsPictureOfTheArea()
{
    AreaTableOfASensor areas(4);
    ViewLayerTableModel layers;
    layers.setAreaModel(&areas.table);
    AreaPreview* preview = areas.table.remotePreview(2).data();
    QVERIFY(preview);

    const QImage painted = paintCell(layers.index(2, ViewLayerTableModel::AreaImageColumn), false);

    const QImage expected = preview->image(kCell).convertToFormat(painted.format());
    QVERIFY(!expected.isNull());
    QCOMPARE(painted.copy(kCellRect), expected);
    QVERIFY(onlyInsideTheCell(painted));
}

void TestViewLayerTableDelegate::cellWithoutAPicture_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("highlighted");

    QTest::newRow("not selected: nothing") << false << 0;
    QTest::newRow("selected: the highlight") << true << kCell.width() * kCell.height();
}

void TestViewLayerTableDelegate::cellWithoutAPicture()
{
    QFETCH(bool, selected);
    QFETCH(int, highlighted);

    // A row whose area has no picture: no preview pointer in the cell.
    QStandardItemModel model(1, ViewLayerTableModel::ColumnCount);
    const QImage painted =
        paintCell(model.index(0, ViewLayerTableModel::AreaImageColumn), selected);

    QCOMPARE(pixelsOf(painted, kHighlight.rgba()), highlighted);
    QCOMPARE(pixelsOf(painted, qRgba(0, 0, 0, 0)),
             painted.width() * painted.height() - highlighted);
}

void TestViewLayerTableDelegate::otherColumnsAreTheStandardDelegates()
{
    QStandardItemModel model(1, ViewLayerTableModel::ColumnCount);
    model.setData(model.index(0, ViewLayerTableModel::AreaNumberColumn), QStringLiteral("7"));
    // A picture in a cell other than the picture column is not this delegate's to draw.
    AreaTableOfASensor areas(2);
    model.setData(model.index(0, ViewLayerTableModel::AreaNumberColumn),
                  QVariant::fromValue(areas.table.remotePreview(1).data()),
                  AbstractAreaTableModel::RemotePreviewRole);

    const QImage number = paintCell(model.index(0, ViewLayerTableModel::AreaNumberColumn), false);
    QImage text(number.size(), number.format());
    text.fill(Qt::transparent);
    QStyleOptionViewItem option;
    option.rect = kCellRect;
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Highlight, kHighlight);
    {
        QPainter painter(&text);
        QStyledItemDelegate().paint(&painter, option,
                                    model.index(0, ViewLayerTableModel::AreaNumberColumn));
    }

    QCOMPARE(number, text);
    QVERIFY(pixelsOf(number, qRgba(0, 0, 0, 0)) < number.width() * number.height());
}

QTEST_MAIN(TestViewLayerTableDelegate)
#include "tst_viewlayertabledelegate.moc"
