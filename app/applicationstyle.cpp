#include "app/applicationstyle.h"

#include <QStyleFactory>

namespace {

// Pixels of room between a tool tip's frame and its text, beyond the style's own.
constexpr int kToolTipPadding = 2;

}  // namespace

ApplicationStyle::ApplicationStyle(const QString& key)
    : QProxyStyle(QStyleFactory::create(key))
{
    // Views that give themselves a proxy of their own build its base from this name, and the
    // wrapped style is what they must get.
    setObjectName(baseStyle()->objectName());
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const
{
    // The status bar's lamps and texts sit flat in it, not each in a sunken box.
    if (element == PE_FrameStatusBarItem) {
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int ApplicationStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const
{
    // Qt sets a tool tip's margin from this metric: the text gets some room inside the frame.
    if (metric == PM_ToolTipLabelFrameWidth) {
        return QProxyStyle::pixelMetric(metric, option, widget) + kToolTipPadding;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                     const QWidget* widget) const
{
    // Each dock asks for its float and close buttons' icons whenever its buttons are set up
    // (made, given its features, docked), and the style draws them anew from its pictures every
    // time: nine docks did so a few dozen times before the window first showed. They depend on
    // neither the dock nor its state.
    if (icon != SP_TitleBarNormalButton && icon != SP_TitleBarCloseButton) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    auto cached = m_titleBarIcons.constFind(icon);
    if (cached == m_titleBarIcons.cend()) {
        cached = m_titleBarIcons.insert(icon, QProxyStyle::standardIcon(icon, option, widget));
    }
    return *cached;
}
