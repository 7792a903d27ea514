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
