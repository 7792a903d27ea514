#include "framework/areatableviewstyle.h"

#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

AreaTableViewStyle::AreaTableViewStyle(QStyle* style)
    : QProxyStyle(style)
{}

AreaTableViewStyle* AreaTableViewStyle::install(QWidget* widget)
{
    // A proxy adopts its base style and makes itself that style's proxy: built over the shared
    // application style it would restyle every widget and delete that style with the view.
    QStyle* base = widget ? QStyleFactory::create(widget->style()->objectName()) : nullptr;
    auto* style = new AreaTableViewStyle(base);
    if (widget) {
        style->setParent(widget);
        widget->setStyle(style);
    }
    return style;
}

void AreaTableViewStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const
{
    if (element != PE_IndicatorItemViewItemDrop || !option || option->rect.isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOption wide(*option);
    wide.rect.setLeft(0);
    if (widget) {
        wide.rect.setWidth(widget->width());
    }
    QProxyStyle::drawPrimitive(element, &wide, painter, widget);
}
