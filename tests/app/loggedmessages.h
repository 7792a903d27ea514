#ifndef LOGGEDMESSAGES_H
#define LOGGEDMESSAGES_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

/// Collects every log message while it lives, so that a test can see how often a line was
/// written and what it said; the handler before it is restored afterwards.
class LoggedMessages
{
public:
    LoggedMessages();
    ~LoggedMessages();

    LoggedMessages(const LoggedMessages&) = delete;
    LoggedMessages& operator=(const LoggedMessages&) = delete;

    /// The messages of `type`, in the order they came.
    QStringList messages(QtMsgType type) const;
    /// How many messages of `type` contain `text`.
    int count(QtMsgType type, const QString& text) const;

private:
    QtMessageHandler m_previous;
};

#endif
