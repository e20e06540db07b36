#pragma once
// The main of the benchmarks that draw: Qt's offscreen platform unless QT_QPA_PLATFORM
// says otherwise, then every benchmark asked for on the command line.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace sorrelby::bench {

// `done` runs once the benchmarks have, while the application still exists.
inline int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& done = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (done) done();
    return 0;
}

} // namespace sorrelby::bench
