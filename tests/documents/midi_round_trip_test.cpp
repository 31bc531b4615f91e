// Songs taken to our own MIDI file and back: the same cells, so the same
// performance, since the file holds every note exactly.
#include <gtest/gtest.h>

#include "documents/exchange/midi_export.h"
#include "documents/exchange/midi_import.h"
#include "documents/musicxml_fixture.h"
#include "documents/round_trip_songs.h"
#include "notation/beat_cell_parser.h"
#include "playback/performance_plan.h"

namespace {
using round_trip::RoundTrip;

// A beat cell's notes with their lengths: a hold inside the cell lengthens
// the note before it, which is the same writing.
QStringList notes_of(const QString& cells) {
    QStringList out;
    // An empty cell keeps its own entry in the result, so the lists of both songs stay aligned
    // cell by cell.
    for (const QString& cell : cells.split('|')) {
        const ParsedCell parsed = get_all_note_and_duration(cell);
        std::vector<std::pair<QString, Rational>> notes;
        // A hold that opens the cell has no note here to lengthen and stays as "-". In s.-.d' the
        // middle third joins s, which gives s 2/3 and d' 1/3.
        for (std::size_t i = 0; i < parsed.durations.size(); ++i) {
            const QString& token = parsed.tokens[int(i)];
            if (token == "-" && !notes.empty())
                notes.back().second += parsed.durations[i];
            else
                notes.push_back({token, parsed.durations[i]});
        }
        QStringList written;
        for (const auto& [token, length] : notes)
            written << token + "/" + length.to_string();
        out << written.join(' ');
    }
    return out;
}

class MidiRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MidiRoundTrip, TheImportedSongHasTheSongsCells) {
    const Song song = round_trip::song_of(GetParam());
    QString error;
    const std::optional<QByteArray> exported = song_midi(song, error);
    // Stops here on a failed export, since the bytes are dereferenced below.
    ASSERT_TRUE(exported) << error.toStdString();

    const SongImport imported = import_midi(*exported, "hira.mid");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(imported.remarks.empty()) << remark_text(imported.remarks.front()).toStdString();
    EXPECT_EQ(imported.figures.approximated_beats, 0);
    EXPECT_EQ(imported.song.title, song.title);
    EXPECT_EQ(imported.song.time_signature, song.time_signature);
    EXPECT_EQ(imported.song.key, song.key);
    EXPECT_EQ(imported.song.tempo, song.tempo);
    // Compared through notes_of, so the import may write a hold inside a cell differently as long
    // as the lengths agree.
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(notes_of(beat_cells(imported.song, row)), notes_of(beat_cells(song, row)))
            << "row " << row;

    // Kept as a value, since the reading it comes from is a temporary that ends with this
    // statement.
    const PerformancePlan before = read_performance(song, 0).plan();
    const SongReading after = read_performance(imported.song, 0);
    // The comparisons below read this plan, so an unplayable reading ends the test here.
    ASSERT_TRUE(after.playable());
    EXPECT_EQ(after.plan().events, before.events);
    EXPECT_EQ(after.plan().key_marks, before.key_marks);
}

INSTANTIATE_TEST_SUITE_P(Songs, MidiRoundTrip, ::testing::ValuesIn(round_trip::songs()),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
