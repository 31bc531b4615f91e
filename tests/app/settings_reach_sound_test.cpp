// What the user sets in the volume dialog and on the practice toolbar,
// followed to what the synthesizer receives and what the rehearsal tracks
// hold. The page is driven as a user drives it: the song opened from its
// file, the actions found by their text, the practice options set on their
// toolbar, the dialogs answered by the scripted front. Only the grid's
// selection is made on the page's own widget, in select_measures.
#include <array>
#include <ostream>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QItemSelectionModel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include "../cli/song_files.h"
#include "../playback/audio_file_probe.h"
#include "grid/solfa_table.h"
#include "support/page_fixture.h"

namespace {

using audio_file_probe::level;
using audio_file_probe::midi_hz;

// Stamps each note-on on a monotonic clock, in milliseconds.
class StampingSynthesizer : public RecordingSynthesizer {
public:
    StampingSynthesizer() { clock.start(); }
    int noteon(int channel, int key, int velocity) override {
        stamps.push_back({key, clock.nsecsElapsed() / 1e6});
        return RecordingSynthesizer::noteon(channel, key, velocity);
    }
    struct Stamp {
        int pitch;
        double ms;
    };
    QElapsedTimer clock;
    std::vector<Stamp> stamps;
};

// The page over a resource root whose only bank is the test's sine, so the
// rehearsal tracks can be measured pitch by pitch.
class SettingsReachSound : public PageFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("sf2");
        ASSERT_TRUE(QFile::copy(KANTILO_TEST_BANK, root.filePath("sf2/tiny.sf2")));
        qputenv("KANTILO_RESOURCE_ROOT", root.path().toUtf8());
        build();
    }
    void TearDown() override { qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR); }
    std::unique_ptr<RecordingSynthesizer> make_recording_synthesizer() override {
        auto synth = std::make_unique<StampingSynthesizer>();
        stamping = synth.get();
        return synth;
    }

    // Opens a song written to a file, as the user opens one.
    void open_song(const QString& time_signature, const QString& tempo,
                   const std::array<QStringList, 4>& voices, int measures = 1) {
        const QString file = files.filePath("song.solfa");
        ASSERT_TRUE(write_song(file, time_signature, tempo, "C", voices, {}, measures));
        ui().answer_file(file);
        trigger("HANOKATRA");
        ASSERT_TRUE(ui().of_kind("critical").empty());
    }

    void trigger(const QString& text) {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text)
                return action->trigger();
        FAIL() << "no action " << text.toStdString();
    }

    // The volume dialog answered with soprano, alto, tenor and bass.
    void set_volumes(const std::array<int, 4>& volumes) {
        ui().answer_volumes({{Voice::soprano, volumes[0]},
                             {Voice::alto, volumes[1]},
                             {Voice::tenor, volumes[2]},
                             {Voice::bass, volumes[3]}});
        trigger("VOLUME");
    }

    QToolBar* practice_toolbar() const {
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            if (bar->windowTitle() == "Répétition")
                return bar;
        return nullptr;
    }
    // The practice toolbar's fields, as the user sets them; the rest stay as
    // a fresh start has them, whatever an earlier test left remembered.
    void set_practice(int tempo_percent, bool count_in, const QString& focus, bool loop) {
        QToolBar* bar = practice_toolbar();
        ASSERT_NE(bar, nullptr);
        auto* tempo = bar->findChild<QSpinBox*>();
        auto* count = bar->findChild<QCheckBox*>();
        auto* voices = bar->findChild<QComboBox*>();
        ASSERT_TRUE(tempo && count && voices);
        tempo->setValue(tempo_percent);
        count->setChecked(count_in);
        const int index = voices->findText(focus);
        ASSERT_GE(index, 0) << focus.toStdString();
        voices->setCurrentIndex(index);
        for (QAction* action : bar->actions())
            if (action->text() == "Boucle")
                action->setChecked(loop);
    }

    // Selects the soprano cells of measures first to last (from 0), as a drag
    // across them would.
    void select_measures(int first, int last, int measure_columns) {
        auto* grid = window->findChild<SolfaTable*>();
        ASSERT_NE(grid, nullptr);
        QAbstractItemView& view = *grid;
        const QModelIndex from = view.model()->index(2, first * measure_columns);
        const QModelIndex to = view.model()->index(2, (last + 1) * measure_columns - 1);
        view.selectionModel()->select(QItemSelection(from, to),
                                      QItemSelectionModel::ClearAndSelect);
    }

    // The channel volumes (controller 7) channels 1 to 4 last received.
    std::array<int, 4> voice_volumes_sent() const {
        std::array<int, 4> volumes{-1, -1, -1, -1};
        for (const QString& call : stamping->calls) {
            const QStringList parts = call.split(' ');
            if (parts.size() == 4 && parts[0] == "cc" && parts[2] == "7") {
                const int channel = parts[1].toInt();
                if (channel >= 1 && channel <= 4)
                    volumes[std::size_t(channel - 1)] = parts[3].toInt();
            }
        }
        return volumes;
    }

    // Runs the event loop until `done` holds or `ms` have passed.
    static void run_until(const std::function<bool()>& done, int ms) {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        check.start(5);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        if (!done())
            loop.exec();
    }

    QTemporaryDir root;
    QTemporaryDir files;
    StampingSynthesizer* stamping = nullptr;
};

// Four voices, each on its own pitch: soprano s (G4), alto m (E4), tenor d
// (C3), bass s, (G2), in key C.
const std::array<int, 4> voice_pitches = {67, 64, 48, 43};
std::array<QStringList, 4> held_voices(int beats) {
    std::array<QStringList, 4> voices = {QStringList{"s"}, {"m"}, {"d"}, {"s,"}};
    for (QStringList& voice : voices)
        while (voice.size() < beats)
            voice << "-";
    return voices;
}

struct VolumeCase {
    const char* name;
    std::array<int, 4> dialog; // soprano, alto, tenor, bass
    const char* focus;         // as the practice toolbar lists it
    std::array<int, 4> sent;   // controller 7 on channels 1 to 4
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayVolumes : public SettingsReachSound, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(PlayVolumes, TheSynthesizerGetsTheDialogsVolumesWithTheFocusApplied) {
    const VolumeCase& c = GetParam();
    open_song("2/4", "80", held_voices(2));
    set_volumes(c.dialog);
    set_practice(100, false, c.focus, false);
    stamping->calls.clear();
    stamping->stamps.clear();
    trigger("MANDEFA");
    EXPECT_EQ(voice_volumes_sent(), c.sent);
    // A muted voice is still played, only silent: all four start at once.
    std::vector<int> started;
    for (const auto& stamp : stamping->stamps)
        started.push_back(stamp.pitch);
    EXPECT_EQ(started, std::vector<int>(voice_pitches.begin(), voice_pitches.end()));
    trigger("MANAJANONA");
}

// A voice that is not the focused one sounds at half its volume, about 12 dB
// down; a muted voice stays silent, focused or not.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayVolumes,
    ::testing::Values(
        VolumeCase{"AllVoices", {0, 50, 100, 64}, "Toutes les voix", {0, 50, 100, 64}},
        VolumeCase{"FocusOnTheMutedSoprano", {0, 50, 100, 64}, "Soprano", {0, 25, 50, 32}},
        VolumeCase{"FocusOnAlto", {0, 50, 100, 64}, "Alto", {0, 50, 50, 32}},
        VolumeCase{"FocusOnBassTenorMuted", {100, 50, 0, 64}, "Basse", {50, 25, 0, 64}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsReachSound, TheLoopRepeatsTheSelectedMeasuresEachTurnWhenThePreviousEnds) {
    // 2/4 at 240: a beat lasts 250 ms, the two selected measures one second.
    open_song("2/4", "240", {QStringList{"d", "r", "m", "f", "s", "l"}}, 3);
    set_practice(100, false, "Toutes les voix", true);
    select_measures(1, 2, 3);
    trigger("MANDEFA");
    // Three turns, or the performance's end if it does not come back.
    run_until(
        [&] { return stamping->stamps.size() >= 12 || stamping->calls.contains("cc 15 123 0"); },
        10000);
    trigger("MANAJANONA");

    ASSERT_GE(stamping->stamps.size(), 12u);
    const int turn_notes[4] = {64, 65, 67, 69}; // m f s l
    const double start = stamping->stamps[0].ms;
    for (std::size_t i = 0; i < 12; ++i) {
        const auto& stamp = stamping->stamps[i];
        EXPECT_EQ(stamp.pitch, turn_notes[i % 4]) << "note " << i;
        // Due i beats after the first: the turns follow each other without a
        // gap. The margin, under half a beat, leaves room for a busy machine.
        EXPECT_NEAR(stamp.ms - start, 250.0 * double(i), 100.0) << "note " << i;
    }
}

TEST_F(SettingsReachSound, RehearsalTracksKeepThePracticeTempoTheCountInAndTheMutes) {
    // 3/4 at 120, one measure: at 50 % a beat lasts one second, and the
    // count-in adds a measure of three clicks before the song.
    open_song("3/4", "120", held_voices(3));
    set_volumes({100, 0, 100, 100});
    set_practice(50, true, "Toutes les voix", false);
    ui().answer_file(files.path());
    ui().answer_file("wav");
    trigger("Pistes de répétition…");
    wait_for_job(page->rehearsal());
    ASSERT_TRUE(ui().of_kind("warning").empty()) << ui().of_kind("warning")[0].text.toStdString();

    const QStringList tracks = QDir(files.path()).entryList({"*.wav"}, QDir::Files);
    ASSERT_TRUE(tracks.contains("Hira - Tutti.wav")) << tracks.join(", ").toStdString();
    for (const QString& track : tracks)
        EXPECT_EQ(audio_file_probe::read(files.filePath(track)).frames, 6 * 44100)
            << track.toStdString();

    const audio_file_probe::Sound tutti =
        audio_file_probe::read(files.filePath("Hira - Tutti.wav"));
    const std::size_t second = 44100;
    const double accent = midi_hz(101), click = midi_hz(96);
    for (std::size_t beat = 0; beat < 3; ++beat) {
        const std::size_t at = beat * second;
        const double heard = level(tutti.samples, beat == 0 ? accent : click, at, at + second / 10);
        EXPECT_GT(heard, 50.0) << "click " << beat;
        for (int pitch : voice_pitches)
            EXPECT_LT(level(tutti.samples, midi_hz(pitch), at, at + second / 10), heard / 10)
                << "pitch " << pitch << " before the song, beat " << beat;
    }
    const std::size_t from = 3 * second + second / 2, to = 5 * second + second / 2;
    std::array<double, 4> heard{};
    for (int voice = 0; voice < 4; ++voice)
        heard[std::size_t(voice)] = level(tutti.samples, midi_hz(voice_pitches[voice]), from, to);
    for (int voice : {0, 2, 3})
        EXPECT_GT(heard[std::size_t(voice)], 50.0) << "voice " << voice;
    // What leaks from the other voices' pitches, no alto of its own.
    EXPECT_LT(heard[1], heard[0] / 100) << "the muted alto";
}

} // namespace
