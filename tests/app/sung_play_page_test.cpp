// "Chanter les notes" on the practice toolbar and in the rehearsal dialog:
// which voices sing, with which syllable and how early, as the synthesizer
// receives them; and a singing bank that cannot be read.
#include <array>
#include <ostream>
#include <set>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include "app/resources.h"
#include "playback/singing_bank.h"
#include "playback/singing_layout.h"
#include "playback_fixture.h"

namespace {

constexpr int consonant_ms = 100;

// The singing bank as the recording synthesizer reads it: every consonant
// lasts 100 ms at its sample's own key.
QString singing_preset(const QString& path, int bank, int preset) {
    if (!path.endsWith("solfege.sf2") || bank != 0 || preset < 0 ||
        preset >= singing_layout::voice_count * singing_layout::syllable_count)
        return {};
    return QString("%1 %2")
        .arg(singing_layout::sung_names[preset % singing_layout::syllable_count])
        .arg(consonant_ms);
}

// Each voice on a key that is its sample's root, so its consonant is the
// preset's own: soprano s (67), alto m (64), tenor m (52), bass s, (43), in C.
const std::array<QStringList, 4> voices = {QStringList{"s", "s", "s", "s"},
                                           {"m", "m", "m", "m"},
                                           {"m", "m", "m", "m"},
                                           {"s,", "s,", "s,", "s,"}};
// The syllable presets they select: so and mi, high voice then low voice.
const std::array<int, 4> presets = {7, 4, 16, 19};

class SungPlay : public PlaybackPage {
protected:
    void SetUp() override {
        open({"", "2/4", "120", "C"}, 2);
        rec->preset_names = singing_preset;
        for (int voice = 0; voice < 4; ++voice)
            write_voice(voice, voices[std::size_t(voice)]);
    }

    QToolBar* practice_toolbar() const {
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            if (bar->windowTitle() == "Répétition")
                return bar;
        return nullptr;
    }
    template <typename W> W* on_toolbar(const QString& text = {}) const {
        for (W* widget : practice_toolbar()->findChildren<W*>())
            if (text.isEmpty() || widget->property("text").toString() == text)
                return widget;
        return nullptr;
    }
    void set_practice(bool sing, const QString& focus, int tempo_percent, bool count_in) {
        on_toolbar<QCheckBox>("Chanter les notes")->setChecked(sing);
        auto* list = on_toolbar<QComboBox>();
        list->setCurrentIndex(list->findText(focus));
        on_toolbar<QSpinBox>()->setValue(tempo_percent);
        on_toolbar<QCheckBox>("Décompte")->setChecked(count_in);
    }

    // Play, then every group sent at once, without waiting for its time.
    void play_through() {
        page->table().set_current_cell(2, 0);
        rec->calls.clear();
        page->play_action()->trigger();
        ASSERT_NE(page->player().engine(), nullptr);
        for (int guard = 0; page->player().engine()->is_playing() && guard < 1000; ++guard)
            page->player().engine()->play_next_group();
    }

    int singing_sfid() const { return rec->sfid_of(resource_path(singing_bank_relative_path)); }

    // What each channel (1 to 4) received, in order.
    QStringList channel_calls(int channel) const {
        QStringList out;
        for (const QString& call : rec->calls) {
            const QStringList parts = call.split(' ');
            if (parts.size() >= 2 && parts[1] == QString::number(channel) &&
                (parts[0] == "noteon" || parts[0] == "program_select"))
                out << call;
        }
        return out;
    }

    // The moment each note-on of `channel` is due, in ms from the start.
    std::vector<qint64> note_on_times(int channel) const {
        std::vector<qint64> out;
        const PerformanceTimeline& timeline = page->player().engine()->timeline();
        for (std::size_t g = 0; g < timeline.groups().size(); ++g)
            for (int i = timeline.groups()[g].first; i < timeline.groups()[g].end; ++i) {
                const PlaybackEvent& event = page->player().engine()->events()[std::size_t(i)];
                if (event.is_on() && event.channel == channel)
                    out.push_back(timeline.due_ms(g, 0));
            }
        return out;
    }
};

struct SingCase {
    const char* name;
    bool sing;
    const char* focus;
    std::array<int, 4> volumes; // soprano to bass, in the volume dialog
    int tempo_percent;
    bool count_in;
    std::set<int> sung_channels;
};

void PrintTo(const SingCase& c, std::ostream* os) {
    *os << c.name;
}

class SingWith : public SungPlay, public ::testing::WithParamInterface<SingCase> {};

TEST_P(SingWith, TheFocusedVoiceSingsItsSyllablesAheadOfTheBeatByItsConsonant) {
    const SingCase& c = GetParam();
    set_practice(c.sing, c.focus, c.tempo_percent, c.count_in);
    ui().answer_volumes({{Voice::soprano, c.volumes[0]},
                         {Voice::alto, c.volumes[1]},
                         {Voice::tenor, c.volumes[2]},
                         {Voice::bass, c.volumes[3]}});
    page->volume_action()->trigger();
    play_through();
    const int sfid = singing_sfid();
    EXPECT_EQ(sfid >= 0, c.sing);
    EXPECT_EQ(window->statusBar()->currentMessage(), "");

    const double beat_ms = 500.0 * 100 / c.tempo_percent;
    // The first beat of the song: after the count-in measure, or, when it
    // opens on a sung note, after that note's consonant.
    const double first_beat =
        c.count_in ? 2 * beat_ms : (c.sung_channels.empty() ? 0.0 : consonant_ms);
    for (int channel = 1; channel <= 4; ++channel) {
        const bool sung = c.sung_channels.count(channel) > 0;
        const QStringList calls = channel_calls(channel);
        const QString note_on = QString("noteon %1 ").arg(channel);
        ASSERT_EQ(calls.filter(note_on).size(), 4) << "channel " << channel;
        const QString select = QString("program_select %1 %2 0 %3")
                                   .arg(channel)
                                   .arg(sfid)
                                   .arg(presets[std::size_t(channel - 1)]);
        // A sung note selects its syllable right before it starts.
        for (int i = 0; i < calls.size(); ++i) {
            if (calls[i].startsWith(note_on)) {
                EXPECT_EQ(i > 0 && calls[i - 1] == select, sung)
                    << "channel " << channel << ", call " << i;
            }
        }

        const std::vector<qint64> times = note_on_times(channel);
        ASSERT_EQ(times.size(), 4u);
        for (std::size_t beat = 0; beat < 4; ++beat)
            EXPECT_NEAR(double(times[beat]),
                        first_beat + beat * beat_ms - (sung ? consonant_ms : 0), 1.0)
                << "channel " << channel << ", beat " << beat;
    }
    // A muted voice sings in silence, as it plays in silence.
    for (int channel = 1; channel <= 4; ++channel) {
        if (c.volumes[std::size_t(channel - 1)] == 0) {
            EXPECT_TRUE(rec->calls.contains(QString("cc %1 7 0").arg(channel)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SingWith,
    ::testing::Values(
        SingCase{"SopranoFocused", true, "Soprano", {100, 100, 100, 100}, 100, false, {1}},
        SingCase{"NoFocusAllFourSing",
                 true,
                 "Toutes les voix",
                 {100, 100, 100, 100},
                 100,
                 false,
                 {1, 2, 3, 4}},
        SingCase{"MutedBassSlowWithCountIn", true, "Basse", {100, 100, 100, 0}, 50, true, {4}},
        SingCase{"AltoFastWithCountIn", true, "Alto", {100, 0, 100, 100}, 150, true, {2}},
        SingCase{"UncheckedNothingSings", false, "Ténor", {100, 100, 100, 100}, 100, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SungPlay, TheLoopSingsEachTurn) {
    set_practice(true, "Soprano", 100, false);
    page->practice_toolbar()->loop_action()->setChecked(true);
    page->table().select_range(2, 0, 2, 5);
    rec->calls.clear();
    page->play_action()->trigger();
    ASSERT_NE(page->player().engine(), nullptr);
    ASSERT_TRUE(page->player().engine()->timeline().repeats());
    // Three turns of four notes.
    for (int guard = 0; guard < 1000 && channel_calls(1).filter("noteon").size() < 12; ++guard)
        page->player().engine()->play_next_group();
    page->stop();
    const QStringList calls = channel_calls(1);
    ASSERT_GE(calls.filter("noteon").size(), 12);
    const QString select = QString("program_select 1 %1 0 7").arg(singing_sfid());
    for (int i = 1; i < calls.size(); ++i) {
        if (calls[i].startsWith("noteon")) {
            EXPECT_EQ(calls[i - 1], select) << "call " << i;
        }
    }
}

// A singing bank that cannot be read: one notice, and the voices play.
struct BadBankCase {
    const char* name;
    bool present;       // the file is there
    bool names_presets; // and names its presets as a singing bank does
    const char* told;
};

void PrintTo(const BadBankCase& c, std::ostream* os) {
    *os << c.name;
}

class BadSingingBank : public SungPlay, public ::testing::WithParamInterface<BadBankCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("sf2/chant");
        ASSERT_TRUE(QFile::copy(KANTILO_TEST_BANK, root.filePath("sf2/tiny.sf2")));
        if (GetParam().present) {
            ASSERT_TRUE(QFile::copy(KANTILO_TEST_BANK, root.filePath("sf2/chant/solfege.sf2")));
        }
        qputenv("KANTILO_RESOURCE_ROOT", root.path().toUtf8());
        SungPlay::SetUp();
        if (!GetParam().names_presets)
            rec->preset_names = nullptr;
    }
    void TearDown() override { qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR); }
    QTemporaryDir root;
    QTemporaryDir tracks;
};

TEST_P(BadSingingBank, IsToldOnceAndPlayAndTheTracksGoOnWithTheInstrument) {
    set_practice(true, "Toutes les voix", 100, false);
    play_through();
    const QString notice = window->statusBar()->currentMessage();
    EXPECT_TRUE(notice.startsWith("Chanter les notes : ")) << notice.toStdString();
    EXPECT_TRUE(notice.contains(GetParam().told)) << notice.toStdString();
    EXPECT_TRUE(notice.endsWith("Les voix jouent à l'instrument.")) << notice.toStdString();
    EXPECT_TRUE(ui().shown.empty());
    // Nothing selects a preset of the bank that failed.
    const QString singing_select = QString(" %1 0 ").arg(singing_sfid());
    for (int channel = 1; channel <= 4; ++channel) {
        EXPECT_EQ(channel_calls(channel).filter("noteon").size(), 4) << "channel " << channel;
        EXPECT_TRUE(channel_calls(channel).filter(singing_select).isEmpty())
            << "channel " << channel;
    }

    window->statusBar()->clearMessage();
    play_through();
    EXPECT_EQ(window->statusBar()->currentMessage(), "");
    EXPECT_EQ(channel_calls(1).filter("noteon").size(), 4);

    ui().answer_file(tracks.path());
    ui().answer_item("wav", true);
    page->practice_toolbar()->rehearsal_action()->trigger();
    wait_for_job(page->rehearsal());
    EXPECT_TRUE(ui().of_kind("warning").empty());
    EXPECT_EQ(QDir(tracks.path()).entryList({"*.wav"}, QDir::Files).size(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSingingBank,
    ::testing::Values(BadBankCase{"Missing", false, true, "banque de chant introuvable"},
                      BadBankCase{"NoSingingPresets", true, false, "banque de chant endommagée"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rehearsal dialog's check box: shown as the toolbar has it, and the
// tracks sung with it, played without.
TEST_F(SungPlay, TheRehearsalDialogsCheckBoxSingsTheTracks) {
    QTemporaryDir played, sung;
    const auto write_tracks = [&](const QString& folder, bool sing) {
        ui().answer_file(folder);
        ui().answer_item("wav", sing);
        page->practice_toolbar()->rehearsal_action()->trigger();
        wait_for_job(page->rehearsal());
        EXPECT_TRUE(ui().of_kind("warning").empty());
    };
    set_practice(true, "Soprano", 100, false);
    write_tracks(played.path(), false);
    set_practice(false, "Soprano", 100, false);
    write_tracks(sung.path(), true);
    const auto asked = ui().of_kind("item");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].extra.endsWith("| Chanter les notes=1")) << asked[0].extra.toStdString();
    EXPECT_TRUE(asked[1].extra.endsWith("| Chanter les notes=0")) << asked[1].extra.toStdString();

    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const char* track : {"Chant - Soprano.wav", "Chant - Basse.wav", "Chant - Tutti.wav"}) {
        const QByteArray a = bytes(QDir(played.path()).filePath(track));
        const QByteArray b = bytes(QDir(sung.path()).filePath(track));
        ASSERT_FALSE(a.isEmpty()) << track;
        ASSERT_FALSE(b.isEmpty()) << track;
        EXPECT_TRUE(a != b) << track << " is the same played and sung";
    }
}

} // namespace
