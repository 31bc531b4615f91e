// The page's MusicXML and MIDI export commands: what they read, their
// dialogs and messages, and the file they leave.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include "grid/solfa_table.h"
#include "support/page_fixture.h"

namespace {

// What differs between the two formats. The command is a pointer to a member of SolfaWindow, so
// each test runs unchanged for both.
struct Format {
    const char* name;
    void (SolfaWindow::*command)();
    const char* suffix;
    const char* filter;
    const char* signature; // how the file begins
};

// GoogleTest finds this by argument lookup and prints the format's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Format& f, std::ostream* os) {
    *os << f.name;
}

// Each test gets a new page and its own empty directory, so a file found there can only come from
// that test.
class ExportPage : public PageFixture, public ::testing::WithParamInterface<Format> {
protected:
    void SetUp() override { build({"Hira", "2/4", "80", "C"}); }
    void run() { (page->*GetParam().command)(); }
    // Lists the dialogs in the order they were shown. Comparing the whole list also proves that no
    // other dialog appeared.
    QStringList kinds() {
        QStringList result;
        for (const auto& shown : ui().shown)
            result << shown.kind;
        return result;
    }
    // A file that cannot be opened reads as empty, which fails the check on its first bytes just
    // as wrong content would.
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_P(ExportPage, WritesThePageUnderTheChosenNameAndSaysSo) {
    set_cell(2, 0, "d");
    // The spaces around the title must not reach the suggested file name: " Hira " is offered as
    // "Hira.musicxml" or "Hira.mid".
    set_header(HeaderField::title, " Hira ");
    const QString path = dir.filePath("hira"); // no extension: the format's is added
    ui().answer_file(path);

    run();

    ASSERT_EQ(kinds(), QStringList({"save", "information"}));
    EXPECT_EQ(ui().shown[0].title, "Enregistrer sous");
    EXPECT_EQ(ui().shown[0].text, QString("Hira") + GetParam().suffix);
    EXPECT_EQ(ui().shown[0].extra, GetParam().filter);
    EXPECT_EQ(ui().shown[1].title, "Info.");
    EXPECT_EQ(ui().shown[1].text, "Exportation effectuée avec succès.");
    EXPECT_TRUE(read(path + GetParam().suffix).startsWith(GetParam().signature));
    // The file must exist only under the name with the extension, not also under the bare name
    // that was answered.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_P(ExportPage, ARefusedCellIsShownAsPlayShowsItAndNothingIsAsked) {
    // Two columns away from the first cell, so the checks on the current cell prove that the
    // command moved the cursor to the refused one.
    set_cell(2, 2, "d,r");
    run();
    ASSERT_EQ(kinds(), QStringList({"warning"}));
    EXPECT_EQ(ui().shown[0].title, "Erreur");
    EXPECT_EQ(ui().shown[0].text, "Veuillez vérifier la cellule sélectionnée");
    EXPECT_EQ(page->table().current_row(), 2);
    EXPECT_EQ(page->table().current_column(), 2);
}

TEST_P(ExportPage, ABadTempoIsToldAndNothingIsAsked) {
    set_header(HeaderField::tempo, "");
    // The tempo is checked before the save dialog opens, so the warning stands alone in the list.
    run();
    ASSERT_EQ(kinds(), QStringList({"warning"}));
    EXPECT_EQ(ui().shown[0].text, "Veuillez indiquer un tempo valide.");
}

TEST_P(ExportPage, CancellingWritesNothing) {
    run(); // the scripted dialog answers no file: cancelled
    EXPECT_EQ(kinds(), QStringList({"save"}));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_P(ExportPage, AFailedWriteIsToldWithItsReason) {
    // The folder "missing" does not exist, so the file cannot be created. The empty directory
    // checked at the end shows that the export did not create the folder either.
    const QString path = dir.filePath(QString("missing/hira") + GetParam().suffix);
    ui().answer_file(path);

    run();

    ASSERT_EQ(kinds(), QStringList({"save", "critical"}));
    EXPECT_EQ(ui().shown[1].title, "Erreur");
    EXPECT_TRUE(ui().shown[1].text.startsWith("Le fichier " + path + " n'a pas pu être enregistré"))
        << ui().shown[1].text.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The last argument names each instance after its format, so a failure reads as
// Formats/ExportPage.CancellingWritesNothing/Midi instead of ending in a number.
INSTANTIATE_TEST_SUITE_P(Formats, ExportPage,
                         ::testing::Values(Format{"MusicXml", &SolfaWindow::export_musicxml,
                                                  ".musicxml", "MusicXML (*.musicxml *.xml)",
                                                  "<?xml"},
                                           Format{"Midi", &SolfaWindow::export_midi, ".mid",
                                                  "MIDI (*.mid *.midi)", "MThd"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
