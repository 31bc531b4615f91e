// The main of every Google Benchmark executable: the program's widgets need an
// application, offscreen, and the page lists the banks of the build tree.
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KANTILO_RESOURCE_ROOT"))
        qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
