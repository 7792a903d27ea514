#include "platform/descriptorwait.h"

#include <QElapsedTimer>

#include <errno.h>
#include <poll.h>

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
