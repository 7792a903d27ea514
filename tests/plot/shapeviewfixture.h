#ifndef SHAPEVIEWFIXTURE_H
#define SHAPEVIEWFIXTURE_H

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest>

/// A shown view on a scene centred on the origin, `scale` pixels per scene unit, for driving
/// graphics items with the mouse and keys as a user would.
struct ShapeView
{
    explicit ShapeView(double scale, const QRectF& sceneRect = QRectF(-1000, -1000, 2000, 2000))
    {
        scene.setSceneRect(sceneRect);
        view.setScene(&scene);
        view.resize(400, 400);
        view.scale(scale, scale);
        view.centerOn(0, 0);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    /// A mouse event at a scene point, delivered to the viewport.
    void mouse(QEvent::Type type, QPointF scenePoint, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        const QPoint pos = view.mapFromScene(scenePoint);
        QWidget* viewport = view.viewport();
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }

    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
    }

    void moveHeld(QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton) const
    {
        mouse(QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
    }

    void release(QPointF at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }

    /// A left-button drag in two moves.
    void drag(QPointF from, QPointF to) const
    {
        press(from);
        moveHeld((from + to) / 2);
        moveHeld(to);
        release(to);
    }

    /// The scene as drawn into an image, `pixelsPerUnit` pixels per scene unit.
    QImage render(const QRectF& source, double pixelsPerUnit)
    {
        QImage image((source.size() * pixelsPerUnit).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(image.rect()), source);
        return image;
    }

    QGraphicsScene scene;
    QGraphicsView view;
};

#endif
