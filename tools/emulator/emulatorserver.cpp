#include "emulatorserver.h"

#include <QList>
#include <limits>

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

// Gap between the pieces of a reply written in parts, long enough for the reader to see them
// as separate reads.
constexpr qint64 kSplitGapMicros = 2000;
// The due time of a held reply: never, until it is released.
constexpr qint64 kHeldDue = std::numeric_limits<qint64>::max() / 4;
// A request longer than this without a line feed is noise; a sensor drops it.
constexpr int kMaxRequest = 1 << 20;
constexpr int kMaxNotedRequests = 100000;
// The longest control line; anything longer is refused as a whole. The longest a test writes
// is an "answer" line with a region's data, a few kilobytes.
constexpr int kMaxControlLine = 64 * 1024;
// Streamed replies wait at most this much for a client that does not read; beyond it they are
// dropped, as a sensor's full transmit buffer drops scans.
constexpr qint64 kMaxQueuedStream = 1 << 20;
// Replies to requests are never dropped: while this much waits for the client, its requests
// are left unread. A client that sends and never reads otherwise grew the emulator without end.
// Twice what streams may fill, so that a stream the client reads slowly never holds back a
// request (the stop above all).
constexpr qint64 kMaxQueuedReplies = 2 * kMaxQueuedStream;
// What a paced line delivers to the host at once: a USB serial port's packet.
constexpr int kPacketBytes = 64;
// A paced line's receive FIFO: what arrives at once after a pause. The loop wakes for input
// only once a few bytes are due, not for every byte: woken ten thousand times a second it
// fell far behind the line it paces.
constexpr qint64 kInputFifoBytes = 64;
constexpr qint64 kInputWakeBytes = 16;

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

void setNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

EmulatorServer::EmulatorServer(EmulatedSensor* sensor, FaultPlan* faults)
    : m_sensor(sensor)
    , m_faults(faults)
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    m_start = qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

EmulatorServer::~EmulatorServer()
{
    for (int fd : {m_clientFd, m_listenFd, m_ptyMaster, m_ptySlave, m_ptyWatch}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (!m_linkPath.isEmpty()) {
        unlink(m_linkPath.constData());
    }
}

qint64 EmulatorServer::now() const
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000 - m_start;
}

bool EmulatorServer::listenTcp(const QByteArray& address, quint16 port, QString* error)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (inet_pton(AF_INET, address.constData(), &local.sin_addr) != 1) {
        *error = QStringLiteral("not an IPv4 address: %1").arg(QString::fromLatin1(address));
        return false;
    }
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        listen(m_listenFd, 4) != 0) {
        *error = systemError("listen");
        return false;
    }
    socklen_t length = sizeof local;
    getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&local), &length);
    m_port = ntohs(local.sin_port);
    m_listenAddress = address;
    setNonBlocking(m_listenFd);
    return true;
}

bool EmulatorServer::openPty(const QByteArray& linkPath, QString* error)
{
    m_ptyMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_ptyMaster < 0 || grantpt(m_ptyMaster) != 0 || unlockpt(m_ptyMaster) != 0) {
        *error = systemError("pseudo-terminal");
        return false;
    }
    m_ptyPath = ptsname(m_ptyMaster);
    // Holding the slave open keeps the master readable while no client has it open, and raw
    // mode keeps the line discipline from echoing or translating before a client sets it.
    m_ptySlave = ::open(m_ptyPath.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_ptySlave < 0) {
        *error = systemError("pseudo-terminal slave");
        return false;
    }
    termios tio{};
    tcgetattr(m_ptySlave, &tio);
    cfmakeraw(&tio);
    tcsetattr(m_ptySlave, TCSANOW, &tio);
    setNonBlocking(m_ptyMaster);
    m_clientFd = m_ptyMaster;
    // The slave held open here hides a client's hang-up from the master; the opens and closes
    // of the device node tell instead. Without them sessions simply never end.
    m_ptyWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_ptyWatch >= 0 && inotify_add_watch(m_ptyWatch, m_ptyPath.constData(),
                                             IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        ::close(m_ptyWatch);
        m_ptyWatch = -1;
    }
    if (!linkPath.isEmpty()) {
        unlink(linkPath.constData());
        if (symlink(m_ptyPath.constData(), linkPath.constData()) != 0) {
            *error = systemError("link");
            return false;
        }
        m_linkPath = linkPath;
    }
    return true;
}

void EmulatorServer::acceptClient()
{
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
        return;
    }
    // One client at a time, as the sensor itself serves; a client that has gone makes room.
    char probe;
    if (m_clientFd >= 0 && recv(m_clientFd, &probe, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
        dropClient();
    }
    if (m_clientFd >= 0) {
        ::close(fd);
        return;
    }
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_clientFd = fd;
    m_input.clear();
    m_writeBlocked = false;
}

void EmulatorServer::readPtyEvents()
{
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t n = ::read(m_ptyWatch, events, sizeof events);
        if (n <= 0) {
            return;
        }
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            // A second opener that fails to lock the line comes and goes inside a session.
            if ((event->mask & IN_OPEN) && m_ptyClients++ == 0) {
                startPtySession();
            }
            if ((event->mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) && m_ptyClients > 0 &&
                --m_ptyClients == 0) {
                // The client went away: a sensor whose host is gone stops streaming to it, and
                // what it had sent that nobody read is gone with it.
                dropClient();
                tcflush(m_ptySlave, TCIFLUSH);
            }
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
}

void EmulatorServer::startPtySession()
{
    // Nothing of the last session reaches the new client: neither what waited here nor what
    // waited in the terminal. Only the terminal's input side is flushed; the new client may
    // already have written its first request.
    m_output.clear();
    m_lastDue = 0;
    m_queuedBytes = 0;
    m_input.clear();
    m_writeBlocked = false;
    tcflush(m_ptySlave, TCIFLUSH);
}

void EmulatorServer::dropClient()
{
    m_writeBlocked = false;
    m_output.clear();
    m_lastDue = 0;
    m_queuedBytes = 0;
    m_input.clear();
    m_sensor->linkClosed();
    if (m_clientFd >= 0 && m_clientFd != m_ptyMaster) {
        ::close(m_clientFd);
        m_clientFd = -1;
    }
}

void EmulatorServer::beginRestart()
{
    if (m_restartMicros <= 0 || m_listenFd < 0) {
        return;
    }
    // Not listening, the kernel refuses every connect, as a sensor whose network is not up yet.
    ::close(m_listenFd);
    m_listenFd = -1;
    m_restartEndsAt = now() + m_restartMicros;
}

void EmulatorServer::endRestart()
{
    if (m_restartEndsAt < 0) {
        return;
    }
    m_restartEndsAt = -1;
    QString error;
    if (m_listenFd < 0 && !listenTcp(m_listenAddress, m_port, &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
    }
}

void EmulatorServer::cutLink()
{
    dropClient();
    if (m_ptyMaster < 0) {
        return;
    }
    // The client's side of the terminal hangs up only once the master is gone; the slave held
    // here and the watch go with it, and the link's path now leads nowhere.
    for (int* fd : {&m_ptyWatch, &m_ptySlave, &m_ptyMaster}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
    m_clientFd = -1;
    m_ptyClients = 0;
}

qint64 EmulatorServer::byteMicros() const
{
    return m_baud > 0 ? qMax<qint64>(1, 10000000 / m_baud) : 0;
}

bool EmulatorServer::inputDue() const
{
    return m_baud <= 0 || m_inputFreeAt + kInputWakeBytes * byteMicros() <= now();
}

void EmulatorServer::readClient()
{
    char chunk[4096];
    qint64 budget = qint64(sizeof chunk);
    if (m_baud > 0) {
        // As on the way out: a request arrives no faster than the line carries it, with a
        // receive FIFO's worth at once after a pause.
        const qint64 t = now();
        m_inputFreeAt = qMax(m_inputFreeAt, t - kInputFifoBytes * byteMicros());
        budget = qMin(budget, (t - m_inputFreeAt) / byteMicros());
        if (budget < 1) {
            return;
        }
    }
    const ssize_t n = ::read(m_clientFd, chunk, size_t(budget));
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)) {
        if (m_clientFd != m_ptyMaster) {
            dropClient();
        }
        return;
    }
    if (n < 0) {
        return;
    }
    m_inputFreeAt += qint64(n) * byteMicros();
    m_input.append(chunk, int(n));
    handleRequests();
}

bool EmulatorServer::takesRequests() const
{
    return m_queuedBytes < kMaxQueuedReplies;
}

void EmulatorServer::handleRequests()
{
    int end;
    while (takesRequests() && (end = m_input.indexOf('\n')) >= 0) {
        QByteArray line = m_input.left(end);
        m_input.remove(0, end + 1);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        // Heard even when not answered: a test asks what reached the sensor.
        noteRequest(line);
        if (m_faults->silent()) {
            continue;
        }
        if (m_faults->arrive(line) == FaultPlan::Arrival::Cut) {
            cutLink();
            return;
        }
        const qint64 at = now();
        for (const SensorReply& reply : answer(line, at)) {
            queueReply(reply, isHeld(reply.command, line)
                                  ? kHeldDue
                                  : at + qint64(m_faults->lateMs(reply.command)) * 1000);
            m_sensor->timeline().noteSent(reply);
        }
        if (m_clientFd < 0) {
            return;
        }
    }
    if (m_input.size() > kMaxRequest && !m_input.contains('\n')) {
        m_input.clear();
    }
}

QVector<SensorReply> EmulatorServer::answer(const QByteArray& line, qint64 at)
{
    // A refused request never reaches the sensor: what it asked for is not done.
    if (line.startsWith('#') && line.size() >= 3) {
        const QByteArray command = EmulatedSensor::commandOf(line);
        const QByteArray status = m_faults->refusal(command, line);
        if (!status.isEmpty()) {
            return {SensorReply{command, status, QByteArray(), false}};
        }
    }
    return m_sensor->handle(line, at);
}

bool EmulatorServer::isHeld(const QByteArray& command, const QByteArray& line) const
{
    if (m_heldCommands.contains(command)) {
        return true;
    }
    // A key longer than a command holds the requests that begin with it ("CWarea_offset"): one
    // request among many of the same command.
    const QByteArray request = line.mid(1);
    for (const QByteArray& key : m_heldCommands) {
        if (key.size() > command.size() && line.startsWith('#') && request.startsWith(key)) {
            return true;
        }
    }
    return false;
}

void EmulatorServer::noteRequest(const QByteArray& line)
{
    // The frame's "#" and checksum say nothing about what was asked.
    if (!line.startsWith('#') || line.size() < 5) {
        return;
    }
    // A client that is never asked about its requests must not grow the emulator without end.
    if (m_requests.size() >= kMaxNotedRequests) {
        m_requests.removeFirst();
    }
    m_requests.append(line.mid(1, line.size() - 5));
}

void EmulatorServer::queueReply(const SensorReply& reply, qint64 at)
{
    bool close = false;
    bool cut = false;
    const QByteArray frame = m_faults->shape(reply, &close, &cut);
    // Only a reply that still drops the link after the faults shaped it is a restart's.
    const bool restart = close && reply.closeAfter;
    // Replies leave in the order they were made, even when an earlier one is held back.
    qint64 due = qMax(at, m_lastDue);
    const int piece = m_faults->splitBytes() > 0 ? m_faults->splitBytes() : frame.size();
    for (int i = 0; i < frame.size(); i += piece) {
        const bool last = i + piece >= frame.size();
        m_output.push_back({frame.mid(i, piece), due, last && close, last && cut, last && restart});
        m_queuedBytes += m_output.back().bytes.size();
        if (!last) {
            due += kSplitGapMicros;
        }
    }
    m_lastDue = due;
}

void EmulatorServer::releaseHeld()
{
    m_heldCommands.clear();
    const qint64 t = now();
    // In the order they were made, the held ones and the replies queued behind them.
    for (Output& out : m_output) {
        if (out.due >= kHeldDue) {
            out.due = t;
        }
    }
    if (m_lastDue >= kHeldDue) {
        m_lastDue = t;
    }
}

void EmulatorServer::flushOutput()
{
    const qint64 t = now();
    if (m_writeBlocked) {
        return;
    }
    const qint64 byteMicros = this->byteMicros();
    while (!m_output.empty() && m_clientFd >= 0 && m_output.front().due <= t) {
        Output& out = m_output.front();
        int budget = out.bytes.size();
        if (m_baud > 0) {
            // Ten bit times per byte (start, eight data, stop). Bytes go out a packet at a
            // time, as a USB serial port delivers them: written byte by byte, the host would
            // wake for every byte, which no real port makes it do.
            m_lineFreeAt = qMax(m_lineFreeAt, t - kPacketBytes * byteMicros);
            budget = int(qMin<qint64>(budget, (t - m_lineFreeAt) / byteMicros));
            if (budget < qMin<int>(out.bytes.size(), kPacketBytes)) {
                return;
            }
        }
        if (out.restartAfter && budget == out.bytes.size()) {
            // No longer listening before the answer leaves: a client that reads it and
            // connects at once finds the sensor restarting, however late this process runs.
            beginRestart();
        }
        const ssize_t n =
            m_clientFd == m_ptyMaster
                ? ::write(m_clientFd, out.bytes.constData(), size_t(budget))
                : ::send(m_clientFd, out.bytes.constData(), size_t(budget), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno != EAGAIN && errno != EINTR) {
                dropClient();
            } else {
                // Nobody reads the other end for now: the client's descriptor tells when it
                // takes more, so the loop neither spins nor lags behind a fast reader.
                m_writeBlocked = true;
            }
            return;
        }
        m_lineFreeAt += qint64(n) * byteMicros;
        m_queuedBytes -= n;
        out.bytes.remove(0, int(n));
        if (!out.bytes.isEmpty()) {
            return;
        }
        const bool close = out.closeAfter;
        const bool cut = out.cutAfter;
        m_output.pop_front();
        if (cut) {
            cutLink();
        } else if (close) {
            dropClient();
        }
    }
}

qint64 EmulatorServer::nextWake() const
{
    qint64 next = m_sensor->nextStreamDue();
    if (m_restartEndsAt >= 0) {
        next = next < 0 ? m_restartEndsAt : qMin(next, m_restartEndsAt);
    }
    if (!m_output.empty()) {
        qint64 due = m_output.front().due;
        if (m_baud > 0) {
            const qint64 packet = qMin<qint64>(m_output.front().bytes.size(), kPacketBytes);
            due = qMax(due, m_lineFreeAt + packet * byteMicros());
        }
        if (!m_writeBlocked) {
            next = next < 0 ? due : qMin(next, due);
        }
    }
    if (m_clientFd >= 0 && !inputDue()) {
        const qint64 due = m_inputFreeAt + kInputWakeBytes * byteMicros();
        next = next < 0 ? due : qMin(next, due);
    }
    return next;
}

qint64 EmulatorServer::queuedBytes() const
{
    return m_queuedBytes;
}

QByteArray EmulatorServer::control(const QByteArray& line)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray verb = words.value(0);
    QString error;
    if (verb.isEmpty()) {
        return "error empty control line";
    }
    if (FaultPlan::isFaultLine(line)) {
        if (!m_faults->apply(line, &error)) {
            return "error " + error.toLatin1();
        }
        if (verb == "clear") {
            releaseHeld();
        }
    } else if (ScanTimeline::isTimelineLine(line)) {
        if (!m_sensor->timeline().apply(line, now(), &error)) {
            return "error " + error.toLatin1();
        }
    } else if (verb == "state" && words.size() >= 2) {
        const QByteArray status = words.size() > 2 ? words.mid(2).join(' ') : QByteArray("ok");
        if (words.at(1) == "protection") {
            m_sensor->setState(EmulatedSensor::State::Protection, status);
        } else if (words.at(1) == "no-protection") {
            m_sensor->setState(EmulatedSensor::State::NoProtection, status);
        } else if (words.at(1) == "error") {
            m_sensor->setState(EmulatedSensor::State::Error,
                               words.size() > 2 ? status : "area.lost");
        } else {
            return "error unknown state " + words.at(1);
        }
    } else if (verb == "inputs" && words.size() == 2) {
        bool ok = false;
        const int inputs = words.at(1).toInt(&ok);
        if (!ok || inputs < 0) {
            return "error inputs need a number";
        }
        m_sensor->setInputs(inputs);
    } else if (verb == "reject" && words.size() == 2 && words.at(1) == "off") {
        m_sensor->clearRejections();
    } else if (verb == "reject" && words.size() == 3) {
        bool areaOk = false;
        bool regionOk = false;
        const int area = words.at(1).toInt(&areaOk);
        const int region = words.at(2).toInt(&regionOk);
        if (!areaOk || !regionOk || !m_sensor->reject(area, region)) {
            return "error reject needs an area from 1 and a region of the model";
        }
    } else if (verb == "strict" && words.size() == 2 &&
               (words.at(1) == "on" || words.at(1) == "off")) {
        m_sensor->setStrictPackets(words.at(1) == "on");
    } else if (verb == "revert" && words.size() == 2 &&
               (words.at(1) == "on" || words.at(1) == "off")) {
        m_sensor->setRevertRefused(words.at(1) == "on");
    } else if (verb == "clock" && words.size() == 2) {
        bool ok = false;
        const qint64 seconds = words.at(1).toLongLong(&ok);
        // Ten thousand years either way keeps the date within what QDateTime prints.
        if (!ok || qAbs(seconds) > 315360000000LL) {
            return "error clock needs seconds ahead of the host's clock";
        }
        m_sensor->setClockOffset(seconds);
    } else if (verb == "confirm-fault" && words.size() == 2) {
        bool ok = false;
        const int reads = words.at(1).toInt(&ok);
        if (!ok || reads < 0) {
            return "error confirm-fault needs a count of information reads";
        }
        m_sensor->setFaultConfirmation(reads);
    } else if (verb == "restart" && words.size() == 2) {
        bool ok = false;
        const qint64 ms = words.at(1).toLongLong(&ok);
        if (!ok || ms < 0 || ms > 3600000) {
            return "error restart needs milliseconds";
        }
        m_restartMicros = ms * 1000;
    } else if (verb == "starting" && words.size() == 2) {
        bool ok = false;
        const int reads = words.at(1).toInt(&ok);
        if (!ok || reads < 0) {
            return "error starting needs a count of information reads";
        }
        m_sensor->setStartingReads(reads);
    } else if (verb == "slave" && words.size() == 5) {
        bool ok[4] = {false, false, false, false};
        int values[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            values[i] = words.at(i + 1).toInt(&ok[i]);
        }
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] ||
            !m_sensor->setSlaveValues(values[0], values[1], values[2], values[3])) {
            return "error slave needs a slave of the model, inputs, outputs and an error code";
        }
    } else if (verb == "log" && words.size() >= 2) {
        const QByteArray failure = m_sensor->logControl(words.mid(1));
        if (!failure.isEmpty()) {
            return "error " + failure;
        }
    } else if (verb == "requests" && words.size() == 1) {
        // Tabs cannot occur in a request the client framed, while spaces can (a clock text).
        QByteArray answer = "ok requests";
        for (const QByteArray& request : m_requests) {
            answer += '\t' + request;
        }
        m_requests.clear();
        return answer;
    } else if (verb == "hold" && words.size() == 2) {
        m_heldCommands.insert(words.at(1));
    } else if (verb == "release" && words.size() == 1) {
        releaseHeld();
    } else if (verb == "queued" && words.size() == 1) {
        return "ok queued " + QByteArray::number(queuedBytes());
    } else if (verb == "simulation" && words.size() == 1) {
        return "ok simulation " + m_sensor->simulationText();
    } else if (verb == "parameter" && words.size() == 2) {
        QByteArray text;
        if (!m_sensor->parameterText(words.at(1), &text)) {
            return "error unknown parameter " + words.at(1);
        }
        return "ok parameter " + words.at(1) + '=' + text;
    } else if (verb == "parameter" && words.size() == 3) {
        if (!m_sensor->setParameterText(words.at(1), words.at(2))) {
            return "error the parameter does not take " + words.at(2);
        }
    } else if (verb == "region" && words.size() == 3) {
        bool areaOk = false;
        bool regionOk = false;
        const int area = words.at(1).toInt(&areaOk);
        const int region = words.at(2).toInt(&regionOk);
        QByteArray packet;
        if (!areaOk || !regionOk || !m_sensor->regionPacket(area, region, &packet)) {
            return "error region needs an area and a region of the model";
        }
        return "ok region " + words.at(1) + ' ' + words.at(2) + ' ' + packet;
    } else if (verb == "dump" && words.size() == 1) {
        // Packets and texts hold no tab, as with the requests above.
        QByteArray answer = "ok dump";
        for (const QByteArray& entry : m_sensor->dump()) {
            answer += '\t' + entry;
        }
        return answer;
    } else if (verb == "disconnect" && words.size() == 1) {
        dropClient();
    } else if (verb == "reset" && words.size() == 1) {
        // A sensor of the model as it starts, in place of a new emulator: tests that need one
        // for each case spent most of their time starting emulators.
        dropClient();
        // A hold is a fault like the others: kept, it left the next case waiting for a reply
        // that never came.
        m_heldCommands.clear();
        m_restartMicros = 0;
        endRestart();
        m_sensor->timeline().apply("sentlog off", now(), &error);
        auto fresh = std::make_unique<EmulatedSensor>(m_sensor->model());
        m_sensor = fresh.get();
        m_freshSensor = std::move(fresh);
        *m_faults = FaultPlan();
    } else if (verb == "quit" && words.size() == 1) {
        m_quit = true;
    } else {
        return "error unknown control line: " + line;
    }
    return "ok " + line.simplified();
}

void EmulatorServer::readControl()
{
    char chunk[1024];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            m_controlOpen = false;
        }
        return;
    }
    // Only the new bytes are searched for a line end, and the lines read are cut off once per
    // read: searched again from the start at every kilobyte, a long line took quadratic time.
    int from = m_controlInput.size();
    m_controlInput.append(chunk, int(n));
    int start = 0;
    int end;
    while ((end = m_controlInput.indexOf('\n', from)) >= 0) {
        const int length = end - start;
        const QByteArray line = m_controlInput.mid(start, length).trimmed();
        start = from = end + 1;
        if (m_controlLineRefused) {
            // The end of a line refused before its end came.
            m_controlLineRefused = false;
        } else if (length > kMaxControlLine) {
            refuseControlLine();
        } else if (!line.isEmpty()) {
            answerControl(control(line));
        }
    }
    m_controlInput.remove(0, start);
    if (m_controlInput.size() > kMaxControlLine) {
        m_controlInput.clear();
        if (!m_controlLineRefused) {
            m_controlLineRefused = true;
            refuseControlLine();
        }
    }
}

void EmulatorServer::refuseControlLine()
{
    answerControl("error control line longer than " + QByteArray::number(kMaxControlLine) +
                  " bytes");
}

void EmulatorServer::answerControl(const QByteArray& answer)
{
    const QByteArray line = answer + '\n';
    if (::write(STDOUT_FILENO, line.constData(), size_t(line.size())) < 0) {
        m_controlOpen = false;
    }
}

void EmulatorServer::run(volatile int* stop)
{
    while (!m_quit && !*stop) {
        if (m_restartEndsAt >= 0 && now() >= m_restartEndsAt) {
            endRestart();
        }
        pollfd fds[4];
        int count = 0;
        int listenIndex = -1;
        int clientIndex = -1;
        int controlIndex = -1;
        int watchIndex = -1;
        if (m_listenFd >= 0) {
            listenIndex = count;
            fds[count++] = {m_listenFd, POLLIN, 0};
        }
        if (m_clientFd >= 0) {
            clientIndex = count;
            // A paced line has not delivered the next request byte yet: not looked at until
            // it has, or the readable descriptor would wake the loop at once, again and again.
            const bool reads = inputDue() && takesRequests();
            const short events = short((reads ? POLLIN : 0) | (m_writeBlocked ? POLLOUT : 0));
            fds[count++] = {m_clientFd, events, 0};
        }
        if (m_controlOpen) {
            controlIndex = count;
            fds[count++] = {STDIN_FILENO, POLLIN, 0};
        }
        if (m_ptyWatch >= 0) {
            watchIndex = count;
            fds[count++] = {m_ptyWatch, POLLIN, 0};
        }
        const qint64 wake = nextWake();
        // Microseconds, not milliseconds: streams may run faster than one scan a millisecond.
        qint64 micros = 1000000;
        if (wake >= 0) {
            micros = qBound<qint64>(0, wake - now(), 1000000);
        }
        const timespec timeout{time_t(micros / 1000000), long(micros % 1000000) * 1000};
        if (ppoll(fds, nfds_t(count), &timeout, nullptr) < 0 && errno != EINTR) {
            break;
        }
        if (clientIndex >= 0 && (fds[clientIndex].revents & POLLOUT)) {
            m_writeBlocked = false;
        }
        if (controlIndex >= 0 && (fds[controlIndex].revents & (POLLIN | POLLHUP))) {
            readControl();
        }
        // Opens and closes come before the bytes of the session they begin or end: an open is
        // seen before the client can write anything.
        if (watchIndex >= 0 && (fds[watchIndex].revents & POLLIN)) {
            readPtyEvents();
        }
        // The old client's goodbye is read before a new client is looked at, so that a quick
        // reconnect finds the sensor free.
        if (clientIndex >= 0 && m_clientFd >= 0 &&
            (fds[clientIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
            readClient();
        }
        if (listenIndex >= 0 && (fds[listenIndex].revents & POLLIN)) {
            acceptClient();
        }
        // Under load a client may close and reopen the terminal between the poll and here: its
        // close is taken before anything more is written, or the old session's stream would
        // reach the new client.
        if (m_ptyWatch >= 0) {
            readPtyEvents();
        }
        if (m_clientFd >= 0) {
            for (const SensorReply& reply : m_sensor->streamDue(now())) {
                if (!m_faults->silent() && queuedBytes() < kMaxQueuedStream) {
                    queueReply(reply, now() + qint64(m_faults->lateMs(reply.command)) * 1000);
                    m_sensor->timeline().noteSent(reply);
                }
            }
        }
        flushOutput();
        // Requests left unread while the client's replies piled up are taken in again once it
        // has read some.
        if (m_clientFd >= 0 && takesRequests() && m_input.contains('\n')) {
            handleRequests();
            flushOutput();
        }
    }
}
