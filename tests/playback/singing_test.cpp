// What the voices sing, measured in the rendered sound: pitch, where each
// vowel begins, held notes, syllable names and the singing bank's failures.
#include <algorithm>
#include <cmath>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "audio_file_probe.h"
#include "playback/fluid_synthesizer.h"
#include "playback/performance_plan.h"
#include "playback/rehearsal_tracks.h"
#include "playback/singing_bank.h"
#include "playback/sung_events.h"
#include "score_grid.h"
#include "support/sung_rendering.h"
#include "tools/voice_analysis.h"

namespace {

const QString tiny_bank = KANTILO_TEST_BANK;
const QString singing_bank = QString(KANTILO_BUILD_DIR) + "/" + singing_bank_relative_path;
using sung_rendering::cents;
using sung_rendering::frame;
using sung_rendering::middle_pitch;
using sung_rendering::rate;
using sung_rendering::Rendering;
using sung_rendering::SungNote;

// The voices of `sings` singing, the others playing the test bank's sine.
Rendering render_sung(const PerformancePlan& plan, std::array<bool, 4> sings) {
    QString error;
    std::optional<Rendering> sung =
        sung_rendering::render(plan, sings, tiny_bank, singing_bank, error);
    EXPECT_TRUE(sung) << error.toStdString();
    return sung ? *sung : Rendering{};
}

// 3/4: each note held two beats, then a beat of rest.
std::array<QStringList, 4> spaced(int voice, const QStringList& notes) {
    std::array<QStringList, 4> voices;
    for (const QString& note : notes)
        voices[voice] << note << "-"
                      << "";
    return voices;
}

struct SungCase {
    const char* name;
    int voice; // 0 soprano to 3 bass
    const char* key;
    QStringList notes;
};

class SungNotes : public ::testing::TestWithParam<SungCase> {};

// Each note at its pitch, its vowel on the beat: every chromatic syllable,
// in the three octaves, for each voice, up to the system's lowest and
// highest keys.
TEST_P(SungNotes, AreInTuneAndTheirVowelStartsOnTheBeat) {
    const SungCase& c = GetParam();
    const int measures = int(c.notes.size());
    const PerformancePlan plan =
        read_performance(score_grid(3, measures, spaced(c.voice, c.notes)), c.key, "120", "3/4", 0)
            .plan();
    std::array<bool, 4> sings{};
    sings[c.voice] = true;
    const Rendering sung = render_sung(plan, sings);
    ASSERT_EQ(sung.notes.size(), c.notes.size());
    for (std::size_t n = 0; n < sung.notes.size(); ++n) {
        const SungNote& note = sung.notes[n];
        const std::string which = c.notes[int(n)].toStdString();
        const std::optional<double> onset = sung_rendering::vowel_onset_ms(sung.mono, note);
        ASSERT_TRUE(onset) << which;
        EXPECT_NEAR(*onset, note.vowel_due_ms, 20.0) << which;
        const double hz = middle_pitch(sung.mono, note);
        EXPECT_NEAR(cents(hz, note.pitch), 0.0, 20.0) << which << " " << hz << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Voices, SungNotes,
    ::testing::Values(
        SungCase{"soprano",
                 0,
                 "C",
                 {"d,", "di", "r'", "ri,", "m", "f'", "fi,", "s", "si'", "l,", "ta", "t'"}},
        SungCase{"alto_top", 1, "B", {"d", "ri'", "f,", "si", "ta'", "t'", "m,"}},
        SungCase{"tenor", 2, "A", {"di,", "r", "ri'", "m,", "f", "fi'", "s,", "si", "l'", "t"}},
        SungCase{"bass_bottom", 3, "C", {"d,", "m", "s'", "ta,", "t'", "l"}},
        // Hissed consonants, whose noise a vowel's onset must not be taken
        // for, on samples from the bottom to the top of each voice.
        SungCase{"soprano_hissed", 0, "B", {"s,", "fi,", "si", "f", "s'", "si'", "fi'"}},
        SungCase{"bass_hissed", 3, "C", {"si,", "f,", "s", "fi", "si'", "f'", "s'"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeldCase {
    const char* name;
    int voice;
    const char* note; // in key C
    int pitch;
};

class SungHold : public ::testing::TestWithParam<HeldCase> {};

// A note held over the bar line sings one syllable, in tune to its end,
// without a gap or a click where its vowel loops.
TEST_P(SungHold, HoldsOneVowelAcrossTheMeasureWithoutGapOrClick) {
    const HeldCase& c = GetParam();
    // 2/4 at 60: the note held four beats over two measures, then a rest.
    std::array<QStringList, 4> voices;
    voices[c.voice] = QStringList{c.note, "-", "-", "-", "", ""};
    const PerformancePlan plan =
        read_performance(score_grid(2, 3, voices), "C", "60", "2/4", 0).plan();
    std::array<bool, 4> sings{};
    sings[c.voice] = true;
    const Rendering sung = render_sung(plan, sings);
    ASSERT_EQ(sung.notes.size(), 1u);
    const SungNote& note = sung.notes[0];
    ASSERT_EQ(note.pitch, c.pitch);
    EXPECT_NEAR(note.length_ms, 4000.0, 1.0);
    const auto [from, to] = sung_rendering::held_part(note);
    const auto vowel = voice_analysis::find_vowel(sung.mono, rate, frame(note.vowel_due_ms - 300),
                                                  frame(note.vowel_due_ms + 4200),
                                                  sung_rendering::hz_of(note.pitch));
    ASSERT_TRUE(vowel);
    // One vowel all along: its loudness never falls to half.
    EXPECT_LE(vowel->onset, from);
    EXPECT_GE(vowel->end, to);
    // The loop's seam adds no burst that the voice's own periods lack.
    EXPECT_LE(sung_rendering::click_ratio(sung.mono, note), 4.0);
    const double late = voice_analysis::fundamental(sung.mono, to - frame(500), to, rate);
    EXPECT_NEAR(cents(late, c.pitch), 0.0, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Voices, SungHold,
                         ::testing::Values(HeldCase{"soprano_so", 0, "s", 67},
                                           HeldCase{"soprano_fa", 0, "f", 65},
                                           HeldCase{"soprano_la", 0, "l", 69},
                                           HeldCase{"bass_so", 3, "s", 55},
                                           HeldCase{"bass_la", 3, "l", 57}),
                         [](const auto& info) { return std::string(info.param.name); });

// The syllable follows the key in force: after a key mark the same pitch
// takes another name, heard in its vowel.
TEST(SungSyllables, FollowTheKeyMarkMidSong) {
    // 2/4, key C: the tenor's "l" is A3, "la"; from measure 2 the key is A:
    // its "d" is A3, "do".
    const PerformancePlan plan =
        read_performance(score_grid(2, 2, {QStringList{}, {}, {"l", "", "d", ""}, {}}, {{3, "A"}}),
                         "C", "60", "2/4", 0)
            .plan();
    const Rendering sung = render_sung(plan, {false, false, true, false});
    ASSERT_EQ(sung.notes.size(), 2u);
    EXPECT_EQ(sung.notes[0].pitch, 57);
    EXPECT_EQ(sung.notes[1].pitch, 57);
    EXPECT_EQ(sung.notes[0].program, 12 + 9); // the low voice's "la"
    EXPECT_EQ(sung.notes[1].program, 12 + 0); // its "do"
    std::array<voice_analysis::Formants, 2> heard;
    for (int n = 0; n < 2; ++n) {
        const double at = sung.notes[n].vowel_due_ms + 200;
        heard[n] = voice_analysis::formants(sung.mono, frame(at), frame(at + 500), rate);
    }
    // "a" is open and forward, "o" round and back: a higher first and second formant.
    EXPECT_GT(heard[0].f1, heard[1].f1 + 150) << heard[0].f1 << " " << heard[1].f1;
    EXPECT_GT(heard[0].f2, heard[1].f2 + 200) << heard[0].f2 << " " << heard[1].f2;
}

// Notes that follow each other: each consonant cuts the vowel before it and
// the next vowel still falls on its beat, also at a quick tempo.
TEST(SungSyllables, LegatoNotesKeepTheirVowelsOnTheBeat) {
    const PerformancePlan plan =
        read_performance(
            score_grid(4, 2, {QStringList{"d", "r", "m", "f", "s", "l", "t", "d'"}, {}, {}, {}}),
            "C", "100", "4/4", 0)
            .plan();
    const Rendering sung = render_sung(plan, {true, false, false, false});
    ASSERT_EQ(sung.notes.size(), 8u);
    for (const SungNote& note : sung.notes) {
        EXPECT_NEAR(note.length_ms, 600.0, 1.0);
        const double hz = middle_pitch(sung.mono, note);
        EXPECT_NEAR(cents(hz, note.pitch), 0.0, 20.0) << note.pitch;
    }
}

// A sung loop: each turn's first syllable is sung on the loop's first beat,
// its consonant before it, in every turn.
TEST(SungLoop, EveryTurnStartsWithItsConsonantBeforeTheBeat) {
    std::vector<PlaybackEvent> score =
        read_performance(score_grid(2, 3, {QStringList{"s", "-", "m", "r", "d", ""}, {}, {}, {}}),
                         "C", "60", "2/4", 0)
            .plan()
            .events;
    SungVoices singing;
    singing.sings = {true, false, false, false};
    singing.key_marks = {{0, "C"}};
    for (auto& voice : singing.bank.consonant_ms)
        voice.fill(100);
    const PlaybackTempo tempo{60, 1000, 100};
    const PerformanceArrangement a =
        arrange_performance(score, 0, 2, tempo, false, MeasureRange{0, 1}, &singing);
    const PerformanceTimeline& t = a.timeline;
    ASSERT_TRUE(t.repeats());
    // Consonants of 100 ms at the samples' own keys: G4 and E4 are sample
    // keys, D4 a key above one, its consonant a semitone quicker (94 ms).
    // The first "s" sings its consonant in a pause of 100 ms before the
    // loop's first beat; every later turn's "s" at the end of the turn before.
    std::vector<std::pair<qint64, int>> ons; // due, pitch
    for (std::int64_t turn = 0; turn < 3; ++turn)
        for (std::size_t g = turn == 0 ? 0 : t.repeat_first(); g < t.groups().size(); ++g)
            for (int i = t.groups()[g].first; i < t.groups()[g].end; ++i)
                if (a.events[i].is_on())
                    ons.push_back({t.due_ms(g, turn), a.events[i].pitch});
    const std::vector<std::pair<qint64, int>> want = {
        {0, 67},    {2000, 64}, {3006, 62},  {4000, 67},  {6000, 64},
        {7006, 62}, {8000, 67}, {10000, 64}, {11006, 62}, {12000, 67}};
    EXPECT_EQ(ons, want);
    // The turn's last note is released where the next turn's consonant begins.
    for (std::size_t g = 0; g < t.groups().size(); ++g)
        for (int i = t.groups()[g].first; i < t.groups()[g].end; ++i) {
            if (!a.events[i].is_on()) {
                EXPECT_LE(t.due_ms(g, 0), 4000) << i;
            }
        }
}

// With --sing the voice's own track has it singing and the others playing;
// the tutti has all singing; mutes, the practice tempo and the count-in stay.
TEST(SungRehearsal, TrackSingsItsVoiceTuttiSingsAllMutesStay) {
    // 2/4 at 120: soprano s (G4), alto l (A4), tenor d (C3), bass s, (G2),
    // each held four measures: vowels with a strong second harmonic.
    std::array<QStringList, 4> voices;
    const QStringList notes = {"s", "l", "d", "s,"};
    for (int voice = 0; voice < 4; ++voice) {
        voices[voice] << notes[voice];
        for (int beat = 1; beat < 8; ++beat)
            voices[voice] << "-";
    }
    QTemporaryDir folder;
    RehearsalJob job;
    job.plan = read_performance(score_grid(2, 4, voices), "C", "120", "2/4", 0).plan();
    job.title = "Chant";
    job.bank_path = tiny_bank;
    job.folder = folder.path();
    job.format = AudioFormat::wav;
    job.tempo_percent = 50;
    job.count_in = true;
    job.volumes = {{Voice::tenor, 0}};
    job.tracks = rehearsal_tracks(job.plan, {"soprano", "tutti"});
    job.singing_bank_path = singing_bank;
    const RehearsalResult result = write_rehearsal_tracks(job, {});
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.written.size(), 2);
    // The second harmonic tells a sung voice from the sine the bank plays.
    const int pitches[4] = {67, 69, 48, 43};
    const auto harmonic = [&](const audio_file_probe::Sound& sound, int voice) {
        // Beat cells of 1 s at half tempo; the count-in takes the first 2 s.
        const std::size_t from = 4 * rate, to = from + rate / 10;
        return audio_file_probe::level(sound.samples, 2 * audio_file_probe::midi_hz(pitches[voice]),
                                       from, to);
    };
    const auto fundamental = [&](const audio_file_probe::Sound& sound, int voice) {
        const std::size_t from = 4 * rate, to = from + rate / 10;
        return audio_file_probe::level(sound.samples, audio_file_probe::midi_hz(pitches[voice]),
                                       from, to);
    };
    const audio_file_probe::Sound soprano = audio_file_probe::read(result.written[0]);
    const audio_file_probe::Sound tutti = audio_file_probe::read(result.written[1]);
    // Half tempo: 4 measures of 2 s, after a count-in measure of 2 s.
    EXPECT_NEAR(double(soprano.frames) / rate, 10.0, 0.5);
    EXPECT_GT(harmonic(soprano, 0), 100.0); // the soprano sings
    for (int voice : {1, 3}) {
        EXPECT_GT(fundamental(soprano, voice), 50.0) << voice; // the others play
        // and sing in the tutti.
        EXPECT_GT(harmonic(tutti, voice), 2 * harmonic(soprano, voice) + 5.0) << voice;
    }
    EXPECT_LT(fundamental(tutti, 2), 20.0); // the tenor is muted
}

struct BadBank {
    const char* name;
    QByteArray bytes; // empty: no file at all
};

class BadSingingBank : public ::testing::TestWithParam<BadBank> {};

// A missing or damaged singing bank: one clear reason, and no singing.
TEST_P(BadSingingBank, IsRefusedWithAClearReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath("solfege.sf2");
    if (!GetParam().bytes.isEmpty()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().bytes);
    }
    auto synth = FluidSynthesizer::offline();
    int sfid = 0;
    QString error;
    EXPECT_FALSE(load_singing_bank(*synth, path, sfid, error));
    EXPECT_TRUE(error.startsWith("banque de chant")) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_FALSE(error.contains('\n'));
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

INSTANTIATE_TEST_SUITE_P(
    Banks, BadSingingBank,
    ::testing::Values(BadBank{"missing", {}}, BadBank{"not_a_soundfont", "RIFF....sfbk junk"},
                      BadBank{"truncated", file_bytes(singing_bank).left(100000)},
                      // A sound bank, but no syllables in it.
                      BadBank{"an_instrument_bank", file_bytes(tiny_bank)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
