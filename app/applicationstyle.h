#ifndef APPLICATIONSTYLE_H
#define APPLICATIONSTYLE_H

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

/// The platform's style with the program's few changes of look: status bar items without a
/// frame, tool tips with a little room around their text.
///
/// These were rules of the application's style sheet. With any application style sheet, Qt
/// matches every widget against it each time the widget is polished or moves to another
/// parent, which cost a quarter of the start-up's processor time for two rules.
class ApplicationStyle : public QProxyStyle
{
public:
    /// Wraps a new instance of the style named `key` (as QStyleFactory knows it); an unknown
    /// name wraps the platform's default style.
    explicit ApplicationStyle(const QString& key);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    /// The title bar buttons' icons, the same for every dock: made once.
    mutable QHash<int, QIcon> m_titleBarIcons;
};

#endif  // APPLICATIONSTYLE_H
