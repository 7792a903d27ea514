#ifndef IOMONITORROWS_H
#define IOMONITORROWS_H

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QStringList>
#include <QVector>

#include "panels/inputoutputwidget.h"
#include "panels/ledlabelwidget.h"

/// The LED rows of an I/O monitor as a user sees them, from the left.
namespace IoMonitorRows {

inline QVector<LEDLabelWidget*> leds(const InputOutputWidget& monitor, const char* group)
{
    QVector<LEDLabelWidget*> row;
    const QLayout* layout = monitor.findChild<QWidget*>(QLatin1String(group))->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* led = qobject_cast<LEDLabelWidget*>(layout->itemAt(i)->widget())) {
            row.append(led);
        }
    }
    return row;
}

inline QVector<LEDLabelWidget*> inputs(const InputOutputWidget& monitor)
{
    return leds(monitor, "inputLEDGroup");
}

inline QVector<LEDLabelWidget*> outputs(const InputOutputWidget& monitor)
{
    return leds(monitor, "outputLEDGroup");
}

inline QVector<QGroupBox*> auxiliaryBoxes(const InputOutputWidget& monitor)
{
    QVector<QGroupBox*> boxes;
    const auto* layout =
        monitor.findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_auxiliary"));
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* box = qobject_cast<QGroupBox*>(layout->itemAt(i)->widget())) {
            boxes.append(box);
        }
    }
    return boxes;
}

inline QVector<LEDLabelWidget*> auxiliaries(const InputOutputWidget& monitor)
{
    QVector<LEDLabelWidget*> row;
    for (QGroupBox* box : auxiliaryBoxes(monitor)) {
        row.append(box->findChild<LEDLabelWidget*>());
    }
    return row;
}

/// "1" for a lit LED, "0" for an unlit one.
inline QString lit(const QVector<LEDLabelWidget*>& row)
{
    QString pattern;
    for (const LEDLabelWidget* led : row) {
        pattern += led->activated() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return pattern;
}

inline QStringList texts(const QVector<LEDLabelWidget*>& row)
{
    QStringList result;
    for (const LEDLabelWidget* led : row) {
        result.append(led->ledText());
    }
    return result;
}

/// One letter per LED colour: B(lue), G(reen), O(range), R(ed), Y(ellow), - (gray).
inline QString colors(const QVector<LEDLabelWidget*>& row)
{
    static const char kLetters[] = "BGORY-";
    QString result;
    for (const LEDLabelWidget* led : row) {
        const int color = led->color();
        result += QLatin1Char(color >= 0 && color < 6 ? kLetters[color] : '?');
    }
    return result;
}

}  // namespace IoMonitorRows

#endif
