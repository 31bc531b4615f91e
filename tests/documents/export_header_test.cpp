// The title and author at the head of an exported file are the page's
// fields without the white space around them, as a reader expects them.
#include <optional>

#include <gtest/gtest.h>

#include "../playback/score_grid.h"
#include "documents/exchange/midi_export.h"
#include "documents/exchange/musicxml_export.h"

namespace {

using Exporter = std::optional<QByteArray> (*)(const Song&, QString&);

struct HeaderCase {
    const char* name;
    Exporter make;
    QByteArray title;  // as the file holds it
    QByteArray author; // empty for a format that has no author
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ExportHeader, TitleAndAuthorLoseTheWhiteSpaceAroundThem) {
    const HeaderCase& c = GetParam();
    Song song = score_grid(4, 1, {QStringList{"d"}});
    song.title = "  Ave Maria \t";
    song.author = " Rakoto ";
    song.key = "C";
    song.tempo = "80";
    song.time_signature = "4/4";
    QString error;
    const std::optional<QByteArray> bytes = c.make(song, error);
    ASSERT_TRUE(bytes) << error.toStdString();
    EXPECT_TRUE(bytes->contains(c.title));
    if (!c.author.isEmpty()) {
        EXPECT_TRUE(bytes->contains(c.author));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExportHeader,
    ::testing::Values(HeaderCase{"MusicXml", song_musicxml, "<work-title>Ave Maria</work-title>",
                                 "<creator type=\"composer\">Rakoto</creator>"},
                      // A text meta-event: FF 03, the length, the text.
                      HeaderCase{"Midi", song_midi,
                                 QByteArray("\xFF\x03\x09"
                                            "Ave Maria"),
                                 QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
