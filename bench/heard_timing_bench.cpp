// The timing figures as they are heard: the real page plays through FluidSynth
// with its "file" audio driver, which renders in real time, and the note
// onsets are read back from the rendered sound. Beside each figure, the same
// run's dispatch figure: when the page handed the note-on to the synthesizer.
//
//   1. Play to first note, a 1000-measure 4/4 song, the bank already loaded.
//      A marker note is sent on the piano's channel 400 ms before Play; the
//      sound's clock is then read from the marker's onset, so the press of
//      Play has a place in the rendered file. Then the same with "Chanter les
//      notes", the soprano singing through the singing bank.
//   2. A practice loop over two measures of 4/4 at 240 (two seconds a turn),
//      soprano notes a beat long with a beat of rest between them: each onset
//      against its due time, both counted from the loop's first note.
//
//   heard_timing_bench [PRESSES] [TURNS]    (default 10 and 10)
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "app/play_control.h"
#include "app/practice_toolbar.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "grid/solfa_table.h"
#include "playback/fluid_synthesizer.h"
#include "song_builder.h"

namespace {

constexpr int rate = 44100;

// One clock for the whole run, in milliseconds.
QElapsedTimer wall;
double now_ms() {
    return wall.nsecsElapsed() / 1e6;
}

// The real synthesizer, with each note-on stamped as it is handed over.
class StampedFluidSynthesizer : public Synthesizer {
public:
    int setting(const QString& name, const SettingValue& value) override {
        return real_.setting(name, value);
    }
    bool start() override { return real_.start(); }
    int sfload(const QString& path) override { return real_.sfload(path); }
    int program_select(int channel, int sfid, int bank, int preset) override {
        return real_.program_select(channel, sfid, bank, preset);
    }
    int noteon(int channel, int key, int velocity) override {
        stamps.push_back(now_ms());
        return real_.noteon(channel, key, velocity);
    }
    int noteoff(int channel, int key) override { return real_.noteoff(channel, key); }
    int cc(int channel, int controller, int value) override {
        return real_.cc(channel, controller, value);
    }
    void delete_synth() override { real_.delete_synth(); }
    bool is_deleted() const override { return real_.is_deleted(); }

    std::vector<double> stamps;

private:
    FluidSynthesizer real_;
};

void run_for(double ms) {
    QEventLoop loop;
    // A coarse timer may end a long wait 5 % early.
    QTimer::singleShot(int(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A page whose synthesizer renders into `file` in real time.
struct HeardPage {
    explicit HeardPage(const QString& file, const QString& time_signature, const QString& tempo) {
        qputenv("KANTILO_AUDIO_DRIVER", "file");
        qputenv("KANTILO_AUDIO_FILE", file.toUtf8());
        PageServices services;
        services.make_synthesizer = [this] {
            auto s = std::make_unique<StampedFluidSynthesizer>();
            synth = s.get();
            return s;
        };
        window.build_page({"", time_signature, tempo, "C"}, std::move(services));
        page = window.page();
    }
    SolfaMainWindow window;
    SolfaWindow* page = nullptr;
    StampedFluidSynthesizer* synth = nullptr;
};

// The moments where a sound begins, in ms: a 1 ms stretch at least three
// times as loud as anything in the 10 to 40 ms before it, and above the
// dither. Every onset is found the same way, so the attack's share cancels
// in their differences.
std::vector<double> onsets_ms(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
    const std::size_t frames = std::size_t(bytes.size()) / 4;
    auto loudness_at = [&](std::size_t frame) {
        return std::max(std::abs(int(samples[2 * frame])), std::abs(int(samples[2 * frame + 1])));
    };
    constexpr std::size_t hop = rate / 1000;
    std::vector<int> loudness;
    for (std::size_t f0 = 0; f0 + hop <= frames; f0 += hop) {
        int p = 0;
        for (std::size_t i = f0; i < f0 + hop; ++i)
            p = std::max(p, loudness_at(i));
        loudness.push_back(p);
    }
    constexpr int floor = 200;
    std::vector<double> out;
    for (std::size_t i = 40; i < loudness.size(); ++i) {
        const int before = *std::max_element(loudness.begin() + std::ptrdiff_t(i - 40),
                                             loudness.begin() + std::ptrdiff_t(i - 10));
        const int threshold = std::max(floor, 3 * before);
        if (loudness[i] < threshold)
            continue;
        // The first sample past the threshold, from the stretch before.
        std::size_t frame = (i - 1) * hop;
        while (frame < (i + 1) * hop && loudness_at(frame) < threshold)
            ++frame;
        out.push_back(1000.0 * double(frame) / rate);
        i += 100; // one onset per sound
    }
    return out;
}

struct Spread {
    double median, p90, max;
};
Spread spread(std::vector<double> v) {
    if (v.empty())
        return {0, 0, 0};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 9 / 10)], v.back()};
}

// With `sing`, "Chanter les notes" is on and the soprano sings: the first
// press also loads the singing bank, and is reported apart.
void play_to_first_note(const QString& file, int presses, bool sing) {
    std::vector<double> markers, presses_at, first_dispatch;
    double first_press = -1;
    {
        HeardPage heard(file, "4/4", "120");
        if (sing) {
            PracticeOptions singing = heard.page->practice_toolbar()->options();
            singing.sing = true;
            singing.focus_voice = 0;
            heard.page->practice_toolbar()->apply(singing);
        }
        fill_song(*heard.page, 1000);
        heard.synth->stamps.clear();
        const double pressed = now_ms();
        heard.page->play(); // the banks are loaded from here on
        if (!heard.synth->stamps.empty())
            first_press = heard.synth->stamps[0] - pressed;
        heard.page->stop();
        run_for(800);
        for (int i = 0; i < presses; ++i) {
            markers.push_back(now_ms());
            heard.synth->noteon(0, 69, 100);
            run_for(50);
            heard.synth->noteoff(0, 69);
            run_for(350);
            heard.synth->stamps.clear();
            presses_at.push_back(now_ms());
            heard.page->play();
            run_for(300);
            heard.page->stop();
            first_dispatch.push_back(heard.synth->stamps.empty() ? -1 : heard.synth->stamps[0]);
            run_for(800);
        }
        heard.window.close(); // the file is complete once the synthesizer is gone
    }
    const std::vector<double> onsets = onsets_ms(file);
    if (onsets.size() < std::size_t(2 * presses)) {
        std::printf("first note: %zu onsets in the sound, %d expected\n", onsets.size(),
                    2 * presses);
        return;
    }
    // The last 2 × presses onsets: marker, first note, marker, first note...
    const std::size_t base = onsets.size() - std::size_t(2 * presses);
    std::vector<double> dispatched, heard_after;
    for (int i = 0; i < presses; ++i) {
        const double marker_onset = onsets[base + 2 * std::size_t(i)];
        const double note_onset = onsets[base + 2 * std::size_t(i) + 1];
        const double press_in_sound =
            marker_onset + (presses_at[std::size_t(i)] - markers[std::size_t(i)]);
        dispatched.push_back(first_dispatch[std::size_t(i)] - presses_at[std::size_t(i)]);
        heard_after.push_back(note_onset - press_in_sound);
    }
    const Spread d = spread(dispatched), h = spread(heard_after);
    std::printf("first note, 1000 measures, %d presses of Play%s:\n", presses,
                sing ? " with \"Chanter les notes\" (soprano)" : "");
    std::printf("  the first press, banks loading: %.1f ms to the first note-on\n", first_press);
    std::printf("  dispatch (Play to the note-on handed to FluidSynth): median %.1f ms, p90 %.1f, "
                "max %.1f\n",
                d.median, d.p90, d.max);
    std::printf("  heard (Play to the note's onset in FluidSynth's rendered sound): median %.1f "
                "ms, p90 %.1f, max %.1f\n",
                h.median, h.p90, h.max);
}

void loop_turns(const QString& file, int turns) {
    constexpr double beat_ms = 250; // 4/4 at 240
    const int notes_per_turn = 4;   // measures 2 and 3: d _ r _ | m _ f _
    std::vector<double> stamps;
    {
        HeardPage heard(file, "4/4", "240");
        SolfaWindow& page = *heard.page;
        page.document().append_measures(2);
        const QStringList soprano = {"s", "", "l", "", "d", "", "r", "", "m", "", "f", ""};
        const int width = page.document().song().measure_width();
        CellChanges notes;
        for (int beat = 0; beat < soprano.size(); ++beat)
            notes.push_back({2, beat / 4 * width + beat % 4 * 2, {}, soprano[beat]});
        page.document().set_cells(notes);
        {
            PracticeOptions looping = page.practice_toolbar()->options();
            looping.loop = true;
            page.practice_toolbar()->apply(looping);
        }
        page.table().clearSelection();
        page.table().select_range(2, width, 2, 3 * width - 1);
        page.play(); // the bank loads here: the first turn's sound is the one measured
        page.stop();
        run_for(800);
        page.table().select_range(2, width, 2, 3 * width - 1);
        heard.synth->stamps.clear();
        page.play();
        // Stopped after the last turn's last note, before another turn begins.
        run_for(turns * 8 * beat_ms - 250);
        page.stop();
        stamps = heard.synth->stamps;
        run_for(500);
        heard.window.close();
    }
    std::vector<double> onsets = onsets_ms(file);
    if (qEnvironmentVariableIsSet("KANTILO_BENCH_VERBOSE")) {
        for (double o : onsets)
            std::printf("onset %.2f\n", o);
        for (double s : stamps)
            std::printf("stamp %.2f\n", s - stamps[0]);
    }
    const std::size_t expected = std::size_t(turns * notes_per_turn);
    if (onsets.size() < expected || stamps.size() < expected) {
        std::printf("loop: %zu onsets in the sound, %zu dispatched, %zu expected\n", onsets.size(),
                    stamps.size(), expected);
        return;
    }
    onsets.erase(onsets.begin(), onsets.end() - std::ptrdiff_t(expected));
    auto report = [&](const char* what, const std::vector<double>& at) {
        std::vector<double> late;
        std::vector<double> turn_median;
        for (int turn = 0; turn < turns; ++turn) {
            std::vector<double> this_turn;
            for (int k = 0; k < notes_per_turn; ++k) {
                const std::size_t i = std::size_t(turn * notes_per_turn + k);
                const double due = (turn * 8 + 2 * k) * beat_ms;
                this_turn.push_back(at[i] - at[0] - due);
                late.push_back(this_turn.back());
            }
            turn_median.push_back(spread(this_turn).median);
        }
        double sum_t = 0, sum_m = 0, sum_tt = 0, sum_tm = 0;
        for (int t = 0; t < turns; ++t) {
            sum_t += t;
            sum_m += turn_median[std::size_t(t)];
            sum_tt += double(t) * t;
            sum_tm += t * turn_median[std::size_t(t)];
        }
        const double slope = (turns * sum_tm - sum_t * sum_m) / (turns * sum_tt - sum_t * sum_t);
        std::vector<double> magnitude;
        for (double l : late)
            magnitude.push_back(std::abs(l));
        const Spread s = spread(magnitude);
        std::printf("  %s: |lateness| median %.2f ms, p90 %.2f, max %.2f; turn medians first %.2f, "
                    "last %.2f; drift %.3f ms per turn\n",
                    what, s.median, s.p90, s.max, turn_median.front(), turn_median.back(), slope);
    };
    std::printf("loop, two measures of 4/4 at 240, %d turns, counted from the loop's first note:\n",
                turns);
    report("dispatch (note-on handed to FluidSynth)", stamps);
    report("heard (onset in FluidSynth's rendered sound)", onsets);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wall.start();
    const int presses = argc > 1 ? std::atoi(argv[1]) : 10;
    const int turns = argc > 2 ? std::atoi(argv[2]) : 10;
    // The test bank alone, a sine: its onsets are sharp and its release short;
    // and the singing bank.
    QTemporaryDir root;
    QDir(root.path()).mkpath("sf2");
    if (!QFile::copy(KANTILO_TEST_BANK, root.filePath("sf2/tiny.sf2"))) {
        std::fprintf(stderr, "the test bank %s is missing\n", KANTILO_TEST_BANK);
        return 1;
    }
    QDir(root.path()).mkpath("sf2/chant");
    if (!QFile::copy(KANTILO_SINGING_BANK, root.filePath("sf2/chant/solfege.sf2"))) {
        std::fprintf(stderr, "the singing bank %s is missing\n", KANTILO_SINGING_BANK);
        return 1;
    }
    qputenv("KANTILO_RESOURCE_ROOT", root.path().toUtf8());
    play_to_first_note(root.filePath("first_note.raw"), presses, false);
    play_to_first_note(root.filePath("first_sung_note.raw"), presses, true);
    loop_turns(root.filePath("loop.raw"), turns);
    return 0;
}
