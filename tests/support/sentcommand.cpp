#include "support/sentcommand.h"

#include <QSignalSpy>

#include "support/threadsignalspy.h"

QByteArray sentCommand(const QByteArray& frame)
{
    // "#" in front; four checksum characters and the line feed behind.
    return frame.mid(1, frame.size() - 6);
}

QByteArray sentCommand(const QSignalSpy& frames, int index)
{
    return sentCommand(frames.at(index).at(0).toByteArray());
}

QList<QByteArray> sentCommands(const QSignalSpy& frames)
{
    QList<QByteArray> commands;
    for (int i = 0; i < frames.count(); ++i) {
        commands.append(sentCommand(frames, i));
    }
    return commands;
}

QList<QByteArray> sentCommands(const ThreadSignalSpy& frames)
{
    QList<QByteArray> commands;
    for (const QVariantList& frame : frames) {
        commands.append(sentCommand(frame.at(0).toByteArray()));
    }
    return commands;
}
