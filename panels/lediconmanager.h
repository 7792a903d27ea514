#ifndef LEDICONMANAGER_H
#define LEDICONMANAGER_H

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

/// The six LED pictures, and copies of them with a number or label painted on.
class LEDIconManager : public QObject
{
    Q_OBJECT

public:
    /// Indexes the pictures; the values are stable because panels store and compare them. The
    /// fixed type keeps any number that reaches it through the meta-object system a valid value,
    /// one that merely has no picture.
    enum LedColor : int
    {
        Blue = 0,
        Green = 1,
        Orange = 2,
        Red = 3,
        Yellow = 4,
        /// The unlit LED.
        Gray = 5
    };
    Q_ENUM(LedColor)

    explicit LEDIconManager(QObject* parent = nullptr);

    /// A copy of the picture; null for a value outside the enumeration.
    QPixmap pixmap(LedColor color) const;
    /// The size all six pictures share, known without reading one: the first picture that Qt
    /// reads, even its header alone, loads every image format plugin.
    static QSize pictureSize() { return QSize(32, 32); }
    /// A copy of the picture with `text` centred on it in `pointSize`-point "Arial".
    QPixmap pixmap(LedColor color, const QString& text, int pointSize,
                   const QColor& textColor) const;

private:
    /// Each picture is decoded when it is first asked for: most panels show one or two colours.
    mutable QHash<LedColor, QPixmap> m_pixmaps;
};

#endif
