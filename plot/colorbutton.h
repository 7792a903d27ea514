#ifndef COLORBUTTON_H
#define COLORBUTTON_H

#include <QColor>
#include <QImage>
#include <QPushButton>

#include "framework/widgetuserdialogs.h"

/// A push button showing a colour as a small swatch; a click asks the user for a new colour
/// (alpha included) and reports it.
class ColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorButton(QWidget* parent = nullptr);

    /// Shows the colour; reports nothing, so that colours loaded from elsewhere are not taken
    /// for the user's choice.
    void setColor(QColor color);
    QColor color() const { return m_color; }

    /// Where the colour question goes; the desktop's own dialog until set. Not owned.
    void setDialogs(UserDialogs* dialogs) { m_dialogs = dialogs; }

    /// The swatch of a colour: 16 x 12 pixels of the colour, alpha included, inside a
    /// one-pixel transparent frame.
    static QImage swatch(const QColor& color);

signals:
    void changed();
    void colorChanged(QColor color);

protected slots:
    void clickedSLOT();

private:
    UserDialogs* dialogs() const { return m_dialogs ? m_dialogs : &m_desktopDialogs; }

    QColor m_color = QColor(255, 255, 255);
    UserDialogs* m_dialogs = nullptr;
    mutable WidgetUserDialogs m_desktopDialogs;
};

#endif
