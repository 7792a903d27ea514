#ifndef SHOWNANIMATION_H
#define SHOWNANIMATION_H

#include <QObject>

class QLabel;
class QMovie;

/// Runs a label's animation only while the label is shown, its frames decoded once: a hidden
/// status indicator must not decode pictures for nobody, and a shown one runs for as long as
/// the measurement does.
class ShownAnimation : public QObject
{
    Q_OBJECT

public:
    /// Gives `label` the animation of the picture file `path`; both stay the label's.
    ShownAnimation(QLabel* label, const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMovie* m_movie;
};

#endif
