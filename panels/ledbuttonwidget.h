#ifndef LEDBUTTONWIDGET_H
#define LEDBUTTONWIDGET_H

#include <QColor>
#include <QPointer>
#include <QString>
#include <QToolButton>

#include "panels/lediconmanager.h"

/// A checkable LED: gray while unchecked, its colour while checked, with an optional number or
/// label drawn on it in both states.
class LEDButtonWidget : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(LEDIconManager::LedColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(
        bool numberVisible READ numberVisible WRITE setNumberVisible NOTIFY numberVisibleChanged)
    Q_PROPERTY(QColor numberColor READ numberColor WRITE setNumberColor NOTIFY numberColorChanged)

public:
    /// Checkable, showing the gray LED.
    explicit LEDButtonWidget(QWidget* parent = nullptr);

    LEDIconManager::LedColor color() const { return m_color; }
    int number() const { return m_number; }
    /// The text drawn on the LED; the button's own text stays empty.
    QString ledText() const { return m_text; }
    bool numberVisible() const { return m_numberVisible; }
    QColor numberColor() const { return m_numberColor; }

    void setColor(LEDIconManager::LedColor color);
    /// Stores the number and draws it as the LED's text.
    void setNumber(int number);
    /// Hides the button's own text: the LED draws this one into its icon.
    void setText(const QString& text);
    void setNumberVisible(bool visible);
    void setNumberColor(const QColor& color);

    void updateIcon();

signals:
    void colorChanged(LEDIconManager::LedColor color);
    void numberChanged(int number);
    void textChanged(const QString& text);
    void numberVisibleChanged(bool numberVisible);
    void numberColorChanged(const QColor& numberColor);

private:
    LEDIconManager::LedColor m_color = LEDIconManager::Red;
    QColor m_numberColor = Qt::black;
    int m_number = 0;
    QString m_text;
    bool m_numberVisible = false;
    QPointer<LEDIconManager> m_iconManager;
};

#endif
