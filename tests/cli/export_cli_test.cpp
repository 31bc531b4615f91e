/*
 * Tests the exports of a song to MIDI and MusicXML by running the program and reading the files it
 * writes. A small parser, read_midi on top of ByteReader, turns the MIDI bytes into tracks of
 * notes and meta events with absolute ticks. The main test compares these with what the `events`
 * subcommand lists for the same song, so playback serves as the reference. Other tests check the
 * tempo track, the songs and paths that must be refused, and the main parts of the MusicXML score.
 */
#include <array>
#include <cmath>
#include <cstdint>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "song_files.h"

namespace {

// What a Standard MIDI File holds, read back byte by byte as a player would.
struct MidiNote {
    // Counted from the start of the track. The file itself stores only the distance from the
    // previous event.
    std::int64_t tick = 0;
    bool on = false;
    int channel = 0;
    int pitch = 0;
    int velocity = 0;
    // Compares all the fields, so comparing two vectors of notes checks order, time, channel,
    // pitch and velocity together.
    friend bool operator==(const MidiNote&, const MidiNote&) = default;
};
struct MidiMeta {
    std::int64_t tick = 0;
    int type = 0;
    QByteArray data;
};
// Notes and meta events are kept in separate lists, each in file order. Between the two lists only
// the ticks tell what came first.
struct MidiTrack {
    QString name;
    std::vector<MidiNote> notes;
    std::vector<MidiMeta> metas;
};
struct MidiFile {
    // Starts at a value no file can hold, so a format that was not read can't pass for a real one.
    int format = -1;
    int division = 0;
    std::vector<MidiTrack> tracks;
    bool ended_well = true; // every track closed by its end-of-track event

    // Searches the first track only, where the tempo, signatures and keys are expected. With no
    // tracks, at(0) throws and the test fails.
    std::vector<MidiMeta> metas(int type) const {
        std::vector<MidiMeta> found;
        for (const MidiMeta& meta : tracks.at(0).metas)
            if (meta.type == type)
                found.push_back(meta);
        return found;
    }
};

// A cursor over part of a byte array. It keeps a reference, so the array must outlive the reader.
// Positions count from the start of the array even when reading begins later, so pos() of one
// reader can be the starting point of another. Reading past the end of the part throws, which
// fails the test.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& bytes, int from = 0, int to = -1)
        : bytes_(bytes), pos_(from), end_(to < 0 ? int(bytes.size()) : to) {}
    bool at_end() const { return pos_ >= end_; }
    int pos() const { return pos_; }
    // The cast matters: a plain char may be signed, and a byte such as 0xFF would then become
    // negative in the sums below.
    std::uint8_t byte() {
        if (pos_ >= end_)
            throw std::out_of_range("past the end");
        return std::uint8_t(bytes_[pos_++]);
    }
    // Puts the most significant byte first. The bytes 01 E0 give 1 * 256 + 224 = 480. Four bytes
    // are the most that fit the result.
    std::uint32_t big_endian(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | byte();
        return value;
    }
    // Reads MIDI's variable-length number: seven bits per byte, with the top bit set on each byte
    // except the last. The bytes 83 60 give 3 * 128 + 96 = 480.
    std::int64_t quantity() {
        std::int64_t value = 0;
        std::uint8_t b = 0;
        do {
            b = byte();
            value = value << 7 | (b & 0x7F);
        } while (b & 0x80);
        return value;
    }
    QByteArray take(int count) {
        // Checked against the end of this reader's part, so an event can't take bytes that belong
        // to the next track.
        if (pos_ + count > end_)
            throw std::out_of_range("past the end");
        const QByteArray out = bytes_.mid(pos_, count);
        pos_ += count;
        return out;
    }

private:
    const QByteArray& bytes_;
    int pos_;
    int end_;
};

// Reads the header, then one chunk per track, and throws on a structure it doesn't know. It
// accepts just what these tests need, meta events and notes on or off with a full status byte, so
// another kind of event fails the test instead of being skipped.
MidiFile read_midi(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no file");
    const QByteArray bytes = file.readAll();
    ByteReader header(bytes);
    // Both reads move the cursor, so the name must be checked before the length. `||` guarantees
    // that order.
    if (header.take(4) != "MThd" || header.big_endian(4) != 6)
        throw std::runtime_error("no header");
    MidiFile midi;
    midi.format = int(header.big_endian(2));
    const int count = int(header.big_endian(2));
    midi.division = int(header.big_endian(2));
    int pos = header.pos();
    for (int t = 0; t < count; ++t) {
        ByteReader chunk(bytes, pos);
        if (chunk.take(4) != "MTrk")
            throw std::runtime_error("no track");
        const int length = int(chunk.big_endian(4));
        // A second reader, limited to the track's own length. The next chunk starts where that
        // length ends, however many events are found here.
        ByteReader events(bytes, chunk.pos(), chunk.pos() + length);
        pos = chunk.pos() + length;
        MidiTrack track;
        std::int64_t tick = 0;
        bool ended = false;
        while (!events.at_end()) {
            EXPECT_FALSE(ended) << "events after the end of track " << t;
            // A distance in ticks stands before each event, meta events included, so it has to be
            // added before the kind of event is known.
            tick += events.quantity();
            const int status = events.byte();
            if (status == 0xFF) {
                const int type = events.byte();
                // The inner call reads the length and moves past it, then take() copies that many
                // bytes.
                const QByteArray data = events.take(int(events.quantity()));
                if (type == 0x03)
                    track.name = QString::fromUtf8(data);
                if (type == 0x2F)
                    ended = true;
                track.metas.push_back({tick, type, data});
            } else if ((status & 0xE0) == 0x80) {
                // The mask lets through 0x80 to 0x9F, note off and note on for the 16 channels.
                // 0x91, for example, is a note on in channel 1.
                const int pitch = events.byte();
                const int velocity = events.byte();
                track.notes.push_back(
                    {tick, (status & 0xF0) == 0x90, status & 0x0F, pitch, velocity});
            } else {
                throw std::runtime_error("unexpected status byte");
            }
        }
        // Once one track lacks its end event this stays false, whatever follows.
        midi.ended_well = midi.ended_well && ended;
        midi.tracks.push_back(track);
    }
    return midi;
}

// One song and what its export must contain. The fields up to `measures` are handed to write_song,
// the rest are expected values.
struct ExportCase {
    const char* name;
    const char* time_signature;
    const char* tempo;
    const char* key;
    std::array<QStringList, 4> voices;
    // Key marks by grid column, two columns to a beat cell: column 6 is the fourth beat.
    QMap<int, QString> marks;
    int measures;
    // At 80 quarter notes a minute this is 60,000,000 / 80 = 750000. For 70 the quotient 857142.86
    // is rounded to 857143.
    int micros_per_quarter;
    // Ticks in one beat cell: 480 when the beat is a quarter note, 240 when it is an eighth.
    int cell_ticks;
    // Voices without notes get no track, so they are absent here too.
    QStringList track_names;
};

void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.name;
}

class MidiExport : public ::testing::TestWithParam<ExportCase> {
protected:
    QTemporaryDir dir;
};

// The notes read back equal, event for event, what `events` lists: the same
// channel, pitch and order, at time x the ticks of a cell, and at the
// millisecond Play plays them (within the rounding of Play's own steps).
TEST_P(MidiExport, NotesAreThoseOfPlayInBeatsAndMilliseconds) {
    const ExportCase& c = GetParam();
    const QString song = dir.filePath("song.solfa");
    ASSERT_TRUE(write_song(song, c.time_signature, c.tempo, c.key, c.voices, c.marks, c.measures));
    const QString out = dir.filePath("song.mid");
    const CliResult exported = run_cli({"midi", song, out});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    const MidiFile midi = read_midi(out);
    EXPECT_EQ(midi.format, 1);
    EXPECT_EQ(midi.division, 480);
    EXPECT_TRUE(midi.ended_well);

    const auto tempos = midi.metas(0x51);
    ASSERT_EQ(tempos.size(), 1u);
    // The tempo event stores microseconds per quarter note in three bytes.
    const int micros = int(ByteReader(tempos[0].data).big_endian(3));
    EXPECT_EQ(micros, c.micros_per_quarter);

    QStringList names;
    // Starts at 1 because track 0 carries the tempo and signatures, and no notes, as checked
    // below.
    for (std::size_t t = 1; t < midi.tracks.size(); ++t)
        names << midi.tracks[t].name;
    EXPECT_EQ(names, c.track_names);
    EXPECT_TRUE(midi.tracks[0].notes.empty());

    const CliResult events = run_cli({"events", song});
    ASSERT_EQ(events.status, 0);
    // Grouped by channel, since `events` lists the voices together while the MIDI file has a track
    // for each.
    std::map<int, std::vector<MidiNote>> expected;
    std::map<int, std::vector<double>> expected_ms;
    std::map<int, std::vector<double>> allowed_drift;
    qint64 due = 0;
    int groups = 0;
    // The first line of the output is skipped, and each line after it is read as one event.
    for (const QString& line : events.lines().mid(1)) {
        const QJsonObject e = QJsonDocument::fromJson(line.toUtf8()).object();
        const QStringList time = e["time"].toString().split('/');
        // Times are whole numbers or fractions of beat cells. "3/2" with 480 ticks gives 1440 / 2
        // = 720. Multiplying first keeps the arithmetic in integers, so a time that falls between
        // two ticks is caught instead of rounded. A time without a slash has denominator 1.
        const std::int64_t num = time[0].toLongLong() * c.cell_ticks;
        const std::int64_t den = time.value(1, "1").toLongLong();
        ASSERT_EQ(num % den, 0) << "not a whole tick: " << line.toStdString();
        const bool on = e["type"].toString() == "on";
        const int channel = e["channel"].toInt();
        // Notes off are expected with velocity 0, whatever `events` says of them.
        expected[channel].push_back(
            {num / den, on, channel, e["pitch"].toInt(), on ? e["velocity"].toInt() : 0});
        // Events with no delay share the moment of the one before, so only a real step opens a new
        // group. The first event opens one even without a delay.
        if (e["delay_ms"].toInt() > 0 || groups == 0)
            ++groups;
        due += e["delay_ms"].toInt();
        expected_ms[channel].push_back(double(due));
        // Each of Play's steps is rounded to the millisecond on its own.
        allowed_drift[channel].push_back(0.5 * groups + 0.01);
    }
    ASSERT_FALSE(expected.empty());
    for (std::size_t t = 1; t < midi.tracks.size(); ++t) {
        const std::vector<MidiNote>& notes = midi.tracks[t].notes;
        ASSERT_FALSE(notes.empty());
        const int channel = notes.front().channel;
        EXPECT_EQ(notes, expected[channel]) << "channel " << channel;
        // A difference in length has been reported by the comparison above but doesn't stop the
        // test, so the loop must stay within both lists.
        for (std::size_t i = 0; i < notes.size() && i < expected_ms[channel].size(); ++i) {
            // Tick 720 at 750000 microseconds per quarter note is 720 * 750000 / 480 / 1000 = 1125
            // ms.
            const double ms = double(notes[i].tick) * micros / 480.0 / 1000.0;
            EXPECT_NEAR(ms, expected_ms[channel][i], allowed_drift[channel][i])
                << "channel " << channel << " event " << i;
        }
        // Channels are struck off as their tracks are compared. What is left after the loop is a
        // voice that plays but was not exported.
        expected.erase(channel);
    }
    EXPECT_TRUE(expected.empty()) << "a voice with notes has no track";
}

// The songs cover split and held beats in four voices, silent middle voices, and a start after two
// empty beats with a key change. Voices left out of the array are empty lists. The name becomes
// part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Songs, MidiExport,
    ::testing::Values(ExportCase{"FourVoicesInFourFour",
                                 "4/4",
                                 "80",
                                 "C",
                                 {QStringList{"d", "r.m", "-", "d.r.m", "s,.,l,", "f", "", "d'"},
                                  QStringList{"", "d.,t,", "d,r.m,f", "s"},
                                  QStringList{"m,", "-", "-", "f,"},
                                  QStringList{"d,", "s,,", "d", "ta,"}},
                                 {},
                                 2,
                                 750000,
                                 480,
                                 {"Soprano", "Alto", "Ténor", "Basse"}},
                      ExportCase{"SixEightWithoutMiddleVoices",
                                 "6/8",
                                 "60",
                                 "F",
                                 {QStringList{"d", "-", "r", "m.f", "s", "l.t", "d'"},
                                  QStringList{}, QStringList{}, QStringList{"d,", "", "s,.d"}},
                                 {},
                                 2,
                                 660000,
                                 240,
                                 {"Soprano", "Basse"}},
                      ExportCase{"LateStartAndKeyMarkInThreeFour",
                                 "3/4",
                                 "70",
                                 "D",
                                 {QStringList{"", "", "d", "r", "m.r", "d"}},
                                 {{6, "Do dia A"}},
                                 2,
                                 857143,
                                 480,
                                 {"Soprano"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MidiTempoTrack, TimeSignatureKeyAndKeyChanges) {
    QTemporaryDir dir;
    const QString song = dir.filePath("song.solfa");
    // Key F, a mark for Bb on the third beat, one repeating B (no new
    // signature), then back to C on the fifth.
    ASSERT_TRUE(write_song(song, "9/8", "100", "F", {QStringList{"d", "r", "m", "f", "s"}},
                           {{4, "Do dia Bb"}, {6, "A#"}, {8, "c"}}));
    const QString out = dir.filePath("song.mid");
    ASSERT_EQ(run_cli({"midi", song, out}).status, 0);
    const MidiFile midi = read_midi(out);

    const auto signatures = midi.metas(0x58);
    ASSERT_EQ(signatures.size(), 1u);
    // Nine over two to the power 3, that is 9/8. Then 0x24 = 36 MIDI clocks per metronome click, a
    // dotted quarter, and 8 thirty-second notes to a quarter.
    EXPECT_EQ(signatures[0].data, QByteArray::fromHex("09032408"));
    std::vector<std::pair<std::int64_t, QByteArray>> keys;
    for (const MidiMeta& meta : midi.metas(0x59))
        keys.emplace_back(meta.tick, meta.data);
    // The first byte is a signed count of sharps, negative for flats: ff is one flat for F, fe two
    // flats for Bb, 00 none for C. The second byte, 0, means major. Column 4 is two beats in, 2 *
    // 240 = 480 ticks, and column 8 is four beats in, 960. The A# at column 6 is the same note as
    // Bb and adds no entry.
    EXPECT_EQ(keys, (std::vector<std::pair<std::int64_t, QByteArray>>{
                        {0, QByteArray::fromHex("ff00")},
                        {480, QByteArray::fromHex("fe00")},
                        {960, QByteArray::fromHex("0000")}}));
    const auto names = midi.metas(0x03);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].data, "Hira");
}

// What Play refuses, both exports refuse, and they leave no file behind.
TEST(ExportRefusals, NothingIsWrittenForASongPlayCannotPlay) {
    QTemporaryDir dir;
    // `reason` is a piece of the message that must appear on the error stream, so a refusal for
    // some other cause doesn't pass.
    struct Refused {
        const char* command;
        const char* tempo;
        QStringList soprano;
        const char* reason;
    };
    for (const Refused& r :
         {Refused{"midi", "80", {"d", "d,r"}, "ligne 2, colonne 2"},
          Refused{"musicxml", "80", {"d", "d,r"}, "ligne 2, colonne 2"},
          Refused{"midi", "0", {"d"}, "tempo"}, Refused{"musicxml", "", {"d"}, "tempo"},
          Refused{"midi", "3", {"d"}, "tempo trop lent"}}) {
        const QString song = dir.filePath("refused.solfa");
        ASSERT_TRUE(write_song(song, "4/4", r.tempo, "C", {r.soprano}));
        const QString out = dir.filePath("out");
        const CliResult result = run_cli({r.command, song, out});
        EXPECT_EQ(result.status, 1) << r.command << " " << r.reason;
        EXPECT_TRUE(result.err.contains(r.reason)) << result.err.toStdString();
        // The rows share one output path, so a file left by an earlier row would be found here
        // too.
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(ExportRefusals, MissingFilesUnwritablePathsAndUsage) {
    QTemporaryDir dir;
    // The slowest tempo that fits the three bytes of MIDI's tempo event.
    const QString slow = dir.filePath("slow.solfa");
    // Tempo 4 gives 60,000,000 / 4 = 15,000,000, below the three-byte limit of 16,777,215. Tempo 3
    // would give 20,000,000, which is why the test above expects it to be refused.
    ASSERT_TRUE(write_song(slow, "4/4", "4", "C", {QStringList{"d"}}));
    for (const QString command : {"midi", "musicxml"}) {
        const QString out = dir.filePath("out." + command);
        EXPECT_EQ(run_cli({command, slow, out}).status, 0);
        EXPECT_TRUE(QFile::exists(out));

        const CliResult missing = run_cli({command, dir.filePath("none.solfa"), out});
        EXPECT_EQ(missing.status, 1);
        EXPECT_TRUE(missing.err.contains("none.solfa"));
        // The export doesn't create missing folders. The song is good here, so the message must
        // name the output path.
        const CliResult unwritable = run_cli({command, slow, dir.filePath("no/such/dir/out")});
        EXPECT_EQ(unwritable.status, 1);
        EXPECT_TRUE(unwritable.err.contains("no/such/dir/out")) << unwritable.err.toStdString();

        // Leaving out the output path is wrong usage, status 2, unlike the failures with files
        // above.
        EXPECT_EQ(run_cli({command, slow}).status, 2);
        EXPECT_EQ(run_cli({command, "--help"}).status, 0);
    }
}

TEST(MusicXmlCli, WritesTheScoreOfTheSong) {
    QTemporaryDir dir;
    const QString song = dir.filePath("song.solfa");
    ASSERT_TRUE(write_song(song, "3/4", "80", "D", {QStringList{"d", "r.m", "f"}}));
    const QString out = dir.filePath("song.musicxml");
    ASSERT_EQ(run_cli({"musicxml", song, out}).status, 0);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 "
                             "Partwise//EN\""));
    EXPECT_TRUE(xml.contains("<score-partwise version=\"4.0\">"));
    EXPECT_TRUE(xml.contains("<work-title>Hira</work-title>"));
    // The score has four parts although only one voice sings, whereas the MIDI export leaves
    // silent voices out.
    EXPECT_EQ(xml.count("<part id="), 4);
    // One pitch per note: "d", then two from the split beat "r.m", then "f".
    EXPECT_EQ(xml.count("<pitch>"), 4);
}

} // namespace
