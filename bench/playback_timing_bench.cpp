// Plays a five-minute four-voice score at tempo 120 through the real timers
// and reports how late each note-on came against the ideal schedule, first
// with the engine's strict time, then with timers chained from each step as
// a plain scheduler would arm them.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "playback/lecture_solfa.h"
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

std::vector<qint64> ideal_note_ons(const LectureSolfa& lecture) {
    std::vector<qint64> due;
    for (const auto& group : lecture.timeline().groups())
        for (int i = group.first; i < group.end; ++i)
            if (lecture.events[i].is_on())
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
    ChainedPlayer(const LectureSolfa& lecture, StampingSynthesizer& synth)
        : events_(lecture.events), groups_(lecture.timeline().groups()), synth_(synth) {}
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
    if (!page.fs) {
        auto s = std::make_unique<StampingSynthesizer>();
        synth = s.get();
        page.fs = std::move(s);
    }
    fill_song(page, minutes * 120 / 4);
    synth->now = [&] {
        return page.Lecture ? page.Lecture->clock_us() - page.Lecture->performance_start_us() : 0;
    };

    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (page.Lecture && !page.Lecture->is_playing)
            loop.quit();
    });
    poll.start(200);
    page.play_solfa();
    loop.exec();
    poll.stop();
    const std::vector<qint64> due = ideal_note_ons(*page.Lecture);
    report("strict", due, synth->stamps);

    synth->stamps.clear();
    ChainedPlayer chained(*page.Lecture, *synth);
    chained.run(loop);
    loop.exec();
    report("chained", due, synth->stamps);
    return 0;
}
