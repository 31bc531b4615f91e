/*
 * Tests the subcommands that read and write song documents by running the built program on files
 * in a temporary folder. `record` and `encode` are checked as a pair that turns a value stream
 * into JSON and back, `show` and `save` as a pair that does the same for a song the application
 * can open. Some inputs are built, and some results read back, with the document library itself,
 * so a fault the two commands of a pair have in common can still be seen. Refused input must give
 * status 1, and wrong usage status 2.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "documents/value_stream/value_stream.h"

namespace {

struct CliRun {
    int status;
    QByteArray out;
    QByteArray err;
};

// Starts the program from the build folder and waits up to 60 seconds. Exit code and output are
// read after the wait, when they are complete. QProcess keeps the two output channels apart by
// default, which lets the tests compare `out` exactly.
CliRun cli(const QStringList& args) {
    QProcess process;
    process.start(QString(KANTILO_BUILD_DIR) + "/kantilo-cli", args);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

class DocumentsCli : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Returns the path so that a call can stand directly in an argument list. The file is closed
    // when the function returns, so the program started next reads the complete bytes. An existing
    // file of that name is replaced.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path(name);
    }
    QTemporaryDir dir;
};

// A well-formed stream that `record` can print, as the next test spells out, but not a song:
// `show` refuses it further down. Its first 40 bytes serve as a damaged file.
const QByteArray worked_example = QByteArray::fromHex(
    "80049540000000000000007d94288c05746974726594"
    "8c0448697261948c086c6f686174656e799468028c076d657375726573944b028c04766f6978945d94288c016494"
    "8c013a9465752e");

TEST_F(DocumentsCli, RecordPrintsTheRawTreeInStoredOrder) {
    // fromHex skips characters that aren't hex digits, so a slip in the text above would shorten
    // the array silently. The size check catches that.
    ASSERT_EQ(worked_example.size(), 75);
    const CliRun run = cli({"record", write("ex.solfa", worked_example)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The keys come out as stored, with "titre" first. Sorted keys would put "lohateny" there.
    EXPECT_EQ(run.out,
              "{\"titre\": \"Hira\", \"lohateny\": \"Hira\", \"mesures\": 2, \"voix\": [\"d\", "
              "\":\"]}\n");
}

TEST_F(DocumentsCli, EncodeWritesEveryValueInFullAndRecordReadsItBack) {
    // The integers grow past the usual storage sizes: 255 fits in one byte, 65536 needs three,
    // 2147483648 is one more than a signed 32-bit integer holds, and the 30-digit number exceeds
    // 64 bits. The keys z, a, x are out of alphabetical order, and the text mixes an accented
    // letter, a surrogate pair and a newline.
    const QByteArray json =
        "{\"z\": [1, -1, 255, 65536, 2147483648, -123456789012345678901234567890,"
        " \"\\u00e9\\ud83c\\udfb5\\n\"], \"a\": {\"x\": \"x\"}, \"x\": \"x\"}";
    const CliRun run = cli({"encode", write("in.json", json), path("out.bin")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const CliRun back = cli({"record", path("out.bin")});
    // The escaped letter and the surrogate pair come back as plain UTF-8, while the newline stays
    // escaped.
    EXPECT_EQ(back.out, "{\"z\": [1, -1, 255, 65536, 2147483648, -123456789012345678901234567890, "
                        "\"é🎵\\n\"], \"a\": {\"x\": \"x\"}, \"x\": \"x\"}\n");
    // equal texts stay distinct objects: no memo reference in the stream
    QFile file(path("out.bin"));
    file.open(QIODevice::ReadOnly);
    // The search covers raw bytes, and 0x68 is also the letter h, so the JSON above must not
    // contain an h.
    EXPECT_FALSE(file.readAll().contains('\x68'));
}

TEST_F(DocumentsCli, RefusalsAndUsage) {
    // In turn: a fraction, a boolean, a bare null, a list that isn't closed, and half a surrogate
    // pair.
    for (const QByteArray& json : {QByteArray("[1.5]"), QByteArray("[true]"), QByteArray("null"),
                                   QByteArray("[1"), QByteArray("[\"\\ud800\"]")}) {
        const CliRun run = cli({"encode", write("bad.json", json), path("bad.bin")});
        EXPECT_EQ(run.status, 1) << json.toStdString();
        EXPECT_TRUE(run.err.contains("bad.json")) << run.err.toStdString();
        // The output path is the same for each input, so a file left by one refusal would be
        // noticed here.
        EXPECT_FALSE(QFile::exists(path("bad.bin")));
    }
    const CliRun damaged = cli({"record", write("cut.solfa", worked_example.left(40))});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(damaged.err.contains("cut.solfa"));
    // a list inside itself has no JSON form
    const CliRun cycle =
        cli({"record", write("cycle.solfa", QByteArray("\x80\x04\x5D\x94\x68\x00\x61\x2E", 8))});
    // The array above is given its length, 8, because it holds a zero byte, at which a plain C
    // string would end.
    EXPECT_EQ(cycle.status, 1);
    EXPECT_EQ(cli({"record"}).status, 2);
    EXPECT_EQ(cli({"show", "a", "b"}).status, 2);
    const CliRun help = cli({"save", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("kantilo-cli save"));
}

TEST_F(DocumentsCli, ShowOpensAsTheProgramDoesAndSaveWritesItBack) {
    // one measure of 4/4 with four-row lyrics and a stray "|" in a beat cell
    ValueTree t;
    t.root = t.add_dictionary();
    auto text = [&](const char* k, const char* v) {
        t.set_item(t.root, t.add_string(k), t.add_string(v));
    };
    auto list = [&](const char* k, const QStringList& values) {
        const ValueId l = t.add_list();
        for (const QString& v : values)
            t.append(l, t.add_string(v.toStdString()));
        t.set_item(t.root, t.add_string(k), l);
    };
    text("titre", "Hira");
    text("signature_rythmique", "4/4");
    // The stray letter is deliberate: `show` prints this tempo as "96".
    text("tempo", "9a6");
    text("tonalite", "G");
    t.set_item(t.root, t.add_string("mesures"), t.add_integer(1));
    // A 4/4 measure takes seven columns: beat cells at 0, 2, 4 and 6, with separators between
    // them.
    list("indications", {"Do dia G", "", "", "", "", "", ""});
    QStringList voix, paroles;
    // Cells are stored column by column, four to a column, so each list ends up with 7 * 4 = 28
    // entries. Only the first row of each column is filled, and column 0 gets the stray bar.
    for (int c = 0; c < 7; ++c) {
        voix << (c == 0 ? "|" : "d") << ""
             << ""
             << "";
        paroles << QString("l%1").arg(c) << ""
                << ""
                << "";
    }
    list("voix", voix);
    list("paroles", paroles);
    // Saved straight from the tree and not through `save`, so that the odd tempo, the stray bar
    // and the short lyrics reach `show` as they are.
    save_record_file(path("song.solfa"), t);

    const CliRun show = cli({"show", path("song.solfa")});
    ASSERT_EQ(show.status, 0) << show.err.toStdString();
    // Twelve rows: the indications, the measure numbers, four voices and six rows of lyrics. The
    // stray bar is gone from column 0, the three empty voice rows have gained their separators at
    // columns 1, 3 and 5, and two blank rows fill the lyrics up to six.
    const QByteArray expected =
        "{\"title\": \"Hira\", \"author\": \"\", \"key\": \"G\", \"tempo\": \"96\", "
        "\"time_signature\": \"4/4\", \"measures\": 1, \"columns\": 7, \"rows\": ["
        "[\"Do dia G\", \"\", \"\", \"\", \"\", \"\", \"\"], [\"1\", \"\", \"\", \"\", \"\", \"\", "
        "\"\"], "
        "[\"\", \"d\", \"d\", \"d\", \"d\", \"d\", \"d\"], [\"\", \":\", \"\", \"|\", \"\", \":\", "
        "\"\"], "
        "[\"\", \":\", \"\", \"|\", \"\", \":\", \"\"], [\"\", \":\", \"\", \"|\", \"\", \":\", "
        "\"\"], "
        "[\"l0\", \"l1\", \"l2\", \"l3\", \"l4\", \"l5\", \"l6\"], [\"\", \"\", \"\", \"\", \"\", "
        "\"\", \"\"], "
        "[\"\", \"\", \"\", \"\", \"\", \"\", \"\"], [\"\", \"\", \"\", \"\", \"\", \"\", \"\"], "
        "[\"\", \"\", \"\", \"\", \"\", \"\", \"\"], [\"\", \"\", \"\", \"\", \"\", \"\", "
        "\"\"]]}\n";
    EXPECT_EQ(show.out, expected);

    // save takes the show form; showing the result gives it back
    QByteArray edited = show.out;
    // The spaces around the name are there to be trimmed: the record must hold "Rado".
    edited.replace("\"author\": \"\"", "\"author\": \" Rado \"");
    const CliRun save = cli({"save", write("song.json", edited), path("again.solfa")});
    ASSERT_EQ(save.status, 0) << save.err.toStdString();
    const ProjectRecord record = read_project_record(load_record_file(path("again.solfa")));
    EXPECT_EQ(record.author, QString("Rado"));
    // Six lyric rows times seven columns. The song first stored held 28 entries.
    EXPECT_EQ(record.lyrics.size(), 42);
    // The first eight entries are columns 0 and 1 from top to bottom, which shows that `save`
    // turns the rows of the JSON back into column order.
    EXPECT_EQ(record.voices.mid(0, 8), QStringList({"", "", "", "", "d", ":", ":", ":"}));
    // Trimming the author is the only change `save` may make, so this is the edited text with the
    // spaces removed.
    QByteArray shown_again = edited;
    shown_again.replace("\" Rado \"", "\"Rado\"");
    EXPECT_EQ(cli({"show", path("again.solfa")}).out, shown_again);

    // what the program refuses, show refuses
    const CliRun refused = cli({"show", write("bad.solfa", worked_example)});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("n'est pas un fichier valide pour cette application"));
    QByteArray blank = edited;
    // A title of nothing but spaces is refused like a missing one.
    blank.replace("\"title\": \"Hira\"", "\"title\": \"  \"");
    EXPECT_EQ(cli({"save", write("blank.json", blank), path("blank.solfa")}).status, 1);
    QByteArray ragged = edited;
    // Takes one cell out of the measure-number row, leaving six cells where "columns" says seven.
    ragged.replace("[\"1\", \"\",", "[\"1\",");
    EXPECT_EQ(cli({"save", write("ragged.json", ragged), path("ragged.solfa")}).status, 1);
}

} // namespace
