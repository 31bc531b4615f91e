// The page's export command: its dialogs, what it reads from the form and the
// grid, its messages and the file manager it opens.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/recording_file_manager.h"
#include "grid/solfa_table.h"
#include "support/page_fixture.h"
#include "support/pdf_probe.h"

namespace {

const QString failure_text =
    "Veuillez choisir un autre nom car un fichier ayant le même nom est encore ouvert.";

// Builds its page in C# and replaces the file manager with a recording one, so that an export
// opens no real window.
class PdfExportPage : public PageFixture {
protected:
    void SetUp() override {
        build({"Hira", "2/4", "80", "C#"});
        auto recording = std::make_unique<RecordingFileManager>();
        // Taken before the move, which leaves recording null. The export commands then own the
        // object, and this pointer is valid for as long as they keep it.
        file_manager = recording.get();
        page->exports().set_file_manager(std::move(recording));
    }
    QStringList kinds() {
        QStringList result;
        for (const auto& shown : ui().shown)
            result << shown.kind;
        return result;
    }

    QTemporaryDir dir;
    RecordingFileManager* file_manager = nullptr;
};

TEST_F(PdfExportPage, ExportsTheFormAndGridThenRevealsTheFolder) {
    add_measures(2);
    set_header(HeaderField::author, "Rakoto, Rabe");
    set_cell(2, 0, "d");
    set_cell(6, 2, "fo");
    set_cell(11, 4, "hafa");
    // Answers are scripted in the order the dialogs come: the upbeat question, then the file.
    ui().answer_yes();
    const QString path = dir.filePath("hira"); // no extension: written as chosen
    ui().answer_file(path);

    page->export_pdf();

    // Fatal on a mismatch, because the checks below index the three dialogs by position.
    ASSERT_EQ(kinds(), QStringList({"question", "save", "information"}));
    const auto& question = ui().shown[0];
    EXPECT_EQ(question.title, "Première mesure");
    EXPECT_EQ(question.text, "Anacrouse ve ny Mesure voalohany?");
    const auto& save = ui().shown[1];
    EXPECT_EQ(save.title, "Enregistrer sous");
    EXPECT_EQ(save.text, "");
    EXPECT_EQ(save.extra, "PDF (*.pdf)");
    EXPECT_EQ(ui().shown[2].title, "Info.");
    EXPECT_EQ(ui().shown[2].text, "Exportation effectuée avec succès.");

    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + ".pdf"));
    const PdfProbe pdf(path);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.find("Hira").size(), 1);
    EXPECT_EQ(pdf.find("Rakoto").size(), 1);
    EXPECT_EQ(pdf.find("Rabe").size(), 1);
    // The key chosen as C# is printed under its flat name, the same pitch.
    EXPECT_EQ(pdf.find("Db").size(), 1);
    EXPECT_EQ(pdf.find("d").size(), 1);
    // Two lyric lines in use: grid rows 0 to 9 are printed, so not the sixth line.
    EXPECT_EQ(ExportCommands::count_lyric_lines(page->document().song()), 2);
    // Rows 6 and 11 are the two lyric lines in use. The count tells how many are used, not how far
    // down they reach, so "fo" is printed and "hafa" is not.
    EXPECT_EQ(pdf.find("fo").size(), 1);
    EXPECT_EQ(pdf.find("hafa").size(), 0);
    // Yes to the upbeat question: measures 1, 2, 3 print as nothing, 1, 2.
    EXPECT_EQ(pdf.find("3").size(), 0);
    EXPECT_EQ(pdf.find("2").size(), 1);

    ASSERT_EQ(file_manager->calls.size(), 1u);
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // Ends the test here on these systems, whose program and arguments differ; failures recorded
    // above still count.
    GTEST_SKIP() << "the folder form is checked on other systems";
#endif
    EXPECT_EQ(file_manager->calls[0].program, "xdg-open");
    EXPECT_EQ(file_manager->calls[0].arguments, QStringList{QDir(dir.path()).absolutePath()});
}

TEST_F(PdfExportPage, CancelledDialogWritesNothing) {
    ui().answer_no();
    ui().answer_cancel();
    page->export_pdf();
    EXPECT_EQ(kinds(), QStringList({"question", "save"}));
    // An empty folder also rules out a temporary file left behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(file_manager->calls.empty());
}

TEST_F(PdfExportPage, UnwritableTargetGivesTheMessageAndNoFile) {
    // A target under a regular file cannot be created, even by root.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Two ways to fail: a path that runs through a regular file, and a path that is itself a
    // folder.
    for (const QString& target : {dir.filePath("plain/hira.pdf"), dir.path()}) {
        // Drops the dialogs of the previous target, so that kinds() and shown[2] speak of this
        // one.
        ui().shown.clear();
        ui().answer_no();
        ui().answer_file(target);
        page->export_pdf();
        ASSERT_EQ(kinds(), QStringList({"question", "save", "critical"})) << target.toStdString();
        EXPECT_EQ(ui().shown[2].title, "Erreur");
        EXPECT_EQ(ui().shown[2].text, failure_text);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"plain"});
    EXPECT_TRUE(file_manager->calls.empty());
}

// The system's name is passed in as a value, so the commands of all three can be checked on
// whichever one runs the test.
struct RevealCase {
    const char* system;
    const char* program;
    QStringList arguments;
};

class RevealFile : public ::testing::TestWithParam<RevealCase> {};

TEST_P(RevealFile, RunsTheSystemsFileManagerOnTheNormalisedPath) {
    RecordingFileManager recording;
    // The doubled slash, the step out of hira and back, and the "./" all have to vanish, leaving
    // hira/Ave.pdf under the same home folder.
    show_in_file_explorer("/home/mpihira//hira/../hira/./Ave.pdf", recording, GetParam().system);
    ASSERT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls[0].program, GetParam().program);
    EXPECT_EQ(recording.calls[0].arguments, GetParam().arguments);
}

// Windows and macOS are told to select the file, while Linux gets only the folder that holds it.
// Expected paths go through toNativeSeparators() because the separator follows the machine running
// the test, not the system named in the case.
INSTANTIATE_TEST_SUITE_P(
    Systems, RevealFile,
    ::testing::Values(
        RevealCase{"Windows",
                   "explorer",
                   {"/select,", QDir::toNativeSeparators("/home/mpihira/hira/Ave.pdf")}},
        RevealCase{
            "Darwin", "open", {"-R", QDir::toNativeSeparators("/home/mpihira/hira/Ave.pdf")}},
        RevealCase{"Linux", "xdg-open", {QDir::toNativeSeparators("/home/mpihira/hira")}}),
    [](const auto& info) { return std::string(info.param.system); });

} // namespace
