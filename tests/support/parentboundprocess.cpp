#include "support/parentboundprocess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

ParentBoundProcess::ParentBoundProcess(QObject* parent)
    : QProcess(parent)
    , m_parent(getpid())
{}

void ParentBoundProcess::setupChildProcess()
{
    // Runs in the child between fork and exec. The signal follows the forking thread, which is
    // the test's own; a test that died before this line is caught by the parent check.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != m_parent) {
        _exit(1);
    }
}
