#ifndef AREATABLEVIEWSTYLE_H
#define AREATABLEVIEWSTYLE_H

#include <QProxyStyle>

class QWidget;

/// The style of the area tables: the drop indicator between two rows spans the whole view, so
/// that it reads as "between these areas" whichever cell the mouse is over.
class AreaTableViewStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// Like every proxy style it takes `style` over (and deletes it); never pass the
    /// application's style. Null: a fresh instance of the default style.
    explicit AreaTableViewStyle(QStyle* style = nullptr);

    /// Gives `widget` a proxy over a fresh instance of its current style, owned by the widget.
    static AreaTableViewStyle* install(QWidget* widget);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

#endif
