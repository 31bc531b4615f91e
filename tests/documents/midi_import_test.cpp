// Standard MIDI Files into sol-fa: which notes each voice sings, the rhythm,
// tempo, metre, key and words, and files that must be refused.
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "documents/exchange/midi_file.h"
#include "documents/exchange/midi_import.h"
#include "documents/midi_fixture.h"
#include "documents/musicxml_fixture.h"

namespace {
using midi_fixture::quarter;
using midi_fixture::Track;

// Row numbers in the song's grid. The four voices follow each other from `soprano`, so `soprano +
// v` reaches voice `v`, down to the bass at row 5, just above the first lyrics.
constexpr int marks = 0;
constexpr int soprano = 2;
constexpr int first_lyrics = 6;
constexpr int bar44 = 4 * quarter;

// One behaviour of the import: a small file and the song it must give.
struct MidiCase {
    // Also the name of the generated test, so it may hold only letters, digits and underscores,
    // and must differ from the others.
    const char* name;
    QByteArray bytes;
    QString file_name;
    const char* time_signature;
    const char* key;
    const char* tempo;
    // One string per voice, with `|` between beats: "d|-|m|-" is two notes of two beats each, and
    // nothing between two bars is an empty beat.
    std::array<const char*, 4> voices; // beat cells of soprano ... bass
    QStringList remarks;               // the whole report, in order
    const char* lyrics = nullptr;      // beat cells of the first lyric row, when it matters
    const char* marks_row = nullptr;   // beat cells of the marks row, when it matters
    const char* title = nullptr;
};

// googletest finds this by overload when it prints a parameter; the case then appears by name
// rather than as a dump of its fields.
void PrintTo(const MidiCase& c, std::ostream* out) {
    *out << c.name;
}

// A track without notes that carries the settings of the song: 500000 microseconds a quarter is
// 120 a minute, and `time(4, 2)` is 4/4. `fifths` counts sharps, or flats when negative.
Track conductor(const QString& title, int fifths, bool minor = false) {
    return Track().name(title).tempo(500000).time(4, 2).key(fifths, minor);
}

// A hymn line in G for each voice, the tenor above the alto so that only
// the names tell them apart, each note shifted by `late(n)` ticks as a
// player's hands would.
std::vector<Track> hosana(int (*late)(int)) {
    // The tracks go in from bass to soprano, the reverse of the voice order expected in the song.
    // Names and lines share the index `v`, so index 3 is the soprano, the one that gets the words.
    const std::array<const char*, 4> names = {"Basse", "Ténor", "Alto", "Soprano"};
    const std::array<std::vector<int>, 4> lines = {
        std::vector<int>{43, 50, 43, 43, 50, 43}, std::vector<int>{64, 64, 62, 62, 64, 62},
        std::vector<int>{62, 62, 62, 62, 62, 59}, std::vector<int>{67, 69, 71, 67, 69, 67}};
    std::vector<Track> tracks{conductor("Hosana", 1)};
    for (std::size_t v = 0; v < 4; ++v) {
        Track track;
        track.name(QString::fromUtf8(names[v]));
        for (int n = 0; n < 6; ++n) {
            // The sixth note lasts three quarters and ends on beat 8, which fills two measures of
            // 4/4 exactly.
            const int length = n == 5 ? 3 * quarter : quarter;
            // Ticks cannot be negative, so an early first note would be held at 0.
            const int on = std::max(0, n * quarter + late(n));
            // A note ends with the shift of the following one, so neighbours still meet without
            // gap or overlap: with `by_hand`, the second note ends at 960 - 19 = 941, just where
            // the third begins.
            track.note(on, n * quarter + length + late(n + 1), lines[v][std::size_t(n)]);
            if (v == 3)
                track.lyric(on, QStringList{"Ho-", "sa-", "an-", "na", "ho-", "sa"}[n]);
        }
        tracks.push_back(track);
    }
    return tracks;
}

int on_time(int) {
    return 0;
}
// 10 to 30 ms at 120 quarters a minute, early and late.
int by_hand(int n) {
    static const int ms[] = {0, 12, -20, 30, -15, 25, -10};
    // At 120 a quarter lasts 500 ms and 480 ticks, so 30 ms become 28 ticks, the fraction being
    // cut off. The first shift is 0, which leaves the opening note on the beat; index 6 is used
    // only for the end of the last note.
    return ms[n % 7] * quarter / 500;
}

std::vector<MidiCase> cases() {
    // Tenor and bass are written from a do one octave below that of soprano and alto. In G the
    // upper do is key 67 and the lower one 55: key 62 is therefore "s," for the alto but "s" for
    // the tenor, and the bass's 43 is "d,". The two hosana cases share these cells, since playing
    // by hand must change the remarks and not the notes.
    const std::array<const char*, 4> hosana_cells = {"d|r|m|d|r|d|-|-", "s,|s,|s,|s,|s,|m,|-|-",
                                                     "l|l|s|s|l|s|-|-", "d,|s,|d,|d,|s,|d,|-|-"};
    // Some expected values worth tracing: in 6/8 the beat is a dotted quarter, and 60000000 /
    // (666667 × 1.5) falls just below 60, hence "59". Three flats in minor give "D#" as do, so key
    // 60 is "l,". In the case with a later key, the do moves to D at the second measure: key 69 is
    // then "s" and 74 "d'", and the mark stands at beat 4, counted from zero. The note never ended
    // starts at tick 960 and is held to the text event at 1920, two beats.
    return {
        {"four_tracks_named_in_any_order",
         midi_fixture::file(hosana(on_time)),
         "hosana.mid",
         "4/4",
         "G",
         "120",
         hosana_cells,
         {},
         "Ho-|sa-|an-|na|ho-|sa||",
         nullptr,
         "Hosana"},
        {"played_by_hand_quantised_once_per_stretch",
         midi_fixture::file(hosana(by_hand)),
         "hosana.mid",
         "4/4",
         "G",
         "120",
         hosana_cells,
         {"Mesure 1 : joué à la main : notes placées sur la division du temps la plus proche "
          "jusqu'à la mesure 2"},
         "Ho-|sa-|an-|na|ho-|sa||"},
        {"four_channels_of_one_track_by_average_pitch",
         midi_fixture::file({Track()
                                 .name("Fihirana")
                                 .tempo(600000)
                                 .time(3, 2)
                                 .key(0)
                                 .line(0, quarter, {48, 53, 55}, 0)
                                 .line(0, quarter, {64, 65, 67}, 1)
                                 .line(0, quarter, {55, 57, 55}, 2)
                                 .line(0, quarter, {60, 60, 59}, 3)},
                            0),
         "fihirana.mid",
         "3/4",
         "C",
         "100",
         {"m|f|s", "d|d|t,", "s|l|s", "d|f|s"},
         {}},
        {"two_staves_split_by_pitch_with_a_unison",
         midi_fixture::file({Track().tempo(500000).time(3, 2).key(0),
                             Track()
                                 .name("Main droite")
                                 .note(0, quarter, 64)
                                 .note(0, quarter, 60)
                                 .note(quarter, 2 * quarter, 65)
                                 .note(quarter, 2 * quarter, 60)
                                 .note(2 * quarter, 3 * quarter, 67)
                                 .note(3 * quarter, 6 * quarter, 64)
                                 .note(3 * quarter, 6 * quarter, 60),
                             Track()
                                 .name("Main gauche")
                                 .note(0, quarter, 55)
                                 .note(0, quarter, 48)
                                 .note(quarter, 2 * quarter, 57)
                                 .note(quarter, 2 * quarter, 53)
                                 .note(2 * quarter, 3 * quarter, 59)
                                 .note(2 * quarter, 3 * quarter, 43)
                                 .note(3 * quarter, 6 * quarter, 55)
                                 .note(3 * quarter, 6 * quarter, 48)}),
         "piano.mid",
         "3/4",
         "C",
         "120",
         {"m|f|s|m|-|-", "d|d|s|d|-|-", "s|l|t|s|-|-", "d|f|s,|d|-|-"},
         {"Mesure 1 : une seule note pour soprano et alto : elles chantent à l'unisson "
          "jusqu'à la mesure 1"},
         nullptr,
         nullptr,
         "piano"},
        {"one_piano_track_four_voices_from_its_chords",
         midi_fixture::file({Track()
                                 .tempo(500000)
                                 .time(4, 2)
                                 .key(-1)
                                 .note(0, quarter, 69)
                                 .note(0, quarter, 65)
                                 .note(0, quarter, 60)
                                 .note(0, quarter, 53)
                                 .note(quarter, 2 * quarter, 70)
                                 .note(quarter, 2 * quarter, 65)
                                 .note(quarter, 2 * quarter, 62)
                                 .note(quarter, 2 * quarter, 46)
                                 .note(2 * quarter, 3 * quarter, 72)
                                 .note(2 * quarter, 3 * quarter, 65)
                                 .note(2 * quarter, 3 * quarter, 53)
                                 .note(3 * quarter, 4 * quarter, 69)
                                 .note(3 * quarter, 4 * quarter, 65)
                                 .note(3 * quarter, 4 * quarter, 60)
                                 .note(3 * quarter, 4 * quarter, 53)},
                            0),
         "piano.mid",
         "4/4",
         "F",
         "120",
         {"m|f|s|m", "d|d|d|d", "s|l|d'|s", "d|f,|d|d"},
         {"Mesure 1 : une seule note pour alto et tenor : elles chantent à l'unisson "
          "jusqu'à la mesure 1"}},
        {"karaoke_text_events_become_the_words",
         midi_fixture::file({Track().name("Sambatra").text(0, "@KMIDI KARAOKE FILE"),
                             Track()
                                 .name("Words")
                                 .text(0, "@LENGL")
                                 .text(0, "/Sam")
                                 .text(quarter, "ba")
                                 .text(2 * quarter, "tra")
                                 .text(3 * quarter, " i")
                                 .text(4 * quarter, "\\Ze")
                                 .text(5 * quarter, "sy"),
                             Track().name("Melody").line(0, quarter, {60, 62, 64, 65, 67, 67})}),
         "sambatra.kar",
         "4/4",
         "C",
         "120",
         {"d|r|m|f|s|s||", "|||||||", "|||||||", "|||||||"},
         {"pas de signature rythmique : le chant est en 4/4",
          "pas d'armure : tonalité estimée d'après les notes, C majeur (do = C)"},
         "Sam-|ba-|tra|i|Ze-|sy||"},
        {"six_eight_tempo_at_the_dotted_quarter",
         midi_fixture::file({Track().tempo(666667).time(6, 3).key(0),
                             Track()
                                 .name("Soprano")
                                 .note(0, 3 * quarter / 2, 60)
                                 .line(3 * quarter / 2, quarter / 2, {64, 65, 67})}),
         "six.mid",
         "6/8",
         "C",
         "59",
         {"d|-|-|m|f|s", "|||||", "|||||", "|||||"},
         {}},
        {"minor_key_takes_its_relative_major_do",
         midi_fixture::file({conductor("Alahelo", -3, true),
                             Track().name("S").line(0, quarter, {60, 63, 67, 72})}),
         "alahelo.mid",
         "4/4",
         "D#",
         "120",
         {"l,|d|m|l", "|||", "|||", "|||"},
         {}},
        {"no_key_signature_estimated_from_the_notes",
         midi_fixture::file(
             {Track().tempo(500000).time(4, 2),
              Track().name("Soprano").line(0, quarter, {62, 66, 69, 74, 69, 66, 64, 62})}),
         "d.mid",
         "4/4",
         "D",
         "120",
         {"d|m|s|d'|s|m|r|d", "|||||||", "|||||||", "|||||||"},
         {"pas d'armure : tonalité estimée d'après les notes, D majeur (do = D)"}},
        {"later_key_signature_a_key_mark_other_changes_said",
         midi_fixture::file({conductor("Fiovana", 1)
                                 .key(2, false, bar44)
                                 .tempo(400000, bar44)
                                 .time(3, 2, 2 * bar44),
                             Track()
                                 .name("Soprano")
                                 .line(0, 2 * quarter, {67, 71, 69, 74})
                                 .note(0, quarter, 36, 9)}),
         "fiovana.mid",
         "4/4",
         "G",
         "120",
         {"d|-|m|-|s|-|d'|-", "|||||||", "|||||||", "|||||||"},
         {"1 note de batterie (canal 10) ignorée",
          "Mesure 3 : changement de signature rythmique (3/4) ignoré : le chant reste en 4/4",
          "Mesure 2 : 1 changement de tempo ignoré : le chant garde le tempo 120"},
         nullptr,
         "||||Do dia D|||"},
        {"more_than_four_tracks_the_four_in_the_voices_ranges",
         midi_fixture::file({conductor("Dimy", 0),
                             Track().name("Flûte").line(0, quarter, {84, 88, 91, 96}),
                             Track().line(0, quarter, {72, 71, 72, 74}),
                             Track().line(0, quarter, {64, 62, 64, 65}),
                             Track().line(0, quarter, {55, 55, 55, 59}),
                             Track().line(0, quarter, {48, 43, 48, 43})}),
         "dimy.mid",
         "4/4",
         "C",
         "120",
         {"d'|t|d'|r'", "m|r|m|f", "s|s|s|t", "d|s,|d|s,"},
         {QString::fromUtf8("piste « Flûte » laissée de côté")}},
        {"notes_never_ended_close_with_their_track",
         midi_fixture::file({conductor("Tsy tapitra", 0), Track()
                                                              .name("Soprano")
                                                              .note(0, quarter, 60)
                                                              .note(quarter, 2 * quarter, 62)
                                                              .note(2 * quarter, -1, 64)
                                                              .text(bar44, "fin")}),
         "x.mid",
         "4/4",
         "C",
         "120",
         {"d|r|m|-", "|||", "|||", "|||"},
         {"piste 2 : 1 note jamais terminée, fermée à la fin de la piste"}},
    };
}

// Text for the failure message alone: each remark on a line of its own, easier to read than two
// long lists side by side.
std::string report(const std::vector<ImportRemark>& remarks) {
    std::string all;
    for (const ImportRemark& r : remarks)
        all += "\n  " + remark_text(r).toStdString();
    return all;
}

class MidiImportTable : public ::testing::TestWithParam<MidiCase> {};

TEST_P(MidiImportTable, WritesTheVoicesTheFileSings) {
    const MidiCase& c = GetParam();
    // A refused file throws `ImportError`, which nothing catches here, so the case fails at once
    // without comparing anything.
    const SongImport imported = import_midi(c.bytes, c.file_name);
    EXPECT_EQ(imported.song.time_signature, c.time_signature);
    EXPECT_EQ(imported.song.key, c.key);
    EXPECT_EQ(imported.song.tempo, c.tempo);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(beat_cells(imported.song, soprano + v), c.voices[std::size_t(v)])
            << "voice " << v;
    QStringList said;
    for (const ImportRemark& remark : imported.remarks)
        said << remark_text(remark);
    // The whole list is compared, in order. A remark too many fails the case just like a missing
    // one, so a change to the wording or order of the report means changing the table.
    EXPECT_EQ(said, c.remarks) << report(imported.remarks);
    // The last three fields are optional: a null pointer means that the case makes no claim about
    // that row or title, not that it must be empty.
    if (c.lyrics) {
        EXPECT_EQ(beat_cells(imported.song, first_lyrics), c.lyrics);
    }
    if (c.marks_row) {
        EXPECT_EQ(beat_cells(imported.song, marks), c.marks_row);
    }
    if (c.title) {
        EXPECT_EQ(imported.song.title, c.title);
    }
}

// `cases()` is called when the tests are registered, before any of them runs; the files are
// therefore all built up front and kept in memory as parameters.
INSTANTIATE_TEST_SUITE_P(Files, MidiImportTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that must be refused: one reason, never a crash or an endless read.
struct Refusal {
    const char* name;
    QByteArray bytes;
    // Only a fragment, so that the rest of the sentence may change without touching the table.
    const char* reason; // a part of the message
};

void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

// Wraps raw bytes as the only track of a file. Unlike `Track::chunk` it adds no end-of-track event
// and sorts nothing, so the body can be cut short or malformed; the announced length is still that
// of the body.
QByteArray one_track(const QByteArray& body, int format = 0, int division = quarter) {
    return midi_fixture::header(format, 1, division) + "MTrk" +
           midi_fixture::u32(std::uint32_t(body.size())) + body;
}

// Note-on for key 60 at velocity 100, then after 83 60, which is 480 ticks, its note-off. The
// explicit length is needed because the text begins with a zero byte, where a plain C string would
// end.
const QByteArray c4 = QByteArray("\x00\x90\x3C\x64\x83\x60\x80\x3C\x00", 9);
const QByteArray end_of_track = QByteArray("\x00\xFF\x2F\x00", 4);

QByteArray many_events(std::int64_t count) {
    // Only the first event carries its status byte. Those that follow use running status and take
    // three bytes each, which keeps a file of this many events small.
    QByteArray body = QByteArray("\x00\x90\x3C\x64", 4);
    body.reserve(int(count * 3 + 8));
    // Starts at 1 because the first note-on is already in the body; `count` is thus the number of
    // note-ons, without the end-of-track event.
    for (std::int64_t i = 1; i < count; ++i)
        body.append(QByteArray("\x00\x3C\x64", 3));
    return one_track(body + end_of_track);
}

std::vector<Refusal> refusals() {
    // A valid file of 35 bytes: 14 of header, 8 of chunk heading and 13 of events. Cases below
    // damage it in one place each, so that only the fault being tested can be the reason.
    const QByteArray whole = one_track(c4 + end_of_track);
    // How some of these are made: 0xE728 has its top bit set, which marks a division in SMPTE time
    // rather than ticks per quarter. `whole.mid(14)` removes the header, and the new one announces
    // three tracks where one follows. A length of 0xFFFFFFF0 would wrap around if added to a
    // position in 32 bits. A variable-length quantity may take four bytes at most, and 81 81 81 81
    // 01 takes five. The last case goes over the limit by a single note-on.
    return {
        {"not_midi", QByteArray("MThx"), "MIDI"},
        {"header_cut", QByteArray("MThd\x00\x00", 6), "en-tête"},
        {"format_2", one_track(c4 + end_of_track, 2), "format 2"},
        {"smpte_division", one_track(c4 + end_of_track, 0, 0xE728), "SMPTE"},
        {"five_four",
         one_track(QByteArray("\x00\xFF\x58\x04\x05\x02\x18\x08", 8) + c4 + end_of_track), "5/4"},
        {"seven_eight",
         one_track(QByteArray("\x00\xFF\x58\x04\x07\x03\x18\x08", 8) + c4 + end_of_track), "7/8"},
        {"chunk_cut_short", whole.left(whole.size() - 3), "longueur au-delà de la fin"},
        {"length_beyond_the_file",
         midi_fixture::header(0, 1) + "MTrk" + midi_fixture::u32(0xFFFFFFF0) + c4, "longueur"},
        {"event_cut_at_the_chunk_end", one_track(QByteArray("\x00\x90\x3C", 3)), "tronquée"},
        {"tracks_missing", midi_fixture::header(1, 3) + whole.mid(14), "3 pistes annoncées"},
        {"tempo_zero", one_track(QByteArray("\x00\xFF\x51\x03\x00\x00\x00", 7) + c4 + end_of_track),
         "tempo nul"},
        {"running_status_without_status", one_track(QByteArray("\x00\x3C\x64", 3) + end_of_track),
         "statut courant"},
        {"quantity_of_five_bytes", one_track(QByteArray("\x81\x81\x81\x81\x01\x90\x3C\x64", 8)),
         "longueur variable"},
        {"no_notes", one_track(end_of_track), "aucune note"},
        {"a_million_events_and_one", many_events(max_midi_events + 1), "événements"},
    };
}

class MidiRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(MidiRefusal, GivesOneReason) {
    const Refusal& r = GetParam();
    // Only `ImportError` counts as a refusal. Any other exception leaves the test body and fails
    // the case.
    try {
        import_midi(r.bytes, "x.mid");
        // Reached only when the import accepted the file; without it such a case would pass
        // unnoticed.
        FAIL() << "imported";
    } catch (const ImportError& error) {
        EXPECT_TRUE(error.reason().contains(QString::fromUtf8(r.reason)))
            << error.reason().toStdString();
        // The reason has to fit on one line, whatever the fault.
        EXPECT_FALSE(error.reason().contains('\n'));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MidiRefusal, ::testing::ValuesIn(refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidiFile, ReadsRunningStatusAndSkipsSystemExclusiveMessages) {
    // A note-on and its note-off (a note-on of velocity 0) under one status
    // byte, a system exclusive message between them.
    const QByteArray body = QByteArray("\x00\x90\x3C\x64"
                                       "\x00\xF0\x03\x7E\x7F\xF7"
                                       "\x00\x90\x40\x64"
                                       "\x83\x60\x3C\x00",
                                       18);
    // The bytes appended here release key 0x40 with delta 0, still under the 0x90 given after the
    // system exclusive message. That status had to be repeated there, since such a message cancels
    // running status.
    const MidiFile file = read_midi_file(one_track(body + QByteArray("\x00\x40\x00", 3)));
    ASSERT_EQ(file.tracks.size(), 1u);
    const auto& events = file.tracks[0].events;
    // Two note-ons and two note-offs; the system exclusive message leaves no event. The number is
    // asserted first because the lines below index up to 3.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].kind, MidiEvent::Kind::note_on);
    EXPECT_EQ(events[1].key, 0x40);
    EXPECT_EQ(events[2].kind, MidiEvent::Kind::note_off);
    EXPECT_EQ(events[2].key, 0x3C);
    EXPECT_EQ(events[2].tick, 480);
    EXPECT_EQ(events[3].kind, MidiEvent::Kind::note_off);
    // This chunk has no end-of-track event, so its end is the tick of the last event: 0 + 480 + 0.
    EXPECT_EQ(file.tracks[0].end_tick, 480);
}

TEST(MidiImport, TheTitleIsTheFileNameWithoutATrackName) {
    // The first track has no name, and "Soprano" names a voice, not the song, so neither can serve
    // as the title.
    const QByteArray bytes =
        midi_fixture::file({Track().tempo(500000).time(4, 2).key(0),
                            Track().name("Soprano").line(0, quarter, {60, 62, 64, 65})});
    // Folder and extension are dropped from the path, while the underscore stays as it is.
    EXPECT_EQ(import_midi(bytes, "/tmp/hira_vaovao.kar").song.title, "hira_vaovao");
}
} // namespace
