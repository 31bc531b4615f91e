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

    QScrollBar& scroll = *page.table().horizontalScrollBar();
    std::vector<double> gaps;
    QElapsedTimer clock;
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
        if (last >= 0)
            gaps.push_back((now - last) / 1e6);
        last = now;
        scroll.setValue(scroll.value() < scroll.maximum() ? scroll.value() + 1 : 0);
        window.repaint();
        if (done())
            loop.quit();
    });
    ticks.start();
    QElapsedTimer job;
    job.start();
    page.practice_toolbar()->rehearsal_action()->trigger();
    if (!done())
        loop.exec();
    const double seconds = job.elapsed() / 1000.0;
    ticks.stop();
    if (!ui->of_kind("warning").empty()) {
        std::fprintf(stderr, "%s\n", qPrintable(ui->of_kind("warning")[0].text));
        return 1;
    }
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double share) {
        return gaps.empty() ? 0.0 : gaps[std::min(gaps.size() - 1, size_t(share * gaps.size()))];
    };
    std::printf("rehearsal tracks (five MP3) of a %d-minute SATB song written in %.1f s from the "
                "page; window ticks every 5 ms: %zu ticks, median gap %.1f ms, 99th %.1f ms, "
                "longest %.1f ms (target under 100 ms)\n",
                minutes, seconds, gaps.size(), at(0.5), at(0.99), gaps.empty() ? 0 : gaps.back());
    return gaps.empty() || gaps.back() >= 100 ? 2 : 0;
}
