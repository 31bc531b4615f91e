/*
 * Drives a SongDocument through edits, undo and redo, and compares its song with songs built by
 * hand. The fixture writes a small song to a temporary file and loads it back, so each document
 * test starts from an opened, unmodified document with an empty history. Results are judged by
 * cell text, by step count, by the encoded record and by the planned playback events. The
 * parameterized tests at the end need no document: they check how a Song lays out its measures for
 * each time signature.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "documents/value_stream/value_stream.h"
#include "playback/performance_plan.h"
#include "song/song_document.h"
#include "song/undo_stack.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace song_rows;

// Two 3/4 measures with a few notes, a mark and a word, as a file holds them.
Song file_song() {
    // A 3/4 measure takes five columns: beats at 0, 2 and 4, separators at 1 and 3. Bass column 7
    // is therefore the second beat of the second measure (5 + 2).
    Song song = Song::blank("3/4", 2);
    song.title = "Hira";
    song.author = "Rado";
    song.key = "F";
    song.tempo = "72";
    song.set_text(marks, 0, "Do dia F");
    song.set_text(soprano, 0, "d");
    song.set_text(soprano, 2, "r.m");
    song.set_text(alto, 0, "s,");
    song.set_text(bass, 7, "f,");
    song.set_text(first_lyric, 0, "Ha");
    return song;
}

// Encodes the record in memory, so two songs compare byte for byte without writing a file.
std::string saved_bytes(const Song& song) {
    return encode_value_stream(make_project_record(song));
}

// A song that cannot be played fails the test here and gives an empty list, so plan() is asked
// only of a playable reading. Without that failure, two unplayable songs would compare as equal.
std::vector<PlaybackEvent> played(const Song& song) {
    const SongReading reading = read_performance(song, 0);
    EXPECT_TRUE(reading.playable());
    return reading.playable() ? reading.plan().events : std::vector<PlaybackEvent>{};
}

class SongDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running on a document that was never
        // loaded.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("hira.solfa");
        save_record_file(path, make_project_record(file_song()));
        document.reset(opened_song(read_project_record(load_record_file(path))), path);
    }

    // Made anew for each test and removed with the fixture, so no test sees a file saved by
    // another.
    QTemporaryDir dir;
    QString path;
    SongDocument document;
};

TEST_F(SongDocumentTest, OpeningGivesTheFileSongUnmodified) {
    EXPECT_EQ(document.song(), file_song());
    EXPECT_EQ(document.path(), path);
    EXPECT_FALSE(document.is_modified());
    EXPECT_FALSE(document.history().can_undo());
}

// Typing, a paste, measures added and one deleted, each one step; undoing
// them all gives the file back, redoing them all the edited song, and both
// save and play exactly as songs built directly.
TEST_F(SongDocumentTest, EditsUndoneAndRedoneSaveAndPlayAsSongsBuiltDirectly) {
    // These two cells and the pasted ones all lie in columns 0 to 4, the measure deleted below, so
    // none of them shows in the expected song.
    document.set_cells({{soprano, 4, {}, "m"}, {tenor, 0, {}, "m,"}});
    document.paste("s\t|\tl\nignored\n", alto, 2);
    document.append_measures(2);
    // With two measures appended the song has 20 columns, and column 10 opens the third measure.
    // Deleting the first measure moves this note to column 5.
    document.set_cells({{soprano, 10, {}, "d'"}});
    document.delete_measure(0);
    document.set_header_field(HeaderField::tempo, "96", 0);
    // Six calls, six steps: a change of several cells or a paste counts once.
    EXPECT_EQ(document.history().count(), 6);

    // The same song, written by hand: the first measure gone, the numbers
    // read 1, 2, 3 again.
    Song expected = Song::blank("3/4", 3);
    expected.title = "Hira";
    expected.author = "Rado";
    expected.key = "F";
    expected.tempo = "96";
    // Bass column 7 of the file song, five columns further left.
    expected.set_text(bass, 2, "f,");
    expected.set_text(soprano, 5, "d'");
    EXPECT_EQ(document.song(), expected);
    EXPECT_EQ(saved_bytes(document.song()), saved_bytes(expected));
    EXPECT_EQ(played(document.song()), played(expected));
    EXPECT_TRUE(document.is_modified());

    // Undoing every step leads back to the state that was opened, which is why the document counts
    // as unmodified again.
    while (document.history().can_undo())
        document.undo();
    EXPECT_EQ(saved_bytes(document.song()), saved_bytes(file_song()));
    EXPECT_EQ(played(document.song()), played(file_song()));
    EXPECT_FALSE(document.is_modified());

    while (document.history().can_redo())
        document.redo();
    EXPECT_EQ(saved_bytes(document.song()), saved_bytes(expected));
    EXPECT_EQ(played(document.song()), played(expected));
}

TEST_F(SongDocumentTest, PasteKeepsSeparatorsAndRefusesNonSolfaInVoices) {
    document.paste("x\tm\tl\n:\t\t\n", bass, 2);
    // "x" is no sol-fa; the separator column keeps its ":"; the lyric cell
    // below takes a colon as any text.
    EXPECT_EQ(document.song().text(bass, 2), "");
    EXPECT_EQ(document.song().text(bass, 3), ":");
    EXPECT_EQ(document.song().text(bass, 4), "l");
    EXPECT_EQ(document.song().text(first_lyric, 2), ":");
    // Refused cells do not split the paste: both rows together are one step.
    EXPECT_EQ(document.history().count(), 1);
}

TEST_F(SongDocumentTest, ChangesThatChangeNothingMakeNoStep) {
    // The third member is not compared with the cell: only the new text "d" counts, and the cell
    // already holds it.
    document.set_cells({{soprano, 0, "ignored", "d"}});
    document.paste("d", soprano, 0);
    document.set_header_field(HeaderField::title, "Hira", 0);
    // Column 999 is far past the song's ten columns; such a cell is passed over without a step.
    document.set_cells({{soprano, 999, {}, "d"}});
    EXPECT_EQ(document.history().count(), 0);
    EXPECT_FALSE(document.is_modified());
}

TEST_F(SongDocumentTest, TheOnlyMeasureLeftIsNeverDeleted) {
    // Just one of the two calls takes effect: two measures become one, with a single step, and the
    // other call leaves no trace in the history.
    document.delete_measure(5);
    document.delete_measure(0);
    EXPECT_EQ(document.song().measure_count(), 1);
    EXPECT_EQ(document.history().count(), 1);
}

// A measure number the user rubbed out comes back on renumbering, and undo
// gives the rubbed-out cell back.
TEST_F(SongDocumentTest, MeasureCommandsRenumberAndUndoRestoresChangedNumbers) {
    // Column 5 opens the second measure, so this empties the cell that held "2".
    document.set_cells({{measure_numbers, 5, {}, ""}});
    document.append_measures(1);
    EXPECT_EQ(document.song().text(measure_numbers, 5), "2");
    EXPECT_EQ(document.song().text(measure_numbers, 10), "3");
    document.undo();
    EXPECT_EQ(document.song().text(measure_numbers, 5), "");
    EXPECT_EQ(document.song().column_count(), 10);

    // The second measure slides to column 0 and must read "1", although its number was empty
    // before the move.
    document.delete_measure(0);
    EXPECT_EQ(document.song().text(measure_numbers, 0), "1");
    document.undo();
    EXPECT_EQ(document.song().text(measure_numbers, 5), "");
    EXPECT_EQ(document.song().text(soprano, 0), "d");
}

// Typing in one field during one visit is one step; typed and rubbed out
// again is none; another visit is another step.
TEST_F(SongDocumentTest, HeaderTypingMergesWithinOneVisit) {
    // The last argument identifies the visit; this and the next two calls share visit 1.
    document.set_header_field(HeaderField::title, "Hira v", 1);
    document.set_header_field(HeaderField::title, "Hira va", 1);
    EXPECT_EQ(document.history().count(), 1);
    // Back to the text of the file: the merged step now changes nothing, so it leaves the history
    // and the document is unmodified again.
    document.set_header_field(HeaderField::title, "Hira", 1);
    EXPECT_EQ(document.history().count(), 0);
    EXPECT_FALSE(document.is_modified());

    document.set_header_field(HeaderField::author, "Rado R", 2);
    // Same field but visit 3 instead of 2, so the steps stay apart and one undo gives back "Rado
    // R".
    document.set_header_field(HeaderField::author, "Rado Ra", 3);
    EXPECT_EQ(document.history().count(), 2);
    document.undo();
    EXPECT_EQ(document.song().author, "Rado R");
}

TEST_F(SongDocumentTest, ViewsHearOfEveryChange) {
    // The spies are attached before the first change because a spy records only what is emitted
    // after it connects.
    QSignalSpy cells(&document, &SongDocument::cells_changed);
    QSignalSpy inserted(&document, &SongDocument::columns_inserted);
    QSignalSpy removed(&document, &SongDocument::columns_removed);
    QSignalSpy header(&document, &SongDocument::header_changed);
    QSignalSpy modified(&document, &SongDocument::modified_changed);
    QSignalSpy shown(&document, &SongDocument::change_shown_at);

    document.paste("d\t\tr", tenor, 0);
    ASSERT_EQ(cells.size(), 1);
    // One signal covers the whole paste, as first row, first column, last row, last column.
    EXPECT_EQ(cells[0], (QList<QVariant>{tenor, 0, tenor, 2}));
    EXPECT_EQ(modified.size(), 1);
    // The user's own action needs no showing; its undo does.
    EXPECT_EQ(shown.size(), 0);
    document.undo();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], (QList<QVariant>{tenor, 0}));

    document.append_measures(1);
    EXPECT_EQ(inserted.size(), 1);
    // Undoing an append is heard as a removal of columns, so a view needs to handle both signals
    // even if no measure is ever deleted.
    document.undo();
    EXPECT_EQ(removed.size(), 1);
    document.set_header_field(HeaderField::key, "G", 0);
    EXPECT_EQ(header.size(), 1);
}

struct LayoutCase {
    const char* time_signature;
    // Columns in a measure: one for each beat and one between beats, so 4/4 gives 4 + 3 = 7.
    int width;
    // In column order; 6/8 has five, with "|" between its two groups of three beats.
    QStringList separators; // of the soprano row, one measure
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.time_signature;
}

class SongLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SongLayout, MeasuresFollowTheTimeSignature) {
    const LayoutCase& c = GetParam();
    Song song = Song::blank(c.time_signature, 2);
    ASSERT_EQ(song.measure_width(), c.width);
    ASSERT_EQ(song.column_count(), 2 * c.width);
    QStringList separators;
    // Reads the second measure, which shows that the pattern starts afresh at each measure.
    for (int column = c.width; column < 2 * c.width; ++column)
        if (song.is_separator_column(column))
            separators << song.text(soprano, column);
    EXPECT_EQ(separators, c.separators);
    EXPECT_EQ(song.text(measure_numbers, c.width), "2");
    // Column 1 is a separator in every case listed; voice rows hold its sign, the other rows stay
    // empty there.
    for (int row = 0; row < Song::row_count; ++row)
        EXPECT_EQ(song.text(row, 1), is_voice(row) ? c.separators.value(0) : "") << row;

    // Three measures now, the last starting at twice the width. Removing the first two then leaves
    // that one, renumbered from "3" to "1".
    song.insert_measures(0, 1);
    EXPECT_EQ(song.text(measure_numbers, 2 * c.width), "3");
    song.remove_measures(0, 2);
    EXPECT_EQ(song.column_count(), c.width);
    EXPECT_EQ(song.text(measure_numbers, 0), "1");
}

INSTANTIATE_TEST_SUITE_P(
    All, SongLayout,
    ::testing::Values(LayoutCase{"2/4", 3, {":"}}, LayoutCase{"3/4", 5, {":", ":"}},
                      LayoutCase{"4/4", 7, {":", "|", ":"}},
                      LayoutCase{"6/8", 11, {":", ":", "|", ":", ":"}},
                      LayoutCase{"9/8", 17, {":", ":", "|", ":", ":", "|", ":", ":"}},
                      LayoutCase{
                          "12/8", 23, {":", ":", "|", ":", ":", "|", ":", ":", "|", ":", ":"}}));

} // namespace
