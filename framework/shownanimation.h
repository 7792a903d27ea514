#ifndef SHOWNANIMATION_H
#define SHOWNANIMATION_H

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QVector>

class QLabel;
class QMovie;

/// Runs a label's animation only while the label is shown, its frames decoded once: a hidden
/// status indicator must not decode pictures for nobody, and a shown one runs for as long as
/// the measurement does. A label that scales its contents gets each frame scaled once, as the
/// label would scale it for every paint.
class ShownAnimation : public QObject
{
    Q_OBJECT

public:
    /// Gives `label` the animation of the picture file `path`; both stay the label's.
    ShownAnimation(QLabel* label, const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Paints the current frame scaled as the label does; false where the label paints itself.
    bool paintScaledFrame();

    QLabel* m_label;
    QMovie* m_movie;
    // The frames scaled to `m_scaledSize`, by frame number; null where not scaled yet.
    QVector<QPixmap> m_scaled;
    QSize m_scaledSize;
};

#endif
