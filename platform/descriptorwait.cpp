#include "platform/descriptorwait.h"

#include <QElapsedTimer>

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>

DescriptorState waitReadable(int descriptor, int timeout)
{
    if (descriptor < 0) {
        return DescriptorState::Failed;
    }
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const qint64 left = qMax<qint64>(0, timeout - timer.elapsed());
        pollfd p{descriptor, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return DescriptorState::Failed;
        }
        if (ready == 0) {
            return DescriptorState::TimedOut;
        }
        // Bytes still waiting beside a hang-up are read first.
        if (p.revents & POLLIN) {
            return DescriptorState::Readable;
        }
        if (p.revents & POLLNVAL) {
            return DescriptorState::Failed;
        }
        return DescriptorState::HungUp;
    }
}

bool farEndHungUp(int descriptor)
{
    if (descriptor < 0) {
        return false;
    }
    pollfd p{descriptor, short(POLLIN | POLLRDHUP), 0};
    if (::poll(&p, 1, 0) <= 0) {
        return false;
    }
    return (p.revents & (POLLNVAL | POLLHUP | POLLRDHUP | POLLERR)) != 0;
}

bool farEndGone(int descriptor)
{
    if (!farEndHungUp(descriptor)) {
        return false;
    }
    int waiting = 0;
    return ::ioctl(descriptor, FIONREAD, &waiting) != 0 || waiting == 0;
}
