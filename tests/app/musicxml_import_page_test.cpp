/*
 * Runs the page's import command on MusicXML and MIDI scores and checks what reaches the form, the
 * grid, the document and the dialogs. File dialogs are answered from a script filled in before the
 * command starts, and the boxes raised are recorded by kind. A successful import replaces the song
 * and clears its path, while a cancelled or refused one leaves title, path and grid alone. Small
 * scores are built in code and written to a temporary folder first.
 */
#include <array>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/project_files.h"
#include "documents/exchange/musicxml_import.h"
#include "documents/midi_fixture.h"
#include "documents/musicxml_fixture.h"
#include "grid/solfa_table.h"
#include "support/page_fixture.h"

namespace {
const QString hymn = QString(KANTILO_TEST_DATA_DIR) + "/musicxml/hymn.musicxml";

// Reads the grid back in the shape of Song::rows, so that the two compare with ==. A differing
// number of columns makes them unequal too.
std::array<QStringList, 12> grid_of(SolfaWindow* page) {
    std::array<QStringList, 12> rows;
    for (int row = 0; row < 12; ++row)
        for (int c = 0; c < page->table().model()->columnCount(); ++c)
            rows[row].append(page->table().cell_text(row, c));
    return rows;
}

class MusicXmlImportPage : public PageFixture {
protected:
    // The file is flushed and closed when it goes out of scope on return, so the importer finds it
    // complete.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(MusicXmlImportPage, ReplacesThePageWithTheSongAndNoFilePath) {
    // Gives the import a path to clear; without one, the check for an empty path would prove
    // nothing.
    page->document().set_path("/tmp/taloha.solfa");
    ui().answer_file(hymn);
    page->import_action()->trigger();

    ASSERT_EQ(ui().of_kind("open").size(), 1u);
    EXPECT_EQ(ui().of_kind("open")[0].title, QString::fromUtf8("Importer"));
    EXPECT_EQ(ui().of_kind("open")[0].extra,
              "Partitions (*.musicxml *.xml *.mxl *.mid *.midi *.kar);;"
              "MusicXML (*.musicxml *.xml *.mxl);;MIDI (*.mid *.midi *.kar)");
    EXPECT_TRUE(page->document().path().isEmpty());
    // Not saved anywhere yet, so closing would ask first.
    EXPECT_TRUE(page->document().is_modified());
    EXPECT_EQ(shown_title(*window), "KANTILO*");

    // The importer is run again on its own to get the expected song, so the comparison tests the
    // transfer to the page and not the reading of the file.
    const Song song = import_musicxml_file(hymn).song;
    EXPECT_EQ(page->form().title_edit().text(), song.title);
    EXPECT_EQ(page->form().author_edit().text(), song.author);
    EXPECT_EQ(page->form().key_list().currentText(), "G");
    EXPECT_EQ(page->form().tempo_edit().text(), "88");
    EXPECT_EQ(page->form().time_signature_list().currentText(), "3/4");
    EXPECT_EQ(grid_of(page), song.rows);
    EXPECT_TRUE(ui().of_kind("information").empty());

    // Saving asks where, as for any song without a file.
    ui().answer_cancel();
    page->files().save_project();
    EXPECT_EQ(ui().of_kind("save").size(), 1u);
}

TEST_F(MusicXmlImportPage, ShowsWhatCouldNotBeWrittenInOneBox) {
    // The chord element makes E4 start together with C4 instead of after it. The soprano row can
    // keep one of them, and the message says it is the upper, here E4.
    ui().answer_file(write(
        "chord.musicxml",
        partwise({{"Soprano", {attributes(1, 0) + note("C4", 4) + note("E4", 4, "<chord/>")}}})));
    page->files().import_score();
    const auto boxes = ui().of_kind("information");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Info.");
    EXPECT_TRUE(boxes[0].text.contains(
        QString::fromUtf8("Mesure 1, soprano : accord : seule la note supérieure est gardée")))
        << boxes[0].text.toStdString();
}

TEST_F(MusicXmlImportPage, AMidiFileComesInThroughTheSameEntry) {
    using midi_fixture::Track;
    ui().answer_file(
        write("hira.mid", midi_fixture::file({Track().name("Hira").tempo(500000).time(4, 2),
                                              Track().name("Soprano").line(0, 480, {60, 62}),
                                              Track().name("Orgue").line(0, 480, {84, 86})})));
    page->import_action()->trigger();
    EXPECT_EQ(page->form().title_edit().text(), "Hira");
    // A MIDI tempo counts microseconds per quarter note: 60,000,000 / 500,000 = 120.
    EXPECT_EQ(page->form().tempo_edit().text(), "120");
    // Row 2 is the soprano's, and its first note, 60, is a C: d in the key of C.
    EXPECT_EQ(page->table().cell_text(2, 0), "d");
    EXPECT_TRUE(page->document().path().isEmpty());
    const auto boxes = ui().of_kind("information");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8("piste « Orgue » laissée de côté")))
        << boxes[0].text.toStdString();
}

TEST_F(MusicXmlImportPage, ARefusedOrCancelledImportLeavesThePageAsItWas) {
    set_header(HeaderField::title, "Hira taloha");
    set_cell(2, 0, "d");
    page->document().set_path("/tmp/taloha.solfa");
    // Taken after the edits and before both attempts, so one comparison at the end covers the two.
    const auto before = grid_of(page);

    ui().answer_cancel();
    page->files().import_score();
    const QString bad = write("alla_breve.musicxml",
                              partwise({{"Soprano", {attributes(1, 0, "2/2") + note("C4", 4)}}}));
    ui().answer_file(bad);
    page->files().import_score();

    const auto refused = ui().of_kind("critical");
    // One box after two attempts: the cancelled one raised no error.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].title, "Erreur");
    EXPECT_TRUE(refused[0].text.contains(bad));
    EXPECT_TRUE(refused[0].text.contains("2/2"));
    EXPECT_EQ(page->form().title_edit().text(), "Hira taloha");
    EXPECT_EQ(page->document().path(), "/tmp/taloha.solfa");
    EXPECT_EQ(grid_of(page), before);
}
} // namespace
