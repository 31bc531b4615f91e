/*
 * Drives the main window through edits, saves, opens, closes and imports to check when the user is
 * asked about unsaved work and what happens to the song afterwards. The fixture types into the
 * real grid editor, while dialog answers are scripted before the command that needs them and the
 * dialogs shown are counted after it. One parameterised test crosses each command that replaces or
 * closes the song with each outcome of the save question. The last test leaves the script aside
 * and answers the real message box.
 */
#include <functional>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "app/project_files.h"
#include "app/qt_user_interaction.h"
#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "grid/solfa_table.h"
#include "support/modal_answer.h"
#include "support/page_fixture.h"

namespace {

class UnsavedWork : public PageFixture {
protected:
    void SetUp() override {
        build({"Hira", "2/4", "80", "C"});
        // The window has to be visible from the start: the close and quit cases take a hidden
        // window as proof that the command went through.
        window->show();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A user's edit: typed into the soprano's first cell and committed.
    void edit(const QString& text = "d") {
        // The editor is looked up at the current index, so the cell is made current before it is
        // opened.
        page->table().set_current_cell(2, 0);
        page->table().edit(page->table().model()->index(2, 0));
        auto* editor =
            qobject_cast<QLineEdit*>(page->table().indexWidget(page->table().currentIndex()));
        // A fatal assertion returns from this helper only; the calling test carries on.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes the editor on its next turn.
        QCoreApplication::processEvents();
    }

    // Another song on disk, titled "Other".
    QString other_song() {
        // Works on a copy and writes it directly to disk, so the open document keeps its title,
        // path and modified state. The copy holds whatever the song contains at the time of the
        // call.
        Song song = page->document().song();
        song.title = "Other";
        const QString file = path("other.solfa");
        save_record_file(file, make_project_record(song));
        return file;
    }

    QTemporaryDir dir;
};

// A cell still being typed is part of the song the guard protects.
TEST_F(UnsavedWork, TheGuardCountsACellStillBeingTyped) {
    page->table().set_current_cell(2, 0);
    page->table().edit(page->table().model()->index(2, 0));
    auto* editor =
        qobject_cast<QLineEdit*>(page->table().indexWidget(page->table().currentIndex()));
    ASSERT_NE(editor, nullptr);
    // No Return follows, so the text is still only in the editor. The checks below pass only if
    // the guard commits it to the song before deciding.
    editor->setText("s");
    EXPECT_FALSE(page->files().maybe_save());
    EXPECT_TRUE(page->document().is_modified());
    EXPECT_EQ(page->document().song().text(song_rows::soprano, 0), "s");
}

TEST_F(UnsavedWork, TheTitleMarksUnsavedChangesThroughSaveAndOpen) {
    // Watches from before the first edit, so that the list compared at the end holds each change
    // of state in the test.
    QSignalSpy modified(&page->document(), &SongDocument::modified_changed);
    EXPECT_EQ(shown_title(*window), "KANTILO");
    EXPECT_FALSE(page->document().is_modified());

    edit();
    EXPECT_TRUE(page->document().is_modified());
    EXPECT_EQ(shown_title(*window), "KANTILO*");
    page->undo();
    EXPECT_EQ(shown_title(*window), "KANTILO");
    page->redo();

    // The name is given without an extension; the save is expected to add .solfa.
    ui().answer_file(path("hira"));
    page->files().save_project();
    const QString file = path("hira.solfa");
    EXPECT_FALSE(page->document().is_modified());
    EXPECT_EQ(shown_title(*window), file);
    // Undone past the save, the song differs from its file again.
    page->undo();
    EXPECT_EQ(shown_title(*window), file + "*");
    page->redo();
    EXPECT_EQ(shown_title(*window), file);

    edit("m");
    EXPECT_EQ(shown_title(*window), file + "*");
    const QString other = other_song();
    ui().answer_save_choice(SaveChoice::discard);
    ui().answer_file(other);
    page->files().open_project();
    EXPECT_EQ(shown_title(*window), other);
    EXPECT_FALSE(page->document().is_modified());
    // Opening empties the undo history, so undo cannot bring back cells of the previous song.
    EXPECT_EQ(page->document().history().count(), 0);

    QList<bool> changes;
    for (const QList<QVariant>& signal : modified)
        changes << signal.at(0).toBool();
    // In order: edit true, undo false, redo true, save false, undo true, redo false, second edit
    // true, open false. A repeated signal without a change of state would break the match.
    EXPECT_EQ(changes, QList<bool>({true, false, true, false, true, false, true, false}));
}

TEST_F(UnsavedWork, AFailedOrCancelledSaveLeavesTheSongModified) {
    edit();
    ui().answer_cancel();
    page->files().save_project();
    EXPECT_TRUE(page->document().is_modified());

    // With a path already set, the save goes to that file without a dialog, and it fails because
    // the folder does not exist.
    page->document().set_path(path("gone/hira.solfa"));
    page->files().save_project();
    EXPECT_EQ(ui().of_kind("critical").size(), 1u);
    EXPECT_TRUE(page->document().is_modified());
    EXPECT_EQ(shown_title(*window), path("gone/hira.solfa") + "*");
    // The history is still whole.
    page->undo();
    EXPECT_EQ(page->table().cell_text(2, 0), "");
}

// Each step leaves a clean song for the next one: the new song, then the opened file, then the
// close.
TEST_F(UnsavedWork, ACleanSongIsClosedOrReplacedWithoutTheSaveQuestion) {
    ui().answer_yes();
    ui().answer_setup({"Vaovao", "3/4", "90", "G"});
    page->files().create_new_song();
    ASSERT_EQ(ui().of_kind("question").size(), 1u);
    EXPECT_EQ(ui().of_kind("question")[0].title, "Fanamafisana");

    ui().answer_file(other_song());
    page->files().open_project();
    EXPECT_EQ(page->form().title_edit().text(), "Other");

    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ui().of_kind("save changes").empty());
}

// What asks before the song goes, and how to see that it went.
struct Trigger {
    const char* name;
    std::function<void(UnsavedWork&, SolfaMainWindow&, SolfaWindow&)> run;
    // Answers the command asks for once the guard lets it go on.
    std::function<void(ScriptedInteraction&, const QString& other_file)> script_after;
    std::function<bool(SolfaMainWindow&, SolfaWindow&)> went_on;
};

// The user's answer to the question, and to the save that may follow.
struct Answer {
    const char* name;
    SaveChoice choice;
    // How the save ends: not attempted, written to a chosen file, abandoned in the file dialog, or
    // failed because the song's path lies in a folder that does not exist.
    enum { no_file, file_chosen, dialog_cancelled, folder_gone } save;
    bool goes_on;
};

// Five triggers times five answers give 25 tests.
class Guard : public UnsavedWork,
              public ::testing::WithParamInterface<std::tuple<Trigger, Answer>> {};

TEST_P(Guard, AsksOnceAndGoesOnOnlyWhenTheWorkIsSafeOrGivenUp) {
    const auto& [trigger, answer] = GetParam();
    const QString other = other_song();
    if (answer.save == Answer::folder_gone)
        page->document().set_path(path("gone/hira.solfa"));
    edit("s");
    // Window shortcuts such as Ctrl+Q fire only in an active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Answers are scripted in the order they are asked for. When OpenFile follows a save, two file
    // answers are needed: first the place to save, then the file to open.
    ui().answer_save_choice(answer.choice);
    if (answer.save == Answer::file_chosen)
        ui().answer_file(path("saved"));
    if (answer.save == Answer::dialog_cancelled)
        ui().answer_cancel();
    if (answer.goes_on)
        trigger.script_after(ui(), other);
    trigger.run(*this, *window, *page);

    const auto asked = ui().of_kind("save changes");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "KANTILO");
    EXPECT_EQ(asked[0].text, "Enregistrer les modifications de « Hira » ?");
    // On a clean song, creating a new one asks a confirmation of its own. Here the save question
    // has to take its place, not precede it.
    EXPECT_TRUE(ui().of_kind("question").empty()) << "a second question for one action";
    EXPECT_EQ(trigger.went_on(*window, *page), answer.goes_on);
    // Read back from disk after the command has run, to show that the edited song was written and
    // not the one that replaced it.
    if (answer.save == Answer::file_chosen) {
        const ProjectRecord saved = read_project_record(load_record_file(path("saved.solfa")));
        EXPECT_EQ(saved.voices.at(0), "s");
    }
    if (!answer.goes_on) {
        EXPECT_EQ(page->table().cell_text(2, 0), "s");
        EXPECT_TRUE(page->document().is_modified());
        EXPECT_TRUE(window->isVisible());
    }
}

const Trigger triggers[] = {
    {"CloseWindow", [](auto&, auto& window, auto&) { window.close(); }, [](auto&, auto&) {},
     [](auto& window, auto&) { return !window.isVisible(); }},
    {"CtrlQ",
     [](auto&, auto&, auto& page) {
         // Sent to the grid, where the user's focus would be while typing.
         QTest::keyClick(&page.table(), Qt::Key_Q, Qt::ControlModifier);
     },
     [](auto&, auto&) {}, [](auto& window, auto&) { return !window.isVisible(); }},
    {"NewSong", [](auto&, auto&, auto& page) { page.files().create_new_song(); },
     [](auto& ui, auto&) {
         ui.answer_setup({"Vaovao", "3/4", "90", "G"});
     },
     [](auto&, auto& page) {
         return page.form().title_edit().text() == "Vaovao" && !page.document().is_modified();
     }},
    {"OpenFile", [](auto&, auto&, auto& page) { page.files().open_project(); },
     [](auto& ui, const QString& other) { ui.answer_file(other); },
     [](auto&, auto& page) {
         return page.form().title_edit().text() == "Other" && !page.document().is_modified();
     }},
    // An imported song has no file yet: it stays modified until saved.
    {"ImportMusicXml", [](auto&, auto&, auto& page) { page.files().import_score(); },
     [](auto& ui, auto&) {
         ui.answer_file(QString(KANTILO_TEST_DATA_DIR) + "/musicxml/hymn.musicxml");
     },
     [](auto&, auto& page) {
         // The title tells the import from a refusal, since the edited song is modified in both
         // cases.
         return page.form().title_edit().text() == QString::fromUtf8("Tompo ô, mihainoa") &&
                page.document().is_modified();
     }},
};

const Answer answers[] = {
    {"Save", SaveChoice::save, Answer::file_chosen, true},
    {"SaveDialogCancelled", SaveChoice::save, Answer::dialog_cancelled, false},
    {"SaveFails", SaveChoice::save, Answer::folder_gone, false},
    {"DontSave", SaveChoice::discard, Answer::no_file, true},
    {"Cancel", SaveChoice::cancel, Answer::no_file, false},
};

INSTANTIATE_TEST_SUITE_P(UnsavedWork, Guard,
                         ::testing::Combine(::testing::ValuesIn(triggers),
                                            ::testing::ValuesIn(answers)),
                         [](const auto& info) {
                             // Gives names such as CtrlQ_SaveFails; test names may hold only
                             // letters, digits and underscores, and must be unique.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The real box: its text, its three buttons, Enregistrer the default and
// Escape for Annuler.
TEST(SaveChangesBox, OffersSaveDontSaveAndCancel) {
    QWidget parent;
    QtUserInteraction interaction(&parent);
    struct Case {
        std::function<void(QMessageBox&)> answer;
        SaveChoice expected;
    };
    const Case cases[] = {
        {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, SaveChoice::cancel},
        {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, SaveChoice::save},
        {[](QMessageBox& box) {
             for (QAbstractButton* button : box.buttons())
                 if (button->text() == "Ne pas enregistrer")
                     button->click();
         },
         SaveChoice::discard},
    };
    for (const Case& c : cases) {
        QStringList seen;
        // Set up before the question is asked, because that call blocks until the box is closed.
        answer_next_modal<QMessageBox>([&](QMessageBox& box) {
            // Recorded before the answer closes the box. The default button is noted here and
            // again among the buttons, which is why Enregistrer is expected twice.
            seen << box.windowTitle() << box.text() << box.defaultButton()->text();
            for (QAbstractButton* button : box.buttons())
                seen << button->text();
            c.answer(box);
        });
        EXPECT_EQ(interaction.ask_save_changes("KANTILO", "Enregistrer les modifications ?"),
                  c.expected);
        // The order of the buttons depends on the platform's style, so the texts are compared
        // sorted.
        seen.sort();
        EXPECT_EQ(seen, QStringList({"Annuler", "Enregistrer", "Enregistrer",
                                     "Enregistrer les modifications ?", "KANTILO",
                                     "Ne pas enregistrer"}));
    }
}

} // namespace
