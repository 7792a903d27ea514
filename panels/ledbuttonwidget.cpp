#include "panels/ledbuttonwidget.h"

#include <QIcon>

#include "panels/ledtext.h"

LEDButtonWidget::LEDButtonWidget(QWidget* parent)
    : QToolButton(parent)
    , m_iconManager(new LEDIconManager(this))
{
    setIconSize(m_iconManager->pixmap(LEDIconManager::Gray).size());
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
    const QPixmap on = ledPicture(*m_iconManager, m_color, m_text, m_numberVisible, m_numberColor);
    const QPixmap off =
        ledPicture(*m_iconManager, LEDIconManager::Gray, m_text, m_numberVisible, m_numberColor);
    QIcon icon;
    icon.addPixmap(off, QIcon::Normal, QIcon::Off);
    icon.addPixmap(on, QIcon::Normal, QIcon::On);
    setIcon(icon);
}
