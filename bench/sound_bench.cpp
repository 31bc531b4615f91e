// Start-up cost of the sound: building the page with the synthesizer and the
// start-up bank, the memory each shipped bank adds, and what a second load of
// the same bank costs (nothing: its id is reused).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "playback/bank_cache.h"
#include "playback/fluid_synthesizer.h"
#include "playback/sound_banks.h"

namespace {

// VmRSS and VmHWM (peak) of this process, in MiB.
double proc_status_mib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

QStringList shipped_banks() {
    return load_all_sf2(QString(KANTILO_BUILD_DIR) + "/sf2");
}

void BM_BuildPageWithSynthesizer(benchmark::State& state) {
    for (auto _ : state) {
        SolfaMainWindow window;
        window.build_page({"", "4/4", "80", "C"});
        benchmark::DoNotOptimize(window.page());
        state.PauseTiming();
        window.close(); // deletes the synthesizer
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildPageWithSynthesizer)->Unit(benchmark::kMillisecond)->Iterations(10);

// Banks stay loaded for the whole run, so the program's memory after n Plays
// with n different timbres is the sum; the banks are loaded here in list
// order into one synthesizer, as the program would.
void BM_LoadShippedBankInTurn(benchmark::State& state) {
    static auto synth = FluidSynthesizer::offline();
    const QStringList banks = shipped_banks();
    const QString path = banks.value(int(state.range(0)));
    int sfid = -1;
    for (auto _ : state)
        sfid = synth->sfload(path);
    if (sfid < 0)
        state.SkipWithError("bank could not be loaded");
    state.SetLabel(path.section('/', -1).toStdString());
    state.counters["rss_MiB"] = proc_status_mib("VmRSS:");
    state.counters["peak_MiB"] = proc_status_mib("VmHWM:");
}
BENCHMARK(BM_LoadShippedBankInTurn)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SecondLoadOfABank(benchmark::State& state) {
    auto synth = FluidSynthesizer::offline();
    BankCache cache;
    const QString path = shipped_banks().value(0);
    if (cache.load(*synth, path) < 0)
        state.SkipWithError("bank could not be loaded");
    const double rss_before = proc_status_mib("VmRSS:");
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.load(*synth, path));
    state.counters["rss_growth_MiB"] = proc_status_mib("VmRSS:") - rss_before;
}
BENCHMARK(BM_SecondLoadOfABank);

} // namespace
