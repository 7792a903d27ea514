#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

#include "tools/scrambler/profilesource.h"
#include "tools/scrambler/scrambledcontainer.h"

// Turns one JSON source of the shipped profiles or configuration into the scrambled file the
// program reads. The build runs it for every source; a source the reader would take other than
// written stops the build here rather than loading wrongly at the user's.

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "skarnel-scrambler: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        return fail(QStringLiteral("usage: skarnel-scrambler SOURCE.json TARGET.set"));
    }
    const QString sourcePath = arguments.at(1);
    const QString targetPath = arguments.at(2);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("%1: %2").arg(sourcePath, source.errorString()));
    }
    const QByteArray text = source.readAll();
    const QString problem = sourceProblem(text, sourcePath);
    if (!problem.isEmpty()) {
        return fail(problem);
    }
    // The checksum lets the reader tell a damaged file from a sound one.
    if (!writeScrambledFile(targetPath, shippedPayload(text), 2)) {
        return fail(QStringLiteral("%1: cannot be written").arg(targetPath));
    }
    return 0;
}
