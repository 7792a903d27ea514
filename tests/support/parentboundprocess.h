#ifndef PARENTBOUNDPROCESS_H
#define PARENTBOUNDPROCESS_H

#include <QProcess>

#include <sys/types.h>

/// A child process that dies with the test that started it: a test killed or crashed must not
/// leave its emulator running.
class ParentBoundProcess : public QProcess
{
public:
    explicit ParentBoundProcess(QObject* parent = nullptr);

protected:
    void setupChildProcess() override;

private:
    pid_t m_parent;
};

#endif
