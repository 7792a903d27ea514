#ifndef COLORSETTINGSWIDGET_H
#define COLORSETTINGSWIDGET_H

#include <QColor>
#include <QWidget>

class UserDialogs;

namespace Ui {
class ColorSettingsWidget;
}

/// The "Canvas Settings" popup of the live plot: the areas' transparency and the line and fill
/// colours of the distance and level series. Its plot style section stays hidden: the
/// application settings switch those options.
class ColorSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ColorSettingsWidget(QWidget* parent = nullptr);
    ~ColorSettingsWidget() override;

    QColor rangeLineColor() const;
    QColor rangeFillColor() const;
    QColor levelLineColor() const;
    QColor levelFillColor() const;
    /// The transparency in percent shown by the spin box.
    int areaOpacity() const;

    /// Where the colour buttons ask their question; the desktop's own dialog until set.
    void setDialogs(UserDialogs* dialogs);

public slots:
    /// The setters show a colour without reporting it.
    void setRangeLineColor(QColor color);
    void setRangeFillColor(QColor color);
    void setLevelLineColor(QColor color);
    void setLevelFillColor(QColor color);
    /// Reported through `areaOpacityChanged` only when the spin box's value changes; the spin
    /// box keeps it within 0 to 100.
    void setAreaOpacity(int value);

signals:
    void rangeLineColorChanged(QColor color);
    void rangeFillColorChanged(QColor color);
    void levelLineColorChanged(QColor color);
    void levelFillColorChanged(QColor color);
    void areaOpacityChanged(int value);
    void plotPolygonSelected(bool state);
    void plotErrorAsZero(bool state);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    Ui::ColorSettingsWidget* m_form = nullptr;
};

#endif
