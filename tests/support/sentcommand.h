#ifndef SENTCOMMAND_H
#define SENTCOMMAND_H

#include <QByteArray>
#include <QList>

class QSignalSpy;
class ThreadSignalSpy;

/// The command and data of a frame a link sent: without "#", checksum and line feed, which are
/// the link's business.
QByteArray sentCommand(const QByteArray& frame);
/// The same for the frame of the `index`th emission of a spy on a frame-sent signal.
QByteArray sentCommand(const QSignalSpy& frames, int index);
/// Every frame of the spy, in order.
QList<QByteArray> sentCommands(const QSignalSpy& frames);
/// The same for a spy on a link that another thread writes too.
QList<QByteArray> sentCommands(const ThreadSignalSpy& frames);

#endif
