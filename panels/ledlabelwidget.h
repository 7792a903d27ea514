#ifndef LEDLABELWIDGET_H
#define LEDLABELWIDGET_H

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QString>

#include "panels/lediconmanager.h"

/// One LED, lit in its colour or unlit (gray), with an optional number or label drawn on it.
/// A panel may set the same values on every scan: only a real change redraws.
class LEDLabelWidget : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(LEDIconManager::LedColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(
        bool numberVisible READ numberVisible WRITE setNumberVisible NOTIFY numberVisibleChanged)
    Q_PROPERTY(QColor numberColor READ numberColor WRITE setNumberColor NOTIFY numberColorChanged)
    Q_PROPERTY(bool activated READ activated WRITE setActivated NOTIFY activatedChanged)

public:
    /// Sized to the LED; nothing is drawn until a drawn value changes.
    explicit LEDLabelWidget(QWidget* parent = nullptr);

    LEDIconManager::LedColor color() const { return m_color; }
    int number() const { return m_number; }
    /// The text drawn on the LED; the label's own text stays empty.
    QString ledText() const { return m_text; }
    bool numberVisible() const { return m_numberVisible; }
    QColor numberColor() const { return m_numberColor; }
    bool activated() const { return m_activated; }

    void setColor(LEDIconManager::LedColor color);
    /// Stores the number and draws it as the LED's text.
    void setNumber(int number);
    /// Hides the label's own text: the LED draws this one into its picture.
    void setText(const QString& text);
    void setNumberVisible(bool visible);
    void setNumberColor(const QColor& color);
    void setActivated(bool activated);

    /// Draws the picture for the values set; a LED not shown yet draws it when first shown or
    /// painted.
    void updatePixmap();

public slots:
    void activate() { setActivated(true); }
    void deactivate() { setActivated(false); }

signals:
    void colorChanged(LEDIconManager::LedColor color);
    void numberChanged(int number);
    void textChanged(const QString& text);
    void numberVisibleChanged(bool numberVisible);
    void numberColorChanged(const QColor& numberColor);
    void activatedChanged(bool activated);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawPicture();

    LEDIconManager::LedColor m_color = LEDIconManager::Gray;
    QColor m_numberColor = Qt::black;
    int m_number = 0;
    QString m_text;
    bool m_numberVisible = false;
    bool m_activated = false;
    QPointer<LEDIconManager> m_iconManager;
    bool m_shownOnce = false;
    // A value changed before the first show: the picture is drawn then.
    bool m_pictureDue = false;
};

#endif
