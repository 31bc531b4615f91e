// The window while "Pistes de répétition…" writes the five MP3 tracks of a
// 20-minute SATB song: a timer on the window's thread scrolls the grid by a
// column and repaints the whole window every 5 ms, and the longest gap
// between two of its ticks is how long the window could not answer.
//
//   rehearsal_responsiveness_bench [MINUTES]    (default 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "app/practice_toolbar.h"
#include "app/qt_user_interaction.h"
#include "app/solfa_main_window.h"
#include "app/solfa_window.h"
#include "grid/solfa_table.h"
#include "playback/recording_synthesizer.h"
#include "satb_song.h"
#include "song/song_document.h"
#include "support/scripted_interaction.h"

namespace {
// The dialogs answered by script, the progress window the real one.
class BenchInteraction : public ScriptedInteraction {
public:
    explicit BenchInteraction(QWidget* page) : real_(page) {}
    std::unique_ptr<ProgressView> show_progress(const QString& title, const QString& text,
                                                std::function<void()> cancel) override {
        return real_.show_progress(title, text, std::move(cancel));
    }

private:
    QtUserInteraction real_;
};
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KANTILO_RESOURCE_ROOT"))
        qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR);
    QApplication app(argc, argv);
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 20;

    BenchInteraction* ui = nullptr;
    SolfaMainWindow window;
    PageServices services;
    services.make_synthesizer = [] { return std::make_unique<RecordingSynthesizer>(); };
    services.make_interaction = [&ui](QWidget* page) {
        auto scripted = std::make_unique<BenchInteraction>(page);
        ui = scripted.get();
        return scripted;
    };
    window.build_page({"", "4/4", "120", "D"}, std::move(services));
    SolfaWindow& page = *window.page();
    page.document().reset(satb_song(minutes), QString(), false);
    window.show();
    app.processEvents();

    QTemporaryDir folder;
    ui->answer_file(folder.path());
    ui->answer_item("mp3", false);

    // Every 5 ms the grid moves by a column and the window repaints; each
    // gap between two ticks is written down, the phase it fell in apart.
    QScrollBar& scroll = *page.table().horizontalScrollBar();
    std::vector<double> gaps[2]; // without a job, while the tracks are written
    int phase = 0;
    double longest_at = 0; // seconds after the command
    QElapsedTimer clock, since_command;
    clock.start();
    qint64 last = -1;
    const auto done = [&] {
        return !ui->of_kind("information").empty() || !ui->of_kind("warning").empty();
    };
    QEventLoop loop;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0) {
            const double gap = (now - last) / 1e6;
            std::vector<double>& list = gaps[phase];
            if (phase == 1 && (list.empty() || gap > *std::max_element(list.begin(), list.end())))
                longest_at = since_command.nsecsElapsed() / 1e9;
            list.push_back(gap);
        }
        last = now;
        scroll.setValue(scroll.value() < scroll.maximum() ? scroll.value() + 1 : 0);
        window.repaint();
        if (phase == 1 && done())
            loop.quit();
    });
    ticks.start();
    // The machine's own noise first: the same ticks for 5 s with no job.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    phase = 1;
    since_command.start();
    page.practice_toolbar()->rehearsal_action()->trigger();
    if (!done())
        loop.exec();
    const double seconds = since_command.elapsed() / 1000.0;
    ticks.stop();
    if (!ui->of_kind("warning").empty()) {
        std::fprintf(stderr, "%s\n", qPrintable(ui->of_kind("warning")[0].text));
        return 1;
    }
    const auto summary = [](std::vector<double> list) {
        std::sort(list.begin(), list.end());
        const auto at = [&](double share) {
            return list.empty() ? 0.0
                                : list[std::min(list.size() - 1, size_t(share * list.size()))];
        };
        return QString("%1 ticks, median gap %2 ms, 99th %3 ms, longest %4 ms")
            .arg(list.size())
            .arg(at(0.5), 0, 'f', 1)
            .arg(at(0.99), 0, 'f', 1)
            .arg(list.empty() ? 0.0 : list.back(), 0, 'f', 1);
    };
    std::printf("window ticking every 5 ms, no job: %s\n", qPrintable(summary(gaps[0])));
    std::printf("while five MP3 rehearsal tracks of a %d-minute SATB song are written from the "
                "page (%.1f s): %s (%.1f s after the command); target under 100 ms\n",
                minutes, seconds, qPrintable(summary(gaps[1])), longest_at);
    return !gaps[1].empty() && *std::max_element(gaps[1].begin(), gaps[1].end()) < 100 ? 0 : 2;
}
