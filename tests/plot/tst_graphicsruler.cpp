#include <QApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QTextItem>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/graphicsruler.h"
#include "plot/graphicsview.h"
#include "plot/scene.h"

namespace {

struct Plot
{
    explicit Plot(double sensorMaxRange = 6000, QSize size = QSize(400, 300))
    {
        view.setScene(&scene);
        scene.setSceneRect(-sensorMaxRange, -sensorMaxRange, 2 * sensorMaxRange,
                           2 * sensorMaxRange);
        scene.setRanges(sensorMaxRange, sensorMaxRange, 0, 270, 0);
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    Scene scene;
    GraphicsView view;
};

/// The darkest grey in a column of a ruler's picture between two rows.
int darkest(const QImage& image, int x, int fromY, int toY)
{
    int value = 255;
    for (int y = fromY; y <= toY; ++y) {
        value = std::min(value, qGray(image.pixel(x, y)));
    }
    return value;
}

/// Whether a tick crosses the rows: an antialiased line on a pixel edge greys both columns.
bool tickAt(const QImage& image, int x, int fromY, int toY)
{
    return std::min(darkest(image, x - 1, fromY, toY), darkest(image, x, fromY, toY)) < 200;
}

/// A paint device that notes, in order and in device pixels, where text is written, lines are
/// drawn and rectangles are filled, and draws nothing.
class TextRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QRectF box;
    };
    struct Mark
    {
        enum Kind
        {
            TextMark,
            LineMark,
            FillMark
        };
        Kind kind;
        /// The text's or the fill's box, or a line's bounding box.
        QRectF box;
        QLineF line;
        QString text;
    };

    explicit TextRecorder(QSize size)
        : m_size(size)
    {}
    ~TextRecorder() override = default;

    QPaintEngine* paintEngine() const override { return &m_engine; }
    QVector<Text> texts() const
    {
        QVector<Text> texts;
        for (const Mark& mark : m_engine.marks) {
            if (mark.kind == Mark::TextMark) {
                texts.append({mark.text, mark.box});
            }
        }
        return texts;
    }
    QVector<Mark> marks() const { return m_engine.marks; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
            case PdmWidth:
                return m_size.width();
            case PdmHeight:
                return m_size.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Every feature, so that the painter hands over lines, rectangles and text as they
        // are, with the transform beside them.
        Engine()
            : QPaintEngine(AllFeatures)
        {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QLineF line = state->transform().map(lines[i]);
                marks.append({Mark::LineMark, QRectF(line.p1(), line.p2()).normalized(), line, {}});
            }
        }
        void drawRects(const QRectF* rects, int count) override
        {
            if (state->brush().style() == Qt::NoBrush) {
                return;
            }
            for (int i = 0; i < count; ++i) {
                marks.append({Mark::FillMark, state->transform().mapRect(rects[i]), {}, {}});
            }
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
            marks.append({Mark::TextMark, state->transform().mapRect(box), {}, item.text()});
        }

        QVector<Mark> marks;
    };

    mutable Engine m_engine;
    QSize m_size;
};

/// Whether a line crosses the inside of a box (touching its edge does not count).
bool crosses(const QLineF& line, const QRectF& box)
{
    const QRectF inside = box.adjusted(0.5, 0.5, -0.5, -0.5);
    if (inside.isEmpty()) {
        return false;
    }
    // Ticks are horizontal or vertical lines.
    const QRectF extent = QRectF(line.p1(), line.p2()).normalized();
    return extent.right() >= inside.left() && extent.left() <= inside.right() &&
           extent.bottom() >= inside.top() && extent.top() <= inside.bottom();
}

/// What the rulers' labels do wrong in a recorded picture, or nothing: labels running into
/// each other or cut by the ruler's end, lines through a label, labels unevenly spread.
QString labelFaults(const QVector<TextRecorder::Mark>& marks, double length, bool horizontal)
{
    using Mark = TextRecorder::Mark;
    QVector<int> values;
    for (int i = 0; i < marks.size(); ++i) {
        const Mark& label = marks[i];
        if (label.kind != Mark::TextMark) {
            continue;
        }
        const QRectF& box = label.box;
        if ((horizontal && (box.left() < 0 || box.right() > length)) ||
            (!horizontal && (box.top() < 0 || box.bottom() > length))) {
            return label.text + QStringLiteral(" is cut by the ruler's end");
        }
        values << label.text.section(QRegularExpression(QStringLiteral("[a-z]")), 0, 0).toInt();
        for (int j = 0; j < marks.size(); ++j) {
            const Mark& other = marks[j];
            if (j != i && other.kind == Mark::TextMark && other.box.intersects(box)) {
                return label.text + QStringLiteral(" runs into ") + other.text;
            }
            if (other.kind != Mark::LineMark || !crosses(other.line, box)) {
                continue;
            }
            // A line drawn before the label is fine when the label's ground covers it.
            const bool covered =
                j < i &&
                std::any_of(marks.cbegin() + j + 1, marks.cbegin() + i, [&](const Mark& m) {
                    return m.kind == Mark::FillMark && m.box.contains(box.adjusted(1, 1, -1, -1));
                });
            if (!covered) {
                return QStringLiteral("a line runs through ") + label.text;
            }
        }
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.size() < 2) {
        return QStringLiteral("fewer than two labels");
    }
    for (int i = 2; i < values.size(); ++i) {
        if (values[i] - values[i - 1] != values[1] - values[0]) {
            return QStringLiteral("labels unevenly spread: ") + QString::number(values[i - 1]) +
                   QStringLiteral(" to ") + QString::number(values[i]);
        }
    }
    return {};
}

}  // namespace

class TestGraphicsRuler : public QObject
{
    Q_OBJECT

private slots:
    void rulersSitBesideTheViewport();
    void viewFeedsTheRulers_data();
    void viewFeedsTheRulers();
    void emptyViewportLeavesTheRulers_data();
    void emptyViewportLeavesTheRulers();
    void ticksFromTheOrigin();
    void labelsKeepClearOfEachOther_data();
    void labelsKeepClearOfEachOther();
    void labelsNeverOverlapAtAnyWidth_data();
    void labelsNeverOverlapAtAnyWidth();
    void unusableScaleDrawsNoTicks_data();
    void unusableScaleDrawsNoTicks();
    void pointerMarkFollowsTheViewsPointer();
    void pointerOverTheRulerItself();
    void pointerMarkCanBeTurnedOff();
};

void TestGraphicsRuler::rulersSitBesideTheViewport()
{
    Plot plot;
    const QRect viewport = plot.view.viewport()->geometry();
    const QRect horizontal = plot.view.horizontalRuler()->geometry();
    const QRect vertical = plot.view.verticalRuler()->geometry();

    QCOMPARE(horizontal.height(), int(GraphicsRuler::HorizontalHeight));
    QCOMPARE(horizontal.left(), viewport.left());
    QCOMPARE(horizontal.width(), viewport.width());
    QCOMPARE(horizontal.bottom() + 1, viewport.top());
    QCOMPARE(vertical.width(), int(GraphicsRuler::VerticalWidth));
    QCOMPARE(vertical.top(), viewport.top());
    QCOMPARE(vertical.height(), viewport.height());
    QCOMPARE(vertical.right() + 1, viewport.left());
    QVERIFY(plot.view.horizontalRuler()->mouseTrack());
    QVERIFY(plot.view.verticalRuler()->mouseTrack());
}

void TestGraphicsRuler::viewFeedsTheRulers_data()
{
    QTest::addColumn<double>("extent");
    QTest::addColumn<double>("sensorMaxRange");
    QTest::addColumn<double>("unit");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("legend");

    QTest::newRow("6000 mm") << 6000.0 << 6000.0 << 10.0 << 1 << "m";
    QTest::newRow("500 mm") << 500.0 << 6000.0 << 1.0 << 10 << "cm";
    QTest::newRow("300 mm") << 300.0 << 6000.0 << 0.1 << 1 << "cm";
    QTest::newRow("2 000 000 mm") << 2e6 << 3e6 << 1000.0 << 100 << "m";
    QTest::newRow("5 000 000 mm") << 5e6 << 3e6 << 10000.0 << 1 << "";
}

void TestGraphicsRuler::viewFeedsTheRulers()
{
    QFETCH(double, extent);
    QFETCH(double, sensorMaxRange);
    QFETCH(double, unit);
    QFETCH(int, scale);
    QFETCH(QString, legend);

    Plot plot(sensorMaxRange);
    const QSize viewport = plot.view.viewport()->size();
    const double m = std::max(viewport.width(), viewport.height()) / extent;
    plot.view.setZoom(m);
    QCOMPARE(plot.view.scaleFactor(), m);

    const QPointF origin = plot.view.viewportTransform().map(QPointF(0, 0));
    for (GraphicsRuler* ruler : {plot.view.horizontalRuler(), plot.view.verticalRuler()}) {
        QCOMPARE(ruler->rulerUnit(), unit);
        QCOMPARE(ruler->legendScale(), scale);
        QCOMPARE(ruler->legendUnit(), legend);
        QCOMPARE(ruler->rulerZoom(), m);
    }
    QCOMPARE(plot.view.horizontalRuler()->origin(), origin.x());
    QCOMPARE(plot.view.verticalRuler()->origin(), origin.y());

    // Scrolling moves the sensor along the rulers.
    plot.view.centerOn(QPointF(extent / 10, -extent / 5));
    const QPointF moved = plot.view.viewportTransform().map(QPointF(0, 0));
    QCOMPARE(plot.view.horizontalRuler()->origin(), moved.x());
    QCOMPARE(plot.view.verticalRuler()->origin(), moved.y());
}

void TestGraphicsRuler::emptyViewportLeavesTheRulers_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shown");
    QTest::newRow("never shown, no size") << QSize(0, 0) << false;
    QTest::newRow("shown, then no size") << QSize(0, 0) << true;
    QTest::newRow("shown, then no width") << QSize(0, 300) << true;
    QTest::newRow("shown, then no height") << QSize(300, 0) << true;
}

void TestGraphicsRuler::emptyViewportLeavesTheRulers()
{
    // Nothing visible has no scale: taking the logarithm of an empty extent used to hand the
    // rulers a step that never ended their tick loop.
    QFETCH(QSize, size);
    QFETCH(bool, shown);

    // Inside a window, as in the plot frame: a window itself keeps a minimum size.
    QWidget window;
    window.resize(400, 300);
    Scene scene;
    scene.setSceneRect(-6000, -6000, 12000, 12000);
    GraphicsView view;
    view.setParent(&window);
    view.setScene(&scene);
    view.setGeometry(0, 0, 400, 300);
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view.setZoom(0.05);
    }
    GraphicsRuler* ruler = view.horizontalRuler();
    const double unit = ruler->rulerUnit();
    const double zoom = ruler->rulerZoom();

    view.resize(size);
    QApplication::processEvents();
    QVERIFY(view.viewport()->rect().isEmpty() || !shown);
    view.updateRulers();
    view.zoomFit();
    view.setZoom(0.5);

    if (shown) {
        QCOMPARE(ruler->rulerUnit(), unit);
        QCOMPARE(ruler->rulerZoom(), zoom);
    } else {
        // Whatever the unlaid-out viewport shows, the scale stays a usable one.
        QVERIFY(std::isfinite(ruler->rulerUnit()) && ruler->rulerUnit() > 0);
        QVERIFY(std::isfinite(ruler->rulerZoom()) && ruler->rulerZoom() > 0);
    }
    // What the rulers were handed still draws, and ends.
    GraphicsRuler probe(GraphicsRuler::Horizontal);
    probe.resize(300, 20);
    probe.setOrigin(ruler->origin());
    probe.setRulerUnit(ruler->rulerUnit());
    probe.setRulerZoom(ruler->rulerZoom());
    QVERIFY(!probe.grab().isNull());
}

void TestGraphicsRuler::ticksFromTheOrigin()
{
    GraphicsRuler ruler(GraphicsRuler::Horizontal);
    ruler.resize(400, 20);
    ruler.setOrigin(100);
    // Major ticks 100 pixels apart, minor ones 50.
    const QImage image = ruler.grab().toImage();

    QVERIFY(tickAt(image, 200, 2, 6));
    QVERIFY(tickAt(image, 300, 2, 6));
    QVERIFY(tickAt(image, 150, 16, 18));
    QVERIFY(!tickAt(image, 150, 2, 6));
    QVERIFY(!tickAt(image, 180, 2, 18));
}

void TestGraphicsRuler::labelsKeepClearOfEachOther_data()
{
    QTest::addColumn<GraphicsRuler::RulerType>("type");
    QTest::addColumn<double>("pixelsPerMillimetre");
    QTest::addColumn<int>("labels");

    // A metre every 100 pixels: room for every label but "5m", whose tick stands 20 pixels
    // before the horizontal ruler's end. Every 30 pixels: "-10m" is wider than that, so only
    // some are written.
    QTest::newRow("horizontal, roomy") << GraphicsRuler::Horizontal << 0.1 << 9;
    QTest::newRow("horizontal, crowded") << GraphicsRuler::Horizontal << 0.03 << -1;
    QTest::newRow("vertical, roomy") << GraphicsRuler::Vertical << 0.1 << 10;
    QTest::newRow("vertical, crowded") << GraphicsRuler::Vertical << 0.03 << -1;
}

void TestGraphicsRuler::labelsKeepClearOfEachOther()
{
    QFETCH(GraphicsRuler::RulerType, type);
    QFETCH(double, pixelsPerMillimetre);
    QFETCH(int, labels);

    // The horizontal ruler of a plot about 980 pixels wide, showing metres.
    const int length = 980;
    GraphicsRuler ruler(type);
    ruler.resize(type == GraphicsRuler::Horizontal ? QSize(length, 20) : QSize(20, length));
    ruler.setOrigin(460);
    ruler.setRulerUnit(10);
    ruler.setRulerZoom(pixelsPerMillimetre);
    ruler.setLegendUnit(QStringLiteral("m"));
    TextRecorder recorder(ruler.size());
    ruler.render(&recorder);

    const QVector<TextRecorder::Text> texts = recorder.texts();
    QVERIFY(!texts.isEmpty());
    QStringList written;
    for (int i = 0; i < texts.size(); ++i) {
        written << texts[i].text;
        const QRectF& box = texts[i].box;
        const bool inside = type == GraphicsRuler::Horizontal
                                ? box.left() >= 0 && box.right() <= length
                                : box.top() >= 0 && box.bottom() <= length;
        QVERIFY2(inside, qPrintable(texts[i].text + QStringLiteral(" is cut by the ruler's end")));
        for (int j = i + 1; j < texts.size(); ++j) {
            QVERIFY2(!texts[i].box.intersects(texts[j].box),
                     qPrintable(texts[i].text + QStringLiteral(" runs into ") + texts[j].text));
        }
    }
    // The sensor's tick comes from both sides; its label is written once.
    QCOMPARE(written.count(QStringLiteral("0m")), 1);
    QCOMPARE(written.removeDuplicates(), 0);
    if (labels >= 0) {
        QCOMPARE(texts.size(), labels);
    } else {
        QVERIFY(texts.size() >= 8);
    }
}

void TestGraphicsRuler::labelsNeverOverlapAtAnyWidth_data()
{
    QTest::addColumn<QSize>("size");
    for (const QSize size : {QSize(320, 240), QSize(385, 600), QSize(640, 480), QSize(800, 600),
                             QSize(980, 593), QSize(1000, 600), QSize(1117, 809), QSize(1366, 768),
                             QSize(1920, 1080), QSize(2560, 1440)}) {
        QTest::addRow("%d x %d", size.width(), size.height()) << size;
    }
}

void TestGraphicsRuler::labelsNeverOverlapAtAnyWidth()
{
    // At about 980 pixels the labels of a metre scale filled the space between their ticks,
    // the minor ticks ran through them and some were left out at random.
    QFETCH(QSize, size);
    Plot plot(3e6, size);
    const QSize viewport = plot.view.viewport()->size();
    const double side = std::max(viewport.width(), viewport.height());

    // Every order of magnitude at its most crowded (just short of the extent at which the next
    // larger tick takes over) and at its sparsest, and the fitted view.
    QVector<double> extents;
    for (int k = 1; k <= 6; ++k) {
        extents << 0.99 * std::pow(10.0, k + 0.5) << 1.01 * std::pow(10.0, k - 0.5);
    }
    for (const double extent : qAsConst(extents)) {
        plot.view.setZoom(side / extent);
        plot.view.centerOn(QPointF(extent / 7, extent / 9));
        for (GraphicsRuler* ruler : {plot.view.horizontalRuler(), plot.view.verticalRuler()}) {
            const bool horizontal = ruler->rulerType() == GraphicsRuler::Horizontal;
            TextRecorder recorder(ruler->size());
            ruler->render(&recorder);
            const QString fault = labelFaults(
                recorder.marks(), horizontal ? ruler->width() : ruler->height(), horizontal);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 ruler, %2 mm across: %3")
                                                     .arg(horizontal ? "horizontal" : "vertical")
                                                     .arg(extent)
                                                     .arg(fault)));
        }
    }
}

void TestGraphicsRuler::unusableScaleDrawsNoTicks_data()
{
    QTest::addColumn<double>("unit");
    QTest::addColumn<double>("zoom");
    QTest::newRow("zero zoom") << 1.0 << 0.0;
    QTest::newRow("infinite zoom") << 1.0 << std::numeric_limits<double>::infinity();
    QTest::newRow("unit not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    QTest::newRow("negative unit") << -1.0 << 1.0;
}

void TestGraphicsRuler::unusableScaleDrawsNoTicks()
{
    QFETCH(double, unit);
    QFETCH(double, zoom);
    GraphicsRuler ruler(GraphicsRuler::Vertical);
    ruler.resize(20, 300);
    ruler.setOrigin(150);
    ruler.setRulerUnit(unit);
    ruler.setRulerZoom(zoom);

    const QImage image = ruler.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        QCOMPARE(qGray(image.pixel(5, y)), 255);
    }
}

void TestGraphicsRuler::pointerMarkFollowsTheViewsPointer()
{
    Plot plot;
    QWidget* viewport = plot.view.viewport();
    const QPoint pos(75, 40);
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);

    QCOMPARE(plot.view.horizontalRuler()->cursorPos().x(), pos.x());
    QCOMPARE(plot.view.verticalRuler()->cursorPos().y(), pos.y());
}

void TestGraphicsRuler::pointerOverTheRulerItself()
{
    GraphicsRuler ruler(GraphicsRuler::Horizontal);
    ruler.resize(300, 20);
    const QPoint pos(33, 7);
    QMouseEvent move(QEvent::MouseMove, pos, ruler.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&ruler, &move);
    QCOMPARE(ruler.cursorPos(), pos);
}

void TestGraphicsRuler::pointerMarkCanBeTurnedOff()
{
    GraphicsRuler ruler(GraphicsRuler::Horizontal);
    ruler.resize(300, 20);
    // Ticks 500 and 1000 pixels apart: the only one on the ruler is at its start.
    ruler.setOrigin(-5000);
    ruler.setRulerZoom(10);
    ruler.setMouseTrack(true);
    ruler.setCursorPos(ruler.mapToGlobal(QPoint(130, 0)) - QPoint(20, 20));
    QCOMPARE(ruler.cursorPos().x(), 130);
    QVERIFY(!tickAt(ruler.grab().toImage(), 120, 2, 10));
    const QImage tracked = ruler.grab().toImage();
    QVERIFY(std::min(darkest(tracked, 129, 2, 10), darkest(tracked, 130, 2, 10)) < 240);

    ruler.setMouseTrack(false);
    const QImage untracked = ruler.grab().toImage();
    QCOMPARE(std::min(darkest(untracked, 129, 2, 10), darkest(untracked, 130, 2, 10)), 255);
}

QTEST_MAIN(TestGraphicsRuler)
#include "tst_graphicsruler.moc"
