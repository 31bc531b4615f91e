// Plays a five-minute four-voice score at tempo 120 through the real timers
// and reports how late each note-on came against the ideal schedule, first
// with the engine's strict time, then with timers chained from each step as
// a plain scheduler would arm them; then loops two measures for 20 turns and
// compares the lateness of the first and the last turn. Every figure is a
// dispatch figure: when the page handed each note-on to a recording
// synthesizer; heard_timing_bench reads the same from FluidSynth's sound.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "app/play_control.h"
#include "app/practice_toolbar.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "grid/solfa_table.h"
#include "playback/plan_player.h"
#include "playback/recording_synthesizer.h"
#include "song_builder.h"

namespace {

// Stamps each note-on with a clock the bench sets, in microseconds.
class StampingSynthesizer : public RecordingSynthesizer {
public:
    int noteon(int channel, int key, int velocity) override {
        stamps.push_back(now());
        return RecordingSynthesizer::noteon(channel, key, velocity);
    }
    std::function<qint64()> now;
    std::vector<qint64> stamps;
};

std::vector<qint64> ideal_note_ons(const PlanPlayer& player) {
    std::vector<qint64> due;
    for (const auto& group : player.timeline().groups())
        for (int i = group.first; i < group.end; ++i)
            if (player.events()[i].is_on())
                due.push_back(group.due_ms);
    return due;
}

void report(const char* name, const std::vector<qint64>& due, const std::vector<qint64>& stamps) {
    std::vector<qint64> late;
    for (std::size_t i = 0; i < std::min(due.size(), stamps.size()); ++i)
        late.push_back(stamps[i] - due[i] * 1000);
    if (late.empty())
        return;
    const qint64 first = late.front(), last = late.back();
    std::vector<qint64> sorted = late;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, std::size_t(q * sorted.size()))];
    };
    std::printf("%-8s note-ons %zu  lateness ms: median %.3f  p99 %.3f  max %.3f  first %.3f  "
                "last %.3f\n",
                name, late.size(), at(0.5) / 1000.0, at(0.99) / 1000.0, sorted.back() / 1000.0,
                first / 1000.0, last / 1000.0);
}

// The chained scheduler: each wait armed when the previous group was played,
// with the toolkit's default coarse timer.
class ChainedPlayer : public QObject {
public:
    ChainedPlayer(const PlanPlayer& player, StampingSynthesizer& synth)
        : events_(player.events()), groups_(player.timeline().groups()), synth_(synth) {}
    void run(QEventLoop& loop) {
        loop_ = &loop;
        clock_.start();
        synth_.now = [this] { return clock_.nsecsElapsed() / 1000; };
        step();
    }

private:
    void step() {
        const auto& group = groups_[index_];
        for (int i = group.first; i < group.end; ++i)
            if (events_[i].is_on())
                synth_.noteon(events_[i].channel, events_[i].pitch, 100);
            else
                synth_.noteoff(events_[i].channel, events_[i].pitch);
        if (++index_ >= groups_.size()) {
            loop_->quit();
            return;
        }
        QTimer::singleShot(int(groups_[index_].delay_ms), this, [this] { step(); });
    }
    const std::vector<PlaybackEvent>& events_;
    const std::vector<PerformanceTimeline::Group>& groups_;
    StampingSynthesizer& synth_;
    QElapsedTimer clock_;
    QEventLoop* loop_ = nullptr;
    std::size_t index_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The banks stand in the build directory, one level up.
    if (!qEnvironmentVariableIsSet("KANTILO_RESOURCE_ROOT"))
        qputenv("KANTILO_RESOURCE_ROOT", (QCoreApplication::applicationDirPath() + "/..").toUtf8());
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 5;

    SolfaMainWindow window;
    StampingSynthesizer* synth = nullptr;
    PageServices services;
    services.make_synthesizer = [&] {
        auto s = std::make_unique<StampingSynthesizer>();
        synth = s.get();
        return s;
    };
    window.build_page({"", "4/4", "120", "C"}, std::move(services));
    SolfaWindow& page = *window.page();
    fill_song(page, minutes * 120 / 4);
    synth->now = [&] {
        return page.player().engine() ? page.player().engine()->clock_us() -
                                            page.player().engine()->performance_start_us()
                                      : 0;
    };

    std::printf("dispatch figures: note-ons handed to a recording synthesizer, against their "
                "due times\n");
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (page.player().engine() && !page.player().engine()->is_playing())
            loop.quit();
    });
    poll.start(200);
    page.play();
    loop.exec();
    poll.stop();
    const std::vector<qint64> due = ideal_note_ons(*page.player().engine());
    report("strict", due, synth->stamps);

    synth->stamps.clear();
    ChainedPlayer chained(*page.player().engine(), *synth);
    chained.run(loop);
    loop.exec();
    report("chained", due, synth->stamps);

    // A practice loop over the first two measures, 20 turns.
    constexpr int turns = 20;
    {
        PracticeOptions looping = page.practice_toolbar()->options();
        looping.loop = true;
        page.practice_toolbar()->apply(looping);
    }
    // Stamped on the engine's clock again, not the chained player's.
    synth->now = [&] {
        return page.player().engine() ? page.player().engine()->clock_us() -
                                            page.player().engine()->performance_start_us()
                                      : 0;
    };
    // The cursor that followed the earlier runs is a selection of its own.
    page.table().clearSelection();
    page.table().select_range(2, 0, 2, 2 * page.document().song().measure_width() - 1);
    synth->stamps.clear();
    QTimer turn_poll;
    QObject::connect(&turn_poll, &QTimer::timeout, [&] {
        if (page.player().engine() && page.player().engine()->turn() >= turns) {
            page.stop();
            loop.quit();
        }
    });
    turn_poll.start(50);
    page.play();
    loop.exec();
    turn_poll.stop();
    const PerformanceTimeline& timeline = page.player().engine()->timeline();
    std::vector<qint64> loop_due;
    std::vector<int> loop_turn;
    for (int turn = 0; turn < turns; ++turn)
        for (std::size_t g = turn == 0 ? 0 : timeline.repeat_first(); g < timeline.groups().size();
             ++g)
            for (int i = timeline.groups()[g].first; i < timeline.groups()[g].end; ++i)
                if (page.player().engine()->events()[i].is_on()) {
                    loop_due.push_back(timeline.due_ms(g, turn));
                    loop_turn.push_back(turn);
                }
    report("loop", loop_due, synth->stamps);
    auto turn_median = [&](int turn) {
        std::vector<qint64> late;
        for (std::size_t i = 0; i < std::min(loop_due.size(), synth->stamps.size()); ++i)
            if (loop_turn[i] == turn)
                late.push_back(synth->stamps[i] - loop_due[i] * 1000);
        std::sort(late.begin(), late.end());
        return late.empty() ? 0.0 : late[late.size() / 2] / 1000.0;
    };
    std::printf("loop     %d turns of two measures: median lateness first turn %.3f ms, last "
                "turn %.3f ms (target: median < 1 ms, last no later than first)\n",
                turns, turn_median(0), turn_median(turns - 1));
    // Drift would grow turn after turn; jitter scatters. The turns' medians
    // and their least-squares slope tell one from the other.
    double sum_t = 0, sum_m = 0, sum_tt = 0, sum_tm = 0;
    std::printf("loop     median lateness per turn, ms:");
    for (int turn = 0; turn < turns; ++turn) {
        const double m = turn_median(turn);
        std::printf(" %.3f", m);
        sum_t += turn;
        sum_m += m;
        sum_tt += double(turn) * turn;
        sum_tm += turn * m;
    }
    const double slope = (turns * sum_tm - sum_t * sum_m) / (turns * sum_tt - sum_t * sum_t);
    std::printf("\nloop     drift: %.4f ms per turn (least squares over the turns' medians)\n",
                slope);
    return 0;
}
