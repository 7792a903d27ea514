#include "framework/shownanimation.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QStyle>

ShownAnimation::ShownAnimation(QLabel* label, const QString& path)
    : QObject(label)
    , m_label(label)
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
    } else if (event->type() == QEvent::Paint && watched == m_label && paintScaledFrame()) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool ShownAnimation::paintScaledFrame()
{
    // Only the case the label's own painting comes down to a scaled frame and nothing else:
    // no frame, the movie its own, every frame cached so that a frame number stays that frame.
    const int frame = m_movie->currentFrameNumber();
    if (!m_label->hasScaledContents() || m_label->movie() != m_movie ||
        m_label->frameShape() != QFrame::NoFrame || m_movie->cacheMode() != QMovie::CacheAll ||
        frame < 0 || m_movie->currentPixmap().isNull()) {
        return false;
    }
    const int margin = m_label->margin();
    const QRect contents = m_label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (contents.size() != m_scaledSize) {
        m_scaled.clear();
        m_scaledSize = contents.size();
    }
    if (m_scaled.size() <= frame) {
        m_scaled.resize(frame + 1);
    }
    QPixmap& scaled = m_scaled[frame];
    if (scaled.isNull()) {
        // As the label scales a movie's frame for each paint.
        scaled = m_movie->currentPixmap().scaled(contents.size());
    }
    QPainter painter(m_label);
    const int align =
        QStyle::visualAlignment(m_label->layoutDirection(), QFlag(m_label->alignment()));
    m_label->style()->drawItemPixmap(&painter, contents, align, scaled);
    return true;
}
