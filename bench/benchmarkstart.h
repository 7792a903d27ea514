#ifndef BENCHMARKSTART_H
#define BENCHMARKSTART_H

#include <QtGlobal>
#include <benchmark/benchmark.h>

/// The offscreen platform unless the caller chose one: a benchmark of widgets needs no display.
/// Called before the application object is made.
inline void preferOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

/// Google Benchmark takes its own arguments out of the command line; false, once it said so,
/// when one is left that is not its own.
inline bool takeBenchmarkArguments(int* argc, char** argv)
{
    benchmark::Initialize(argc, argv);
    return !benchmark::ReportUnrecognizedArguments(*argc, argv);
}

#endif
