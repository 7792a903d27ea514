#ifndef EMULATORPROCESS_H
#define EMULATORPROCESS_H

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include "support/parentboundprocess.h"

/// Runs the sensor emulator for a test: on a free TCP port of 127.0.0.1 or on a fresh
/// pseudo-terminal, with its fault channel at hand.
class EmulatorProcess
{
public:
    enum Link
    {
        Tcp,
        Pty
    };

    EmulatorProcess() = default;
    ~EmulatorProcess();

    /// The emulator program the build put in SKARNEL_EMULATOR; empty when it is not set.
    static QString program();

    /// Starts the emulator with `model` ("full", "plain" or a file) and further arguments;
    /// false (with `errorString`) when it does not come up within a few seconds.
    bool start(Link link, const QString& model = QStringLiteral("full"),
               const QStringList& arguments = QStringList());
    void stop();

    quint16 port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    /// The pseudo-terminal's slave device path.
    QByteArray ptyPath() const { return m_ptyPath; }
    QString errorString() const { return m_error; }

    /// Sends one control line ("crc 2", "silent on", "status GR 21", "drop IN", ...) and
    /// waits for the emulator to confirm it; false when it refuses or does not answer.
    bool control(const QByteArray& line);
    /// The requests the emulator received since the previous call (or since it started), each
    /// as command and data without the frame's "#" and checksum, in the order they came; false
    /// when the emulator does not answer.
    bool requests(QList<QByteArray>* requests);
    /// The bytes of replies waiting for the client; false when the emulator does not answer.
    bool queuedBytes(qint64* bytes);
    /// What the sensor simulates, as the 9 characters of the last simulation command it took
    /// ("000000000": nothing); false when the emulator does not answer.
    bool simulation(QByteArray* text);
    /// The text the sensor holds for a parameter, as it answers a read of it; false when the
    /// emulator does not know the key or does not answer.
    bool parameter(const QByteArray& key, QByteArray* text);
    /// The packet the sensor holds for region `region` of area `area`, as it answers a read of
    /// it; false outside the model or when the emulator does not answer.
    bool regionPacket(int area, int region, QByteArray* packet);
    /// Everything the sensor keeps, one entry each ("region 031 ...", "parameter key=value",
    /// "map ...", "state ...", "simulation ..."); false when the emulator does not answer.
    bool dump(QList<QByteArray>* entries);

private:
    QByteArray readLine(int timeout);
    /// The next answer that starts with `prefix` (or is an error); stale answers are skipped.
    QByteArray readAnswer(const QByteArray& prefix);

    /// Removes the link to the pseudo-terminal that the emulator made, if it is still the one
    /// it made: a killed emulator cannot.
    void removeLink();

    ParentBoundProcess m_process;
    quint16 m_port = 0;
    QByteArray m_ptyPath;
    /// The `--link` path the emulator was given, and the link's inode once it was there.
    QByteArray m_linkPath;
    ino_t m_linkInode = 0;
    QString m_error;
};

#endif
