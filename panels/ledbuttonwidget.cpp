#include "panels/ledbuttonwidget.h"

#include <QIcon>
#include <QIconEngine>
#include <memory>

#include "panels/ledtext.h"

namespace {

/// The LED's two pictures, painted when the icon is first drawn or measured. A panel builds its
/// LEDs while the window is built, most of them in docks that the first window does not show,
/// and each change of colour or text would paint both pictures again.
class LedIconEngine : public QIconEngine
{
public:
    struct Look
    {
        LEDIconManager::LedColor color;
        QString text;
        bool textVisible;
        QColor textColor;
    };

    LedIconEngine(const LEDIconManager* manager, const Look& look)
        : m_manager(manager)
        , m_look(look)
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painted().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return painted().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return painted().pixmap(size, mode, state);
    }

    QString key() const override { return QStringLiteral("LedIconEngine"); }

    QIconEngine* clone() const override { return new LedIconEngine(*this); }

    void virtual_hook(int id, void* data) override
    {
        switch (id) {
            case QIconEngine::AvailableSizesHook: {
                auto* arg = static_cast<QIconEngine::AvailableSizesArgument*>(data);
                arg->sizes = painted().availableSizes(arg->mode, arg->state);
                return;
            }
            case QIconEngine::IsNullHook:
                // The unlit picture is always there: an icon not painted yet is not null.
                *static_cast<bool*>(data) = m_painted && m_icon.isNull();
                return;
            default:
                QIconEngine::virtual_hook(id, data);
        }
    }

private:
    const QIcon& painted()
    {
        if (!m_painted) {
            m_painted = true;
            // The icon may outlive its button, and the button's manager with it: the pictures
            // are the same from a manager of its own.
            std::unique_ptr<LEDIconManager> own;
            const LEDIconManager* manager = m_manager;
            if (!manager) {
                own = std::make_unique<LEDIconManager>();
                manager = own.get();
            }
            const Look& look = m_look;
            m_icon.addPixmap(ledPicture(*manager, LEDIconManager::Gray, look.text, look.textVisible,
                                        look.textColor),
                             QIcon::Normal, QIcon::Off);
            m_icon.addPixmap(
                ledPicture(*manager, look.color, look.text, look.textVisible, look.textColor),
                QIcon::Normal, QIcon::On);
        }
        return m_icon;
    }

    QPointer<const LEDIconManager> m_manager;
    Look m_look;
    bool m_painted = false;
    QIcon m_icon;
};

}  // namespace

LEDButtonWidget::LEDButtonWidget(QWidget* parent)
    : QToolButton(parent)
    , m_iconManager(new LEDIconManager(this))
{
    setIconSize(LEDIconManager::pictureSize());
    setCheckable(true);
    updateIcon();
}

void LEDButtonWidget::setColor(LEDIconManager::LedColor color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    updateIcon();
    emit colorChanged(m_color);
}

void LEDButtonWidget::setNumber(int number)
{
    if (number == m_number) {
        return;
    }
    m_number = number;
    setText(QString::number(number));
    emit numberChanged(m_number);
}

void LEDButtonWidget::setText(const QString& text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    updateIcon();
    emit textChanged(m_text);
}

void LEDButtonWidget::setNumberVisible(bool visible)
{
    if (visible == m_numberVisible) {
        return;
    }
    m_numberVisible = visible;
    updateIcon();
    emit numberVisibleChanged(m_numberVisible);
}

void LEDButtonWidget::setNumberColor(const QColor& color)
{
    if (color == m_numberColor) {
        return;
    }
    m_numberColor = color;
    updateIcon();
    emit numberColorChanged(m_numberColor);
}

void LEDButtonWidget::updateIcon()
{
    if (!m_iconManager) {
        return;
    }
    setIcon(
        QIcon(new LedIconEngine(m_iconManager, {m_color, m_text, m_numberVisible, m_numberColor})));
}
