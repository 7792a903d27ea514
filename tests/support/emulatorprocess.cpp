#include "support/emulatorprocess.h"

#include <QDeadlineTimer>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Give-ups, not measures: a sanitized emulator among a loaded machine's processes may take
// seconds to come up or to answer a control line.
constexpr int kStartTimeout = 60000;
constexpr int kControlTimeout = 60000;

}  // namespace

EmulatorProcess::~EmulatorProcess()
{
    stop();
}

QString EmulatorProcess::program()
{
    return qEnvironmentVariable("SKARNEL_EMULATOR");
}

bool EmulatorProcess::start(Link link, const QString& model, const QStringList& arguments)
{
    stop();
    if (program().isEmpty()) {
        m_error = QStringLiteral("SKARNEL_EMULATOR is not set");
        return false;
    }
    QStringList all{QStringLiteral("--model"), model};
    if (link == Pty) {
        all << QStringLiteral("--pty");
    } else {
        all << QStringLiteral("--port") << QStringLiteral("0");
    }
    all << arguments;
    const int linkAt = arguments.indexOf(QStringLiteral("--link"));
    m_linkPath = linkAt >= 0 ? QFile::encodeName(arguments.value(linkAt + 1)) : QByteArray();
    m_linkInode = 0;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program(), all);
    if (!m_process.waitForStarted(kStartTimeout)) {
        m_error = m_process.errorString();
        return false;
    }
    QDeadlineTimer deadline(kStartTimeout);
    while (!deadline.hasExpired()) {
        const QByteArray line = readLine(int(deadline.remainingTime()));
        if (line.isEmpty()) {
            break;
        }
        if (line.startsWith("tcp ")) {
            m_port = quint16(line.split(' ').value(2).toUInt());
        } else if (line.startsWith("pty ")) {
            m_ptyPath = line.mid(4);
        } else if (line == "ready") {
            struct stat status;
            if (!m_linkPath.isEmpty() && lstat(m_linkPath.constData(), &status) == 0) {
                m_linkInode = status.st_ino;
            }
            return true;
        }
    }
    m_error = QStringLiteral("the emulator did not come up");
    stop();
    return false;
}

void EmulatorProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kControlTimeout);
    }
    removeLink();
}

void EmulatorProcess::removeLink()
{
    // A killed emulator leaves its link behind, pointing at a terminal number the system soon
    // gives to another test's emulator: a window still retrying through the link then opened
    // that terminal and locked the other test out of its own sensor.
    struct stat status;
    if (m_linkInode != 0 && lstat(m_linkPath.constData(), &status) == 0 &&
        S_ISLNK(status.st_mode) && status.st_ino == m_linkInode) {
        unlink(m_linkPath.constData());
    }
    m_linkInode = 0;
}

bool EmulatorProcess::requests(QList<QByteArray>* requests)
{
    requests->clear();
    if (m_process.state() != QProcess::Running) {
        m_error = QStringLiteral("the emulator is not running");
        return false;
    }
    m_process.write("requests\n");
    const QByteArray answer = readAnswer("ok requests");
    QList<QByteArray> fields = answer.split('\t');
    if (fields.value(0) != "ok requests") {
        m_error = QString::fromLatin1(answer.isEmpty() ? QByteArray("no answer") : answer);
        return false;
    }
    fields.removeFirst();
    *requests = fields;
    return true;
}

bool EmulatorProcess::queuedBytes(qint64* bytes)
{
    *bytes = -1;
    if (m_process.state() != QProcess::Running) {
        m_error = QStringLiteral("the emulator is not running");
        return false;
    }
    m_process.write("queued\n");
    const QByteArray answer = readAnswer("ok queued ");
    const QByteArray prefix = "ok queued ";
    bool ok = false;
    const qint64 value = answer.startsWith(prefix) ? answer.mid(prefix.size()).toLongLong(&ok) : 0;
    if (!ok) {
        m_error = QString::fromLatin1(answer.isEmpty() ? QByteArray("no answer") : answer);
        return false;
    }
    *bytes = value;
    return true;
}

bool EmulatorProcess::simulation(QByteArray* text)
{
    text->clear();
    if (m_process.state() != QProcess::Running) {
        m_error = QStringLiteral("the emulator is not running");
        return false;
    }
    m_process.write("simulation\n");
    const QByteArray prefix = "ok simulation ";
    const QByteArray answer = readAnswer(prefix);
    if (!answer.startsWith(prefix)) {
        m_error = QString::fromLatin1(answer.isEmpty() ? QByteArray("no answer") : answer);
        return false;
    }
    *text = answer.mid(prefix.size());
    return true;
}

bool EmulatorProcess::dump(QList<QByteArray>* entries)
{
    entries->clear();
    if (m_process.state() != QProcess::Running) {
        m_error = QStringLiteral("the emulator is not running");
        return false;
    }
    m_process.write("dump\n");
    const QByteArray answer = readAnswer("ok dump");
    QList<QByteArray> fields = answer.split('\t');
    if (fields.value(0) != "ok dump") {
        m_error = QString::fromLatin1(answer.isEmpty() ? QByteArray("no answer") : answer);
        return false;
    }
    fields.removeFirst();
    *entries = fields;
    return true;
}

bool EmulatorProcess::parameter(const QByteArray& key, QByteArray* text)
{
    text->clear();
    if (m_process.state() != QProcess::Running) {
        m_error = QStringLiteral("the emulator is not running");
        return false;
    }
    m_process.write("parameter " + key + '\n');
    const QByteArray prefix = "ok parameter " + key + '=';
    const QByteArray answer = readAnswer(prefix);
    if (!answer.startsWith(prefix)) {
        m_error = QString::fromLatin1(answer.isEmpty() ? QByteArray("no answer") : answer);
        return false;
    }
    *text = answer.mid(prefix.size());
    return true;
}

bool EmulatorProcess::regionPacket(int area, int region, QByteArray* packet)
{
    packet->clear();
    if (m_process.state() != QProcess::Running) {
        m_error = QStringLiteral("the emulator is not running");
        return false;
    }
    const QByteArray address = QByteArray::number(area) + ' ' + QByteArray::number(region);
    m_process.write("region " + address + '\n');
    const QByteArray prefix = "ok region " + address + ' ';
    const QByteArray answer = readAnswer(prefix);
    if (!answer.startsWith(prefix)) {
        m_error = QString::fromLatin1(answer.isEmpty() ? QByteArray("no answer") : answer);
        return false;
    }
    *packet = answer.mid(prefix.size());
    return true;
}

QByteArray EmulatorProcess::readLine(int timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running ||
            !m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (!m_process.canReadLine()) {
                return QByteArray();
            }
        }
    }
    return m_process.readLine().trimmed();
}

QByteArray EmulatorProcess::readAnswer(const QByteArray& prefix)
{
    // An answer that came after its asker gave up on a loaded machine is still in the pipe: it
    // is not the answer to this question.
    QDeadlineTimer deadline(kControlTimeout);
    QByteArray answer;
    do {
        answer = readLine(int(qMax<qint64>(1, deadline.remainingTime())));
    } while (!answer.isEmpty() && !answer.startsWith(prefix) && !answer.startsWith("error"));
    return answer;
}

bool EmulatorProcess::control(const QByteArray& line)
{
    if (m_process.state() != QProcess::Running) {
        m_error = QStringLiteral("the emulator is not running");
        return false;
    }
    m_process.write(line + '\n');
    const QByteArray answer = readLine(kControlTimeout);
    if (!answer.startsWith("ok")) {
        m_error = QString::fromLatin1(answer.isEmpty() ? QByteArray("no answer") : answer);
        return false;
    }
    return true;
}
