#include "panels/ledlabelwidget.h"

#include <QEvent>

#include "panels/ledtext.h"

LEDLabelWidget::LEDLabelWidget(QWidget* parent)
    : QLabel(parent)
    , m_iconManager(new LEDIconManager(this))
{
    setFixedSize(LEDIconManager::pictureSize());
}

void LEDLabelWidget::setColor(LEDIconManager::LedColor color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    updatePixmap();
    emit colorChanged(m_color);
}

void LEDLabelWidget::setNumber(int number)
{
    if (number == m_number) {
        return;
    }
    m_number = number;
    setText(QString::number(number));
    emit numberChanged(m_number);
}

void LEDLabelWidget::setText(const QString& text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    updatePixmap();
    emit textChanged(m_text);
}

void LEDLabelWidget::setNumberVisible(bool visible)
{
    if (visible == m_numberVisible) {
        return;
    }
    m_numberVisible = visible;
    updatePixmap();
    emit numberVisibleChanged(m_numberVisible);
}

void LEDLabelWidget::setNumberColor(const QColor& color)
{
    if (color == m_numberColor) {
        return;
    }
    m_numberColor = color;
    updatePixmap();
    emit numberColorChanged(m_numberColor);
}

void LEDLabelWidget::setActivated(bool activated)
{
    if (activated == m_activated) {
        return;
    }
    m_activated = activated;
    updatePixmap();
    emit activatedChanged(m_activated);
}

// A LED never shown keeps its picture for its first show or painting: panels build their LEDs
// with the window, most in docks the first window does not show, and the first picture read
// loads every image format plugin.
void LEDLabelWidget::updatePixmap()
{
    if (!m_shownOnce) {
        m_pictureDue = true;
        return;
    }
    drawPicture();
}

void LEDLabelWidget::drawPicture()
{
    m_pictureDue = false;
    if (!m_iconManager) {
        return;
    }
    const LEDIconManager::LedColor shown = m_activated ? m_color : LEDIconManager::Gray;
    setPixmap(ledPicture(*m_iconManager, shown, m_text, m_numberVisible, m_numberColor));
}

bool LEDLabelWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        if (m_pictureDue) {
            drawPicture();
        }
    }
    return QLabel::event(event);
}

// A panel never shown may still be painted, into a picture of it.
void LEDLabelWidget::paintEvent(QPaintEvent* event)
{
    if (m_pictureDue) {
        drawPicture();
    }
    QLabel::paintEvent(event);
}
