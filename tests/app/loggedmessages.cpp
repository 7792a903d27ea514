#include "loggedmessages.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QVector>

namespace {

QMutex mutex;
QVector<QPair<QtMsgType, QString>> collected;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&mutex);
    collected.append(qMakePair(type, message));
}

}  // namespace

LoggedMessages::LoggedMessages()
{
    QMutexLocker lock(&mutex);
    collected.clear();
    m_previous = qInstallMessageHandler(collect);
}

LoggedMessages::~LoggedMessages()
{
    qInstallMessageHandler(m_previous);
    QMutexLocker lock(&mutex);
    collected.clear();
}

QStringList LoggedMessages::messages(QtMsgType type) const
{
    QMutexLocker lock(&mutex);
    QStringList result;
    for (const auto& message : qAsConst(collected)) {
        if (message.first == type) {
            result.append(message.second);
        }
    }
    return result;
}

int LoggedMessages::count(QtMsgType type, const QString& text) const
{
    int found = 0;
    const QStringList all = messages(type);
    for (const QString& message : all) {
        if (message.contains(text)) {
            ++found;
        }
    }
    return found;
}
