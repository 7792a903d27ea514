#include "framework/shownanimation.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>

ShownAnimation::ShownAnimation(QLabel* label, const QString& path)
    : QObject(label)
    , m_movie(new QMovie(path, QByteArray(), label))
{
    m_movie->setCacheMode(QMovie::CacheAll);
    label->setMovie(m_movie);
    label->installEventFilter(this);
    if (label->isVisible()) {
        m_movie->start();
    }
}

bool ShownAnimation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        m_movie->start();
    } else if (event->type() == QEvent::Hide) {
        m_movie->stop();
    }
    return QObject::eventFilter(watched, event);
}
