#ifndef EVENTRECORDER_H
#define EVENTRECORDER_H

#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

/// Tells `record` of every event that reaches `target`, before the target sees it.
class EventRecorder : public QObject
{
public:
    EventRecorder(QObject* target, std::function<void(QEvent::Type)> record)
        : m_record(std::move(record))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_record(event->type());
        return false;
    }

private:
    std::function<void(QEvent::Type)> m_record;
};

#endif
