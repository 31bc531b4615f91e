#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "documents/musicxml_fixture.h"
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

TEST(ImportCli, RefusesBadInputWithOneLineAndWritesNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.solfa");
    const QString html = write(dir, "page.xml", "<html/>");
    const QString two_two =
        write(dir, "alla_breve.musicxml",
              partwise({{"Soprano", {attributes(1, 0, "2/2") + note("C4", 4)}}}));
    for (const QString& in : {html, two_two, dir.filePath("missing.mxl")}) {
        const CliResult refused = run_cli({"import", in, out});
        EXPECT_EQ(refused.status, 1) << in.toStdString();
        EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(refused.err).contains(in)) << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(run_cli({"import", hymn}).status, 2);
}
} // namespace
