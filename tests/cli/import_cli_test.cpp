#include <array>
#include <ostream>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "documents/midi_fixture.h"
#include "documents/musicxml_fixture.h"
#include "notation/rational.h"
#include "support/cli_runner.h"

namespace {
const QString hymn = QString(KANTILO_TEST_DATA_DIR) + "/musicxml/hymn.musicxml";

QJsonObject shown(const QString& solfa) {
    const CliResult show = run_cli({"show", solfa});
    EXPECT_EQ(show.status, 0) << show.err.toStdString();
    return QJsonDocument::fromJson(show.out).object();
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

TEST(ImportCli, WritesTheSongThatOpensAndPlays) {
    QTemporaryDir dir;
    const QString out = dir.filePath("hymn.solfa");
    const CliResult imported = run_cli({"import", hymn, out});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.isEmpty()) << imported.err.toStdString();

    const QJsonObject song = shown(out);
    EXPECT_EQ(song["title"].toString(), QString::fromUtf8("Tompo ô, mihainoa"));
    EXPECT_EQ(song["author"].toString(), "R. Andriana / L. Ravelo");
    EXPECT_EQ(song["key"].toString(), "G");
    EXPECT_EQ(song["tempo"].toString(), "88");
    EXPECT_EQ(song["time_signature"].toString(), "3/4");
    // The pickup ends measure 1; the repeat and its two endings are written out.
    EXPECT_EQ(song["measures"].toInt(), 11);
    const CliResult events = run_cli({"events", out});
    EXPECT_EQ(events.status, 0) << events.err.toStdString();
}

// The hymn as its score reads, written out by hand from the MusicXML: the
// pickup, the repeat with its first and second endings, and every note of
// the four parts (key G, 3/4, one beat a quarter).
struct ScoreNote {
    int pitch; // MIDI
    int beats;
};
using ScoreMeasure = std::vector<ScoreNote>;
// The measures as the file numbers them, 0 the pickup.
const std::array<std::vector<ScoreMeasure>, 4> hymn_parts = {{
    // Soprano: D4 | G4 G4 A4 | B4 A4 G4 | A4. D4 :| A4.. | B4 B4 C5 | D5 C5 B4 | A4 G4 F#4 | G4.
    {{{62, 1}},
     {{67, 1}, {67, 1}, {69, 1}},
     {{71, 1}, {69, 1}, {67, 1}},
     {{69, 2}, {62, 1}},
     {{69, 3}},
     {{71, 1}, {71, 1}, {72, 1}},
     {{74, 1}, {72, 1}, {71, 1}},
     {{69, 1}, {67, 1}, {66, 1}},
     {{67, 2}}},
    // Alto: D4 | D4 D4 F#4 | G4 F#4 D4 | F#4. D4 :| F#4.. | G4 G4 A4 | B4 A4 G4 | E4 D4 D4 | D4.
    {{{62, 1}},
     {{62, 1}, {62, 1}, {66, 1}},
     {{67, 1}, {66, 1}, {62, 1}},
     {{66, 2}, {62, 1}},
     {{66, 3}},
     {{67, 1}, {67, 1}, {69, 1}},
     {{71, 1}, {69, 1}, {67, 1}},
     {{64, 1}, {62, 1}, {62, 1}},
     {{62, 2}}},
    // Tenor: B3 | B3 B3 D4 | D4 D4 B3 | D4. B3 :| D4.. | D4 D4 E4 | D4 E4 D4 | C4 B3 A3 | B3.
    {{{59, 1}},
     {{59, 1}, {59, 1}, {62, 1}},
     {{62, 1}, {62, 1}, {59, 1}},
     {{62, 2}, {59, 1}},
     {{62, 3}},
     {{62, 1}, {62, 1}, {64, 1}},
     {{62, 1}, {64, 1}, {62, 1}},
     {{60, 1}, {59, 1}, {57, 1}},
     {{59, 2}}},
    // Bass: G3 | G2 B2 D3 | G2 D3 G2 | D3. G2 :| D3.. | G2 G3 C3 | B2 C3 G2 | C3 D3 D3 | G2.
    {{{55, 1}},
     {{43, 1}, {47, 1}, {50, 1}},
     {{43, 1}, {50, 1}, {43, 1}},
     {{50, 2}, {43, 1}},
     {{50, 3}},
     {{43, 1}, {55, 1}, {48, 1}},
     {{47, 1}, {48, 1}, {43, 1}},
     {{48, 1}, {50, 1}, {50, 1}},
     {{43, 2}}},
}};
// As sung: the repeat goes back to measure 1 after the first ending, and the
// second time skips it for the second ending.
const std::vector<int> hymn_order = {0, 1, 2, 3, 1, 2, 4, 5, 6, 7, 8};
// The pickup's one beat closes the song's first 3/4 measure.
const int hymn_first_beat = 2;
// The words of verse 1 by the beat they are sung on, syllables that a word
// goes on from ending in "-"; verse 2 has only its first word.
const std::vector<std::pair<int, QString>> hymn_verse_1 = {
    {2, "Ry"},   {3, "Tom-"}, {4, "po"},    {5, "ô"},    {6, "mi-"}, {7, "hai-"}, {8, "no"},
    {9, "ny"},   {11, "fo"},  {12, "Tom-"}, {13, "po"},  {14, "ô"},  {15, "mi-"}, {16, "hai-"},
    {17, "no"},  {18, "nay"}, {21, "ho"},   {22, "de-"}, {23, "ra"}, {24, "ny"},  {25, "a-"},
    {26, "nao"}, {27, "sy"},  {28, "ma-"},  {29, "ny"},  {30, "ô"}};
const std::vector<std::pair<int, QString>> hymn_verse_2 = {{2, "Ka"}};

// "5/2" or "3", as the events print a time.
Rational parse_rational(const QString& text) {
    const QStringList parts = text.split('/');
    return parts.size() == 2 ? Rational(parts[0].toLongLong(), parts[1].toLongLong())
                             : Rational(parts[0].toLongLong());
}

struct SoundingNote {
    int pitch;
    Rational onset;
    Rational length;
    friend bool operator==(const SoundingNote&, const SoundingNote&) = default;
};
void PrintTo(const SoundingNote& n, std::ostream* os) {
    *os << n.pitch << "@" << n.onset.to_string().toStdString() << "+"
        << n.length.to_string().toStdString();
}

std::array<std::vector<SoundingNote>, 4> hymn_as_scored() {
    std::array<std::vector<SoundingNote>, 4> voices;
    for (int v = 0; v < 4; ++v) {
        Rational at(hymn_first_beat);
        for (int measure : hymn_order)
            for (const ScoreNote& n : hymn_parts[std::size_t(v)][std::size_t(measure)]) {
                voices[std::size_t(v)].push_back({n.pitch, at, Rational(n.beats)});
                at += Rational(n.beats);
            }
    }
    return voices;
}

// Each channel's notes from `kantilo-cli events`, a note-on paired with the
// next note-off of its pitch.
std::array<std::vector<SoundingNote>, 4> notes_played(const QList<QByteArray>& lines) {
    std::array<std::vector<SoundingNote>, 4> voices;
    for (const QByteArray& line : lines.mid(1)) {
        const QJsonObject e = QJsonDocument::fromJson(line).object();
        const int channel = e["channel"].toInt();
        if (channel < 1 || channel > 4)
            continue;
        const Rational time = parse_rational(e["time"].toString());
        auto& notes = voices[std::size_t(channel - 1)];
        if (e["type"].toString() == "on") {
            notes.push_back({e["pitch"].toInt(), time, Rational(-1)});
            continue;
        }
        for (SoundingNote& n : notes)
            if (n.pitch == e["pitch"].toInt() && n.length == Rational(-1)) {
                n.length = time - n.onset;
                break;
            }
    }
    return voices;
}

TEST(ImportCli, TheHymnPlaysAndReadsAsItsScore) {
    QTemporaryDir dir;
    const QString out = dir.filePath("hymn.solfa");
    ASSERT_EQ(run_cli({"import", hymn, out}).status, 0);

    const CliResult events = run_cli({"events", out});
    ASSERT_EQ(events.status, 0) << events.err.toStdString();
    const auto played = notes_played(events.out.trimmed().split('\n'));
    const auto scored = hymn_as_scored();
    const char* names[4] = {"soprano", "alto", "tenor", "bass"};
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(played[std::size_t(v)], scored[std::size_t(v)]) << names[v];

    const QJsonObject song = shown(out);
    const QJsonArray rows = song["rows"].toArray();
    ASSERT_EQ(rows.size(), 12);
    // 3/4: five columns a measure, beat cells at 0, 2 and 4.
    const auto column = [](int beat) { return beat / 3 * 5 + beat % 3 * 2; };
    for (int line = 0; line < 6; ++line) {
        const QJsonArray cells = rows[6 + line].toArray();
        ASSERT_EQ(cells.size(), 11 * 5);
        QStringList expected;
        for (int c = 0; c < cells.size(); ++c)
            expected << QString();
        for (const auto& [beat, words] : line == 0   ? hymn_verse_1
                                         : line == 1 ? hymn_verse_2
                                                     : std::vector<std::pair<int, QString>>{})
            expected[column(beat)] = words;
        QStringList written;
        for (const QJsonValue& cell : cells)
            written << cell.toString();
        EXPECT_EQ(written, expected) << "verse " << line + 1;
    }
}

TEST(ImportCli, ReadsCompressedScoresAsPlainOnes) {
    QTemporaryDir dir;
    QFile plain(hymn);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QString mxl =
        write(dir, "hymn.mxl",
              archive({{"META-INF/container.xml",
                        "<container><rootfiles><rootfile full-path=\"hymn.xml\"/></rootfiles>"
                        "</container>"},
                       {"hymn.xml", plain.readAll()}}));
    ASSERT_EQ(run_cli({"import", mxl, dir.filePath("a.solfa")}).status, 0);
    ASSERT_EQ(run_cli({"import", hymn, dir.filePath("b.solfa")}).status, 0);
    EXPECT_EQ(shown(dir.filePath("a.solfa")), shown(dir.filePath("b.solfa")));
}

TEST(ImportCli, ReportsEachInexactPlaceAsAJsonLine) {
    QTemporaryDir dir;
    const QString score =
        write(dir, "chord.musicxml",
              partwise({{"Soprano", {attributes(1, 0) + note("C4", 4) + note("E4", 4, "<chord/>")}},
                        {"Orgue", {attributes(1, 0) + note("C3", 4)}}}));
    const CliResult imported = run_cli({"import", score, dir.filePath("chord.solfa")});
    ASSERT_EQ(imported.status, 0);
    const QList<QByteArray> lines = imported.err.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << imported.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(lines[0]),
              QString::fromUtf8("{\"measure\": null, \"voice\": null, \"what\": \"partie « Orgue » "
                                "laissée de côté\"}"));
    EXPECT_EQ(QString::fromUtf8(lines[1]),
              QString::fromUtf8("{\"measure\": 1, \"voice\": \"soprano\", \"what\": \"accord : "
                                "seule la note supérieure est gardée\"}"));
}

TEST(ImportCli, ReadsMidiFilesByTheirContentAndReportsAsForMusicXml) {
    QTemporaryDir dir;
    using midi_fixture::Track;
    // A MIDI file whatever its name says.
    const QString file =
        write(dir, "fihirana.xml",
              midi_fixture::file({Track().name("Fihirana").tempo(500000).time(3, 2),
                                  Track().name("Soprano").line(0, 480, {62, 66, 69, 74, 69, 62}),
                                  Track().name("Basse").line(0, 960, {50, 45, 50})}));
    const QString out = dir.filePath("fihirana.solfa");
    const CliResult imported = run_cli({"import", file, out});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(imported.err),
              QString::fromUtf8("{\"measure\": null, \"voice\": null, \"what\": \"pas d'armure : "
                                "tonalité estimée d'après les notes, D majeur (do = D)\"}\n"));
    const QJsonObject song = shown(out);
    EXPECT_EQ(song["title"].toString(), "Fihirana");
    EXPECT_EQ(song["key"].toString(), "D");
    EXPECT_EQ(song["time_signature"].toString(), "3/4");
    EXPECT_EQ(song["measures"].toInt(), 2);
    EXPECT_EQ(run_cli({"events", out}).status, 0);
}

TEST(ImportCli, RefusesBadInputWithOneLineAndWritesNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.solfa");
    const QString html = write(dir, "page.xml", "<html/>");
    const QString two_two =
        write(dir, "alla_breve.musicxml",
              partwise({{"Soprano", {attributes(1, 0, "2/2") + note("C4", 4)}}}));
    const QString cut_midi =
        write(dir, "cut.mid",
              midi_fixture::file({midi_fixture::Track().line(0, 480, {60, 62})}).chopped(5));
    for (const QString& in : {html, two_two, dir.filePath("missing.mxl"), cut_midi}) {
        const CliResult refused = run_cli({"import", in, out});
        EXPECT_EQ(refused.status, 1) << in.toStdString();
        EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(refused.err).contains(in)) << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(run_cli({"import", hymn}).status, 2);
}
} // namespace
