#include "barereader.h"

#include <QByteArray>
#include <algorithm>

#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "platform/descriptorwait.h"
#include "sensor/qzelconnection.h"
#include "sensor/qzellaprotocol.h"

BareReader::~BareReader()
{
    stop();
}

bool BareReader::start(int periodMicros, QString* error)
{
    if (!m_emulator.start(
            EmulatorProcess::Tcp, QStringLiteral("full"),
            {QStringLiteral("--scan-period"), QString::number(periodMicros / 1000.0)})) {
        *error = m_emulator.errorString();
        return false;
    }
    quint32 address = 0;
    TcpStream::parseAddress("127.0.0.1", &address);
    if (!m_stream.connectTo(address, m_emulator.port(), 3000)) {
        *error = m_stream.errorString();
        return false;
    }
    for (const char* command : {"#GT1", "#VA1"}) {
        const QByteArray frame = command + QZelLAProtocol::checksum(command) + '\n';
        if (m_stream.send(frame.constData(), frame.size()) != frame.size()) {
            *error = QStringLiteral("the emulator took no request");
            return false;
        }
    }
    m_stop.store(false);
    m_thread = std::thread([this] { read(); });
    return true;
}

void BareReader::stop()
{
    m_stop.store(true);
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_stream.close();
    m_emulator.stop();
}

double BareReader::threadCpuSeconds() const
{
    if (m_threadId.load() == 0) {
        return 0;
    }
    timespec t{};
    clock_gettime(clockid_t(m_clock.load()), &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BareReader::read()
{
    clockid_t clock;
    pthread_getcpuclockid(pthread_self(), &clock);
    m_clock.store(clock);
    m_threadId.store(long(::syscall(SYS_gettid)));
    QByteArray buffer(QZelConnection::kPendingBlock, Qt::Uninitialized);
    while (!m_stop.load()) {
        // The stream brings a piece every few milliseconds; the time-out only ends a wait for
        // the stop.
        if (waitReadable(m_stream.descriptor(), 200) != DescriptorState::Readable) {
            continue;
        }
        const int n = m_stream.receive(buffer.data(), buffer.size(), 0);
        if (n > 0) {
            m_lines.fetch_add(std::count(buffer.constData(), buffer.constData() + n, '\n'));
        }
    }
}
