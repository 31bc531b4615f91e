/*
 * Checks how a song passes between the page, its record and a file on disk, and how its text
 * becomes the bytes of the value stream. One table lays records over a fixed page and compares the
 * header that results. Two tests save into a temporary folder, one to read the song back and one
 * to fail. The UTF-8 tests compare the output with literal bytes, once from page text and once by
 * way of JSON escapes.
 */
#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "documents/project/record_file.h"
#include "documents/project/song_file.h"
#include "documents/value_stream/utf8.h"
#include "documents/value_stream/value_json.h"

namespace {

// What opening keeps of the page when the record lacks it.
struct OverCase {
    const char* name;
    QString title;
    // Absent and empty differ here: no author keeps the page's "Rado", while an empty one replaces
    // it. An empty title, by contrast, counts as lacking.
    std::optional<QString> author;
    QString key;
    QString kept_title, kept_author, kept_key;
};

class SongOpenedOver : public ::testing::TestWithParam<OverCase> {};

TEST_P(SongOpenedOver, KeepsThePagesHeaderWhereTheRecordLacksIt) {
    const OverCase& c = GetParam();
    // The page has 3/4 and 2 measures against the record's 2/4 and 3, so a value taken from the
    // wrong side shows.
    Song shown = Song::blank("3/4", 2);
    shown.title = "Page";
    shown.author = "Rado";
    shown.key = "E";
    ProjectRecord record;
    record.title = c.title;
    record.author = c.author;
    record.key = c.key;
    record.time_signature = "2/4";
    record.tempo = "96";
    record.measures = 3;
    record.marks = QStringList{""};
    // The first string comes back as the soprano row, whose first cell must then read "d".
    record.voices = QStringList{"d", "", "", ""};

    const Song song = song_opened_over(record, shown);
    EXPECT_EQ(song.title, c.kept_title);
    EXPECT_EQ(song.author, c.kept_author);
    EXPECT_EQ(song.key, c.kept_key);
    // The rest is always the record's.
    EXPECT_EQ(song.tempo, "96");
    EXPECT_EQ(song.time_signature, "2/4");
    EXPECT_EQ(song.measure_count(), 3);
    EXPECT_EQ(song.rows[song_rows::soprano][0], "d");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SongOpenedOver,
    ::testing::Values(OverCase{"all_given", "Hira", QString("Vola"), "D", "Hira", "Vola", "D"},
                      OverCase{"empty_title", "", QString("Vola"), "D", "Page", "Vola", "D"},
                      OverCase{"no_author", "Hira", std::nullopt, "D", "Hira", "Rado", "D"},
                      OverCase{"empty_author", "Hira", QString(""), "D", "Hira", "", "D"},
                      OverCase{"key_not_offered", "Hira", QString("Vola"), "Bb", "Hira", "Vola",
                               "E"},
                      OverCase{"nothing_given", "", std::nullopt, "", "Page", "Rado", "E"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SongFile, SavesAndOpensTheSameSong) {
    QTemporaryDir dir;
    Song song = Song::blank("4/4", 2);
    song.title = "Hira";
    song.author = "Vola";
    song.key = "G";
    song.tempo = "72";
    song.rows[song_rows::alto][2] = "s.l";
    const QString path = dir.filePath("hira.solfa");
    SongFileProblem problem;
    ASSERT_TRUE(save_song_file(path, song, problem)) << problem.detail.toStdString();
    const std::optional<Song> opened = open_song_file(path, problem);
    ASSERT_TRUE(opened) << problem.detail.toStdString();
    // Compares the whole grid, so a stray cell fails as well as a lost "s.l".
    EXPECT_EQ(opened->rows, song.rows);
    EXPECT_EQ(opened->title, "Hira");
    EXPECT_EQ(opened->author, "Vola");
    EXPECT_EQ(opened->key, "G");
}

TEST(SongFile, AFailedSaveSaysWhereAndWhy) {
    QTemporaryDir dir;
    // These folders are not created, so the file cannot be opened for writing.
    const QString path = dir.filePath("no/such/folder/hira.solfa");
    Song song = Song::blank("4/4", 1);
    song.title = "Hira";
    SongFileProblem problem;
    ASSERT_FALSE(save_song_file(path, song, problem));
    EXPECT_EQ(problem.cause, SongFileProblem::Cause::not_written);
    EXPECT_EQ(problem.path, path);
    EXPECT_FALSE(problem.reason.isEmpty());
    EXPECT_TRUE(problem.detail.startsWith(path)) << problem.detail.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A text and the bytes the stream holds for it.
struct Utf8Case {
    const char* name;
    QString text;
    std::string bytes;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, TheStreamHoldsTheseBytes) {
    // Old content must be replaced, not appended to; the empty row passes only if none of it is
    // left.
    std::string out = "left over";
    to_utf8(GetParam().text, out);
    EXPECT_EQ(out, GetParam().bytes);
    // Where Qt's encoder can write the text, it writes the same.
    const bool lone_surrogate = GetParam().bytes.find("\xEF\xBF\xBD") != std::string::npos;
    // EF BF BD is U+FFFD, written in place of a surrogate without its partner. Those rows are held
    // to the table alone.
    if (!lone_surrogate) {
        EXPECT_EQ(out, GetParam().text.toUtf8().toStdString());
    }
}

// D834 DD1E joins into U+1D11E and takes four bytes; with D834 doubled, the first one is alone and
// becomes U+FFFD. The literal of lone_high is split because d is a hex digit and would be read as
// part of the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8,
    ::testing::Values(Utf8Case{"empty", "", ""}, Utf8Case{"ascii", "d.r", "d.r"},
                      Utf8Case{"two_bytes", QString::fromUtf8("ré"), "r\xC3\xA9"},
                      Utf8Case{"three_bytes", QString(QChar(0x20AC)), "\xE2\x82\xAC"},
                      Utf8Case{"a_pair", QString::fromUtf8("\xF0\x9D\x84\x9E"), "\xF0\x9D\x84\x9E"},
                      Utf8Case{"lone_high", QString(QChar(0xD834)) + "d",
                               "\xEF\xBF\xBD"
                               "d"},
                      Utf8Case{"lone_low", "d" + QString(QChar(0xDD1E)), "d\xEF\xBF\xBD"},
                      Utf8Case{"two_highs", QString(QChar(0xD834)) + QChar(0xD834) + QChar(0xDD1E),
                               "\xEF\xBF\xBD\xF0\x9D\x84\x9E"}),
    [](const auto& info) { return std::string(info.param.name); });

// The JSON form's escapes reach the same bytes as the page's text.
TEST(Utf8, JsonEscapesGiveTheBytesOfTheText) {
    // The raw string leaves the escapes for the JSON reader. The last two must join into one
    // character, giving 1 + 2 + 3 + 4 = 10 bytes in all.
    const ValueTree tree = value_from_json(R"(["r\u00e9\u20ac\ud834\udd1e"])");
    std::string text;
    to_utf8(QString::fromUtf8("ré\xE2\x82\xAC\xF0\x9D\x84\x9E"), text);
    EXPECT_EQ(std::string(tree.string(tree.items(tree.root).at(0))), text);
}

} // namespace
