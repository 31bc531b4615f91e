// The toolbar's "Page pour les choristes…": its dialogs, the file it leaves
// and the folder it offers to open.
#include <algorithm>

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>

#include "app/language.h"
#include "app/recording_file_manager.h"
#include "app/singers_page_export.h"
#include "documents/project/project_record.h"
#include "grid/solfa_table.h"
#include "playback/score_reader.h"
#include "support/page_fixture.h"
#include "support/scripted_interaction.h"

namespace {

// The smallest song that can be exported: one measure with a single soprano cell, which the caller
// chooses so that it can also plant one the export refuses. The spaces around the title are
// deliberate: the save dialog must propose "Hira.html".
Song one_note_song(const QString& cell) {
    Song song;
    song.title = " Hira ";
    song.key = "C";
    song.tempo = "80";
    song.time_signature = "2/4";
    // Gives every row its three cells first, because the measure number below is assigned to an
    // element that must already exist.
    for (int row = 0; row < Song::row_count; ++row)
        song.rows[row] = QStringList{"", "", ""};
    song.rows[song_rows::measure_numbers][0] = "1";
    song.rows[song_rows::soprano] = QStringList{cell, ":", ""};
    return song;
}

// Runs the export against a scripted front and a file manager that records its calls. Answers are
// queued before run(); afterwards a test reads what was shown in `ui`, what was opened in `files`
// and what was left in `dir`.
class SingersPageExportTest : public ::testing::Test {
protected:
    // What was shown besides the progress window.
    std::vector<ScriptedInteraction::Shown> dialogs() const {
        std::vector<ScriptedInteraction::Shown> result;
        // The prefix covers both "progress" and "progress_end".
        for (const auto& shown : ui.shown)
            if (!shown.kind.startsWith("progress"))
                result.push_back(shown);
        return result;
    }
    // The kinds in the order shown, so one comparison checks which dialogs appeared, their order
    // and that no other came up.
    QStringList kinds() const {
        QStringList result;
        for (const auto& shown : dialogs())
            result << shown.kind;
        return result;
    }
    // Returns once the job has ended, so the checks that follow see its final files and dialogs.
    void run(const Song& song, const QString& singing_bank = {}) {
        command.run(song, KANTILO_TEST_BANK, singing_bank);
        wait_for_job(command);
    }
    ScriptedInteraction ui;
    RecordingFileManager files;
    // Stays empty unless the command reports a cell it cannot play.
    std::optional<CellPosition> refused;
    // Declared after the members it is given: they are constructed before it and destroyed after
    // it. Moving it above them would hand it objects that do not exist yet.
    SingersPageExport command{ui, files, [this](const CellPosition& cell) { refused = cell; }};
    QTemporaryDir dir;
};

TEST_F(SingersPageExportTest, WritesThePageThenOpensTheFolderWhenAsked) {
    const QString path = dir.filePath("hira"); // no extension: .html is added
    ui.answer_file(path);
    ui.answer_yes();
    run(one_note_song("d"));
    ASSERT_EQ(kinds(), QStringList({"save", "question"}));
    EXPECT_EQ(dialogs()[0].title, "Enregistrer sous");
    // Title " Hira " without its spaces, plus the extension.
    EXPECT_EQ(dialogs()[0].text, "Hira.html");
    EXPECT_EQ(dialogs()[1].text, "Page enregistrée. Ouvrir le dossier ?");
    QFile page(path + ".html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().startsWith("<!DOCTYPE html>"));
    ASSERT_EQ(files.calls.size(), 1u);
    // The folder that holds the page is opened, not the page.
    EXPECT_EQ(files.calls[0].arguments.value(0), QFileInfo(path).absolutePath());
    // The progress window follows the making's stages, not only its end.
    const auto progress = ui.of_kind("progress");
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](const auto& shown) {
        return shown.extra.toInt() > 0 && shown.extra.toInt() < 100;
    }));
}

// The bank's path lies in a folder that was never made. The page is still written, and the closing
// question names the path so that the user knows which bank is absent.
TEST_F(SingersPageExportTest, AMissingSingingBankLeavesOnlyTheSingingOut) {
    const QString missing = dir.filePath("chant/solfege.sf2");
    ui.answer_file(dir.filePath("hira.html"));
    ui.answer_no();
    run(one_note_song("d"), missing);
    ASSERT_EQ(kinds(), QStringList({"save", "question"}));
    EXPECT_EQ(dialogs()[1].text,
              "Page enregistrée.\nElle ne chante pas les notes : banque de chant "
              "introuvable : " +
                  missing + ". Ouvrir le dossier ?");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("hira.html")));
}

TEST_F(SingersPageExportTest, DecliningTheFolderOpensNothing) {
    ui.answer_file(dir.filePath("hira.html"));
    ui.answer_no();
    run(one_note_song("d"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("hira.html")));
    // The page was written all the same; the answer decides only whether the folder opens.
    EXPECT_TRUE(files.calls.empty());
}

// Without a file name the export stops at the save dialog: no closing question, and the folder
// stays empty.
TEST_F(SingersPageExportTest, CancellingWritesNothing) {
    ui.answer_cancel();
    run(one_note_song("d"));
    EXPECT_EQ(kinds(), QStringList({"save"}));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The page is made beside the window's thread under a progress window:
// Annuler leaves no file and nothing more to answer.
TEST_F(SingersPageExportTest, AnnulerDuringThePreparationLeavesNoFile) {
    ui.cancel_progress_at = 0;
    ui.answer_file(dir.filePath("hira.html"));
    run(one_note_song("d"));
    // No answer is queued for a closing question, because a cancelled job must not ask one.
    EXPECT_EQ(kinds(), QStringList({"save"}));
    ASSERT_FALSE(ui.of_kind("progress").empty());
    EXPECT_EQ(ui.of_kind("progress")[0].title, "Page pour les choristes");
    // The progress window must also be closed after a cancel, and just once.
    EXPECT_EQ(ui.of_kind("progress_end").size(), 1u);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The song is checked before the save dialog, so no dialog appears at all. The cell goes to the
// callback as row and column: "d,r" stands in the soprano row at column 0.
TEST_F(SingersPageExportTest, ACellPlayRefusesIsPointedAtAndNothingIsAsked) {
    run(one_note_song("d,r"));
    EXPECT_TRUE(kinds().isEmpty());
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, (CellPosition{song_rows::soprano, 0}));
}

// Like a refused cell, an empty tempo stops the export before a file name is asked, but it is told
// by a warning instead of the callback.
TEST_F(SingersPageExportTest, ABadTempoIsToldAndNothingIsAsked) {
    Song song = one_note_song("d");
    song.tempo = "";
    run(song);
    ASSERT_EQ(kinds(), QStringList({"warning"}));
    EXPECT_EQ(dialogs()[0].text, "Veuillez indiquer un tempo valide.");
}

TEST_F(SingersPageExportTest, AnUnwritablePlaceIsToldAndNothingOpens) {
    // Missing parent folders are not created, so writing fails after the save dialog. The user
    // gets an error in place of the closing question.
    ui.answer_file(dir.filePath("no/such/folder/hira.html"));
    run(one_note_song("d"));
    ASSERT_EQ(kinds(), QStringList({"save", "critical"}));
    EXPECT_TRUE(files.calls.empty());
}

// In English the closing question is one sentence, with or without what the
// page lacks; the save dialog's caption stays the source text it shows.
TEST_F(SingersPageExportTest, TheClosingQuestionReadsInEnglish) {
    // Puts the language back when the test is left, including by a failed ASSERT, which returns
    // early. Otherwise later tests in the same process would read English texts.
    struct MalagasyAtTheEnd {
        ~MalagasyAtTheEnd() { use_language(Language::malagasy); }
    } restore;
    ASSERT_TRUE(use_language(Language::english, QString(KANTILO_BUILD_DIR) + "/translations"));
    struct Case {
        QString singing_bank;
        const char* begins;
    };
    // Only the beginning is compared, since the second text goes on with the missing bank's path.
    // The ending, the same for both, is checked in the loop.
    const Case cases[] = {
        {{}, "Page saved. Open its folder?"},
        {dir.filePath("missing.sf2"), "Page saved.\nIt does not sing the notes: "},
    };
    for (const Case& c : cases) {
        // `ui` keeps everything shown so far; without this the indexes below would still point at
        // the previous case's dialogs.
        ui.shown.clear();
        ui.answer_file(dir.filePath("hira.html"));
        ui.answer_no();
        run(one_note_song("d"), c.singing_bank);
        ASSERT_EQ(kinds(), QStringList({"save", "question"}));
        EXPECT_EQ(dialogs()[0].title, "Enregistrer sous");
        EXPECT_EQ(dialogs()[1].title, "Information");
        EXPECT_TRUE(dialogs()[1].text.startsWith(c.begins)) << dialogs()[1].text.toStdString();
        EXPECT_TRUE(dialogs()[1].text.endsWith(". Open its folder?"))
            << dialogs()[1].text.toStdString();
    }
}

// The entry stands on the toolbar beside the exports and writes the song
// that is on the page.
class SingersPageEntry : public PageFixture {};

TEST_F(SingersPageEntry, TheToolbarEntryWritesThePageOfTheSongOnThePage) {
    ASSERT_NE(page->singers_page_action(), nullptr);
    EXPECT_EQ(page->singers_page_action()->text(), "Page pour les choristes…");
    EXPECT_TRUE(page->main_toolbar()->actions().contains(page->singers_page_action()));
    auto recording = std::make_unique<RecordingFileManager>();
    // Taken before the pointer is moved away: the exports own the manager from then on, and this
    // reference is how the test still reads its calls.
    RecordingFileManager& files = *recording;
    page->exports().set_file_manager(std::move(recording));
    // Row 2 is the soprano, so this note is the one looked for in the page's events.
    set_cell(2, 0, "r");
    set_header(HeaderField::title, "Fihirana");
    QTemporaryDir dir;
    ui().answer_file(dir.filePath("fihirana.html"));
    ui().answer_yes();
    page->singers_page_action()->trigger();
    // The action only starts the job; the file is complete once the job has ended.
    wait_for_job(page->exports().singers_page());
    QFile html(dir.filePath("fihirana.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray text = html.readAll();
    // The first event, at the first time: the soprano's note-on at 62.
    EXPECT_TRUE(text.contains(R"("events":[0,1,1,62,100,)"));
    EXPECT_TRUE(text.contains(R"("times":["0",)"));
    // The soprano's "r" is sung from the singing bank the program sings with.
    EXPECT_TRUE(text.contains(R"("sung":[0,)"));
    EXPECT_TRUE(text.contains("<title>Fihirana</title>"));
    // The yes given above opens the folder once.
    EXPECT_EQ(files.calls.size(), 1u);
}

} // namespace
