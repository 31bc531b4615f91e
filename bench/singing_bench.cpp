// The singing voice measured from its rendered sound: pitch of every
// chromatic syllable in the three octaves of each voice, where each vowel
// begins against its due time, the loop's seam on long notes, how the vowels
// of do, re, mi, fa, la, ti stand apart, and the singing bank's size.
//
//   singing_bench [CHORALE.wav]   also writes a four-voice chorale sung in sol-fa
#include <cstdio>
#include <map>

#include <QCoreApplication>
#include <QFileInfo>

#include "notation/keys.h"
#include "playback/audio_file_writer.h"
#include "playback/performance_plan.h"
#include "song/song.h"
#include "song/voice.h"
#include "support/sung_rendering.h"

namespace {

// Each measurement lays syllables out in a song grid, has read_performance turn it into a plan,
// and renders that plan with the piano and singing banks. The rendering comes back as sound
// together with its list of sung notes, and the analysis functions use each note's own data to
// find and judge it in the mono mix. Only the worst or nearest values are kept and printed. A
// rendering that fails ends the run at once.
const QString build_dir = KANTILO_BUILD_DIR;
// Built from build_dir, so it has to stay below it: constants at this level are initialised in the
// order they are written.
const QString singing_bank = build_dir + "/" + singing_bank_relative_path;
const QString piano_bank = build_dir + "/sf2/01 Piano.sf2";

// 3/4 at 120 in `key`: each note held two beats, then a beat of rest.
PerformancePlan spaced(int voice, const QStringList& notes, const QString& key) {
    // A 3/4 measure takes five columns: beats in 0, 2 and 4, separators in 1 and 3.
    const int width = 5;
    Song grid;
    // Every row gets its full length of empty cells first, since the loop below assigns cells by
    // index and cannot lengthen a row.
    for (int row = 0; row < 12; ++row)
        grid.rows[row] = QStringList(QVector<QString>(width * notes.size()).toList());
    for (int m = 0; m < notes.size(); ++m) {
        // The dash holds the note through the second beat and the empty third beat silences it. At
        // 120 a beat is half a second, so each note sounds for 1 s, followed by 0.5 s of rest that
        // keeps it apart from the next.
        const QStringList cells = {notes[m], ":", "-", ":", ""};
        for (int c = 0; c < width; ++c)
            grid.rows[song_rows::soprano + voice][m * width + c] = cells[c];
    }
    return read_performance(grid, key, "120", "3/4", 0).plan();
}

const char* voice_key(int voice) {
    return voice_traits(all_voices[std::size_t(voice)]).key;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace sung_rendering;
    double worst_cents = 0, worst_onset = 0;
    QString worst_cents_note, worst_onset_note;
    int notes = 0;
    for (int voice = 0; voice < 4; ++voice) {
        // Every marked syllable, in key C and in key B (the highest keys).
        for (const char* key : {"C", "B"}) {
            // Ordered by octave mark, then by syllable: all the low ones, the unmarked ones, then
            // the high ones. The names reported below depend on this order.
            QStringList tokens;
            for (const char* mark : {",", "", "'"})
                for (const QString& syllable : CHROMATIC_SYLLABLES)
                    tokens << syllable + QString(mark);
            // All four flags start false and just the voice under test is switched on.
            std::array<bool, 4> sings{};
            sings[voice] = true;
            QString error;
            const auto sung =
                render(spaced(voice, tokens, key), sings, piano_bank, singing_bank, error);
            if (!sung) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            for (std::size_t n = 0; n < sung->notes.size(); ++n) {
                const SungNote& note = sung->notes[n];
                // The sung notes are matched to the syllables by position, so this needs one sung
                // note per token, in the order of the grid.
                const QString name = QString("%1 %2 in %3 (MIDI %4)")
                                         .arg(voice_key(voice), tokens[int(n)], key)
                                         .arg(note.pitch);
                // The distance is taken without its sign, so a flat note counts as much as a sharp
                // one. On a tie the first note found keeps its place as the worst.
                const double off = std::abs(cents(middle_pitch(sung->mono, note), note.pitch));
                if (off > worst_cents) {
                    worst_cents = off;
                    worst_cents_note = name;
                }
                const std::optional<double> onset = vowel_onset_ms(sung->mono, note);
                // A note whose vowel onset is not found counts as 1e9 ms late, so it shows up as
                // the worst case instead of dropping out of the result.
                const double late = onset ? std::abs(*onset - note.vowel_due_ms) : 1e9;
                if (late > worst_onset) {
                    worst_onset = late;
                    worst_onset_note = name;
                }
                ++notes;
            }
        }
    }
    std::printf("pitch, %d sung notes (every syllable, three octaves, four voices, keys C and B): "
                "worst %.1f cents, %s (target 20)\n",
                notes, worst_cents, qPrintable(worst_cents_note));
    std::printf("vowel onset against due_ms: worst %.1f ms, %s (target 20)\n", worst_onset,
                qPrintable(worst_onset_note));

    // Long notes: four seconds of each syllable, in the middle of each voice.
    double worst_click = 0, worst_jump = 0;
    // The outer voices only, soprano (0) and bass (3).
    for (int voice : {0, 3}) {
        QStringList held;
        for (const QString& syllable : CHROMATIC_SYLLABLES)
            held << syllable;
        Song grid;
        const int width = 3; // 2/4
        for (int row = 0; row < 12; ++row)
            grid.rows[row] = QStringList(QVector<QString>(width * 3 * held.size()).toList());
        for (int n = 0; n < held.size(); ++n) {
            // Three 2/4 measures for each syllable, nine columns in all: the note and three dashes
            // fill four beats, then two beats are empty. At tempo 60 a beat lasts one second,
            // which gives the 4 s hold and 2 s of silence before the next syllable.
            const QStringList cells = {held[n], ":", "-", "-", ":", "-", "", ":", ""};
            for (int c = 0; c < cells.size(); ++c)
                grid.rows[song_rows::soprano + voice][n * 9 + c] = cells[c];
        }
        std::array<bool, 4> sings{};
        sings[voice] = true;
        QString error;
        const auto sung = render(read_performance(grid, "C", "60", "2/4", 0).plan(), sings,
                                 piano_bank, singing_bank, error);
        if (!sung)
            return 1;
        for (const SungNote& note : sung->notes) {
            worst_click = std::max(worst_click, click_ratio(sung->mono, note));
            worst_jump = std::max(worst_jump, jump_against_level(sung->mono, note));
        }
    }
    std::printf("held notes of 4 s: largest sample step %.2f times the signal's level (root mean "
                "square); sharpest period against the median one: %.2f (a seam's click: 5 to 12)\n",
                worst_jump, worst_click);

    // The vowels of do, re, mi, fa, la, ti: first two formants, and the
    // smallest distance between two syllables of different vowels.
    for (int voice : {0, 3}) {
        std::printf("formants, %s, key C, middle octave:", voice_key(voice));
        const QStringList six = {"d", "r", "m", "f", "l", "t"};
        std::array<bool, 4> sings{};
        sings[voice] = true;
        QString error;
        const auto sung = render(spaced(voice, six, "C"), sings, piano_bank, singing_bank, error);
        if (!sung)
            return 1;
        std::vector<voice_analysis::Formants> heard;
        for (const SungNote& note : sung->notes) {
            // Measures half a second of the vowel, starting 100 ms after it is due so that the
            // consonant and the change into the vowel stay out of the formants.
            heard.push_back(voice_analysis::formants(sung->mono, frame(note.vowel_due_ms + 100),
                                                     frame(note.vowel_due_ms + 600), rate));
            std::printf(" %s F1 %.0f F2 %.0f;", singing_layout::sung_names[note.program % 12],
                        heard.back().f1, heard.back().f2);
        }
        // Syllables with different vowels: do / re / mi fa la ti -> o e i a a i.
        const char vowels[6] = {'o', 'e', 'i', 'a', 'a', 'i'};
        // Formants are compared as ratios in cents, so F1 and F2 weigh alike despite their
        // different ranges: 400 Hz against 800 Hz is 1200 cents, and with equal F2 the whole
        // distance is 1200. Pairs sharing a vowel, fa with la and mi with ti, are passed over,
        // which leaves 13 of the 15 pairs.
        double nearest = 1e9;
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b)
                if (vowels[a] != vowels[b])
                    nearest =
                        std::min(nearest, std::hypot(1200 * std::log2(heard[a].f1 / heard[b].f1),
                                                     1200 * std::log2(heard[a].f2 / heard[b].f2)));
        std::printf(" nearest two vowels %.0f cents apart in (F1, F2)\n", nearest);
    }

    std::printf("singing bank: %.1f MB\n", QFileInfo(singing_bank).size() / 1e6);

    if (argc > 1) {
        // A chorale: soprano, alto, tenor and bass, all singing.
        const std::array<QStringList, 4> parts = {
            QStringList{"d", "r", "m", "r", "m", "f", "s", "-"},
            QStringList{"s,", "t,", "d", "t,", "d", "d", "t,", "-"},
            QStringList{"m", "s", "s", "s", "s", "l", "s", "-"},
            QStringList{"d", "s,", "d", "s,", "d", "f,", "s,", "-"}};
        Song grid;
        const int width = 7; // 4/4
        // Two measures of seven columns, 14 cells a row, hold the eight beats of each part.
        for (int row = 0; row < 12; ++row)
            grid.rows[row] = QStringList(QVector<QString>(width * 2).toList());
        for (int voice = 0; voice < 4; ++voice)
            for (int beat = 0; beat < 8; ++beat) {
                // Beats sit on every second column of their measure: beat 5 is the second beat of
                // measure two, so 1 * 7 + 1 * 2 = column 9.
                const int column = (beat / 4) * width + (beat % 4) * 2;
                grid.rows[song_rows::soprano + voice][column] = parts[voice][beat];
                // The last beat of a measure has no separator after it. For beat 7, in column 13,
                // the next column would be 14, past the end of the row.
                if (beat % 4 != 3)
                    grid.rows[song_rows::soprano + voice][column + 1] = ":";
            }
        QString error;
        const auto sung = render(read_performance(grid, "F", "72", "4/4", 0).plan(),
                                 {true, true, true, true}, piano_bank, singing_bank, error);
        if (!sung)
            return 1;
        auto writer = AudioFileWriter::open(argv[1], AudioFormat::wav, rate, error);
        // The stereo samples are interleaved and the writer counts frames, hence half the size.
        // Closing is part of the condition, so success is reported only once the file has been
        // finished.
        if (!writer || !writer->write(sung->stereo.data(), int(sung->stereo.size() / 2)) ||
            !writer->close(error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("chorale written to %s\n", argv[1]);
    }
    // The targets are printed for the reader and do not affect the exit status: a missed one still
    // ends in 0, while a failed rendering or chorale file ends in 1.
    return 0;
}
