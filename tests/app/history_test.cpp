/*
 * Drives the page as a user would, through keys, commands and scripted dialog answers, and checks
 * what each action leaves in the undo history. Most checks compare readable snapshots of the whole
 * song taken before an action, after it, and after undo and redo, so an unexpected change anywhere
 * in the song shows up. The fixture opens a shown 4/4 song, can fill it with distinct texts and
 * then clears the history, so the steps counted afterwards belong to the test alone.
 */
#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include "app/project_files.h"
#include "grid/memory_clipboard.h"
#include "grid/solfa_table.h"
#include "support/page_fixture.h"

namespace {

// Everything the song is made of, readably: the form, the measure counter
// and every cell ("~" marks a cell that cannot be edited).
std::vector<std::string> song_state(const SolfaWindow& page) {
    // The column count comes from the table's model and the measure count from the song, so a step
    // that restored only one of the two would show.
    std::vector<std::string> lines = {
        "title=" + page.form().title_edit().text().toStdString(),
        "author=" + page.form().author_edit().text().toStdString(),
        "tempo=" + page.form().tempo_edit().text().toStdString(),
        "key=" + page.form().key_list().currentText().toStdString(),
        "columns=" + std::to_string(page.table().model()->columnCount()),
        "measures=" + std::to_string(page.document().song().measure_count())};
    for (int row = 0; row < page.table().model()->rowCount(); ++row) {
        std::string line = "row " + std::to_string(row) + ":";
        for (int column = 0; column < page.table().model()->columnCount(); ++column) {
            const QModelIndex cell = page.table().model()->index(row, column);
            // The editable flag is part of the snapshot, because undo must also bring back which
            // cells can be edited. A locked ":" reads as "[:~]".
            line += " [" + cell.data().toString().toStdString() +
                    (!(cell.flags() & Qt::ItemIsEditable) ? "~" : "") + "]";
        }
        lines.push_back(line);
    }
    return lines;
}

// Shared by the tests below. The window is shown at once because cell editors, focus and shortcuts
// depend on a visible window.
class History : public PageFixture {
public:
    void SetUp() override {
        build({"Hira", "4/4", "80", "C"});
        window->show();
    }

    // Three 4/4 measures full of text, the third one's number cleared by the
    // user; then a clean history, as after opening such a song.
    void fill() {
        // With the first measure this makes three. Each takes seven columns, so they begin at
        // columns 0, 7 and 14, which is where the column numbers in the tests below come from.
        add_measures(2);
        const QAbstractItemModel& model = *page->table().model();
        CellChanges changes;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column) {
                // Measure numbers, separators and locked cells keep their own content; only cells
                // a user could type in are filled.
                const QModelIndex cell = model.index(row, column);
                if (row == song_rows::measure_numbers ||
                    song_rows::is_separator_text(cell.data().toString()) ||
                    !(cell.flags() & Qt::ItemIsEditable))
                    continue;
                // Each cell gets its own row and column as text, "6.0" for row 6, column 0, so a
                // cell restored to the wrong place cannot pass for the right one.
                changes.push_back({row, column, {}, QString("%1.%2").arg(row).arg(column)});
            }
        changes.push_back({song_rows::measure_numbers, 14, {}, ""});
        SongDocument& document = page->document();
        document.set_cells(changes);
        // Must come last: the added measures and the filled cells would otherwise count as steps
        // in the tests.
        document.history().clear();
    }

    // The cell is made current first because the editor is then looked up at the current index.
    // The result is null when no line edit opened, so callers check it before use.
    QLineEdit* open_editor(int row, int column) {
        page->table().set_current_cell(row, column);
        page->table().edit(page->table().model()->index(row, column));
        return qobject_cast<QLineEdit*>(page->table().indexWidget(page->table().currentIndex()));
    }

    void type_in_cell(int row, int column, const QString& text) {
        QLineEdit* editor = open_editor(row, column);
        ASSERT_NE(editor, nullptr);
        // The editor opens with the cell's text, so it is emptied to make the typed text replace
        // it. With an empty text the cell is committed empty.
        editor->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes the editor on its next turn.
        QCoreApplication::processEvents();
    }

    void paste_at(int row, int column, const QString& text) {
        // A clipboard held in memory replaces the table's own, so the test neither reads nor
        // disturbs the one of the desktop. Tabs part the columns and line ends the rows.
        page->table().set_clipboard(std::make_unique<MemoryClipboard>(text));
        page->table().set_current_cell(row, column);
        QTest::keyClick(&page->table(), Qt::Key_V, Qt::ControlModifier);
    }

    void activate() {
        // Shortcuts reach their actions only in the active window, and activation is up to the
        // window system, so the test has to wait for it.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

// One user action, run on a filled song. It receives the fixture for its typing helpers, the page,
// and the scripted dialogs whose answers it queues.
struct Change {
    const char* name;
    std::function<void(History&, SolfaWindow&, ScriptedInteraction&)> act;
    // Where undo puts the cursor; -1 where the change is not in the grid.
    int cursor_row;
    int cursor_column;
};

class EveryKindOfChange : public History, public ::testing::WithParamInterface<Change> {};

// Runs the same round trip for each action: undo, redo and undo again, comparing the whole song
// each time. The second undo shows that redo left the step ready to be undone.
TEST_P(EveryKindOfChange, IsOneStepThatUndoAndRedoRestoreExactly) {
    const Change& change = GetParam();
    fill();
    const auto before = song_state(*page);
    change.act(*this, *page, ui());
    const auto after = song_state(*page);
    // An action that did nothing would pass every comparison below, so the test stops here.
    ASSERT_NE(after, before) << "the action changed nothing";
    // fill() left the history empty, so a count of 1 means the whole action, however many cells or
    // keys it took, became a single step.
    EXPECT_EQ(page->document().history().count(), 1);

    page->undo();
    EXPECT_EQ(song_state(*page), before);
    if (change.cursor_row >= 0) {
        EXPECT_EQ(page->table().current_row(), change.cursor_row);
        EXPECT_EQ(page->table().current_column(), change.cursor_column);
    }
    page->redo();
    EXPECT_EQ(song_state(*page), after);
    page->undo();
    EXPECT_EQ(song_state(*page), before);
    // Back at the point where the history was cleared, the song must count as unmodified again.
    EXPECT_FALSE(page->document().is_modified());
}

// The expected cursor is the first cell the change touched: a paste at row 5, column 6 returns
// there. For measures it is the start of one: deleting from column 9 returns to 7, deleting from
// column 15 to 14.
INSTANTIATE_TEST_SUITE_P(
    History, EveryKindOfChange,
    ::testing::Values(
        Change{"TypingInAVoiceCell", [](auto& t, auto&, auto&) { t.type_in_cell(3, 2, "s.l"); }, 3,
               2},
        Change{"TypingInALyricCell", [](auto& t, auto&, auto&) { t.type_in_cell(6, 4, "Ho"); }, 6,
               4},
        Change{"DeleteOverAWholeMeasure",
               [](auto&, auto& page, auto&) {
                   // The range covers rows 0 to 11 of columns 7 to 13, the whole second measure
                   // with its number and separators.
                   page.table().clearSelection();
                   page.table().select_range(0, 7, 11, 13);
                   QTest::keyClick(&page.table(), Qt::Key_Delete);
               },
               0, 7},
        Change{"PasteOverVoicesLyricsAndSeparators",
               [](auto& t, auto&, auto&) { t.paste_at(5, 6, "r\tx\tm\nLA\t\tLO\r\n"); }, 5, 6},
        Change{"AddingMeasures",
               [](auto&, auto& page, auto& ui) {
                   // The answer is queued before the command runs, because the count dialog asks
                   // for it during add().
                   ui.answer_int(2);
                   page.measures().add();
               },
               2, 14},
        Change{"DeletingAMiddleMeasure",
               [](auto&, auto& page, auto&) {
                   page.table().set_current_cell(4, 9);
                   page.measures().delete_at_cursor();
               },
               2, 7},
        Change{"DeletingTheLastMeasureWhoseNumberWasCleared",
               [](auto&, auto& page, auto&) {
                   page.table().set_current_cell(2, 15);
                   page.measures().delete_at_cursor();
               },
               2, 14},
        Change{"TypingATitle",
               [](auto&, auto& page, auto&) {
                   QTest::keyClicks(&page.form().title_edit(), " vaovao");
               },
               -1, -1},
        Change{
            "TypingAnAuthor",
            [](auto&, auto& page, auto&) { QTest::keyClicks(&page.form().author_edit(), "Rabe"); },
            -1, -1},
        Change{"TypingATempo",
               [](auto&, auto& page, auto&) {
                   // With the old tempo selected, the first key replaces it. The field passes
                   // through "1" and "12" before "120", and all of this must still be one step.
                   page.form().tempo_edit().selectAll();
                   QTest::keyClicks(&page.form().tempo_edit(), "120");
               },
               -1, -1},
        Change{"ChoosingAKey",
               [](auto&, auto& page, auto&) {
                   QTest::keyClick(&page.form().key_list(), Qt::Key_Down);
               },
               -1, -1}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Tries one after another the actions that end with the song as it was. The checks come once at
// the end, so a step made by any of them fails the test.
TEST_F(History, WhatChangesNothingMakesNoStep) {
    fill();
    const auto before = song_state(*page);
    // A voice editor emptied: the input rules keep the cell's text.
    type_in_cell(2, 0, "");
    // Typed text equal to what the cell holds.
    type_in_cell(6, 0, "6.0");
    // A paste refused by the voice rows, and one onto separators only.
    paste_at(2, 0, "X y");
    // Column 1 holds separators, so the pasted ":" meets no cell it could change.
    paste_at(2, 1, ":");
    // Delete over separators alone.
    page->table().clearSelection();
    // Rows 2 to 5 of column 1, a selection without a single editable cell.
    page->table().select_range(2, 1, 5, 1);
    QTest::keyClick(&page->table(), Qt::Key_Delete);
    // The count dialog cancelled.
    ui().answer_cancel();
    page->measures().add();
    // A field typed and rubbed out again.
    QTest::keyClicks(&page->form().author_edit(), "X");
    // The first key does change the field. Taking it back must remove the step as well, since the
    // history is expected to be empty and not merely undone.
    QTest::keyClick(&page->form().author_edit(), Qt::Key_Backspace);

    EXPECT_EQ(song_state(*page), before);
    EXPECT_EQ(page->document().history().count(), 0);
    EXPECT_FALSE(page->document().is_modified());
    EXPECT_FALSE(page->undo_action()->isEnabled());
}

// The song is used as built, with its single measure, so there is nothing left to delete.
TEST_F(History, DeletingTheOnlyMeasureIsRefusedWithoutAStep) {
    page->measures().delete_at_cursor();
    EXPECT_EQ(ui().of_kind("information").at(0).text, "Vous êtes déjà sur la première mesure");
    EXPECT_EQ(page->document().history().count(), 0);
}

TEST_F(History, TypingInAFieldIsOneStepUntilTheFieldIsLeft) {
    QTest::keyClicks(&page->form().title_edit(), " tsara");
    EXPECT_EQ(page->document().history().count(), 1);
    // Emitted by hand in place of moving the focus away. It closes the current typing step, so the
    // "!" that follows starts a second one.
    emit page->form().title_edit().editingFinished();
    QTest::keyClicks(&page->form().title_edit(), "!");
    EXPECT_EQ(page->document().history().count(), 2);
    page->undo();
    EXPECT_EQ(page->form().title_edit().text(), "Hira tsara");
    page->undo();
    EXPECT_EQ(page->form().title_edit().text(), "Hira");
    // The page's own writes are no steps.
    EXPECT_EQ(page->document().history().count(), 2);
}

// Four actions that depend on each other: once the second measure is deleted, the third moves to
// column 7 and the paste lands in it. Undoing in another order would put texts back in the wrong
// measure.
TEST_F(History, StepsUndoInTheReverseOrderOfTheActions) {
    fill();
    const auto start = song_state(*page);
    type_in_cell(2, 0, "d");
    page->table().set_current_cell(2, 7);
    page->measures().delete_at_cursor();
    QTest::keyClicks(&page->form().author_edit(), "Rabe");
    paste_at(2, 7, "m\t\tf");
    const auto end = song_state(*page);
    EXPECT_EQ(page->document().history().count(), 4);
    for (int i = 0; i < 4; ++i)
        page->undo();
    // Four undos must reach the filled song exactly, and four redos the final one, with no step
    // left over or missing between them.
    EXPECT_EQ(song_state(*page), start);
    for (int i = 0; i < 4; ++i)
        page->redo();
    EXPECT_EQ(song_state(*page), end);
}

// While a cell editor has the focus, Ctrl+Z belongs to its text. The history index stays at 1 and
// the note already committed in the other cell is untouched.
TEST_F(History, CtrlZInAnOpenCellEditorUndoesInTheEditorFirst) {
    activate();
    type_in_cell(2, 0, "d");
    QLineEdit* editor = open_editor(3, 0);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, "mr");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(page->document().history().index(), 1);
    EXPECT_EQ(page->table().cell_text(2, 0), "d");
    // Only the committed edit becomes a step.
    QTest::keyClicks(editor, "s");
    // Return commits the "s", and the events are processed so that the view can finish the edit
    // before the steps are counted. The typing undone in the editor has left no trace.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->document().history().count(), 2);
}

// The window must be active and the grid focused, so the keys go to the grid and the shortcuts
// have to work from there.
TEST_F(History, TheWindowWideShortcutsUndoAndRedoWhileTheGridHasTheFocus) {
    activate();
    type_in_cell(2, 0, "d");
    page->table().setFocus();
    struct Key {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        const char* expected;
    };
    // The keys work on one step in turn: undo empties the cell, Ctrl+Shift+Z brings "d" back, undo
    // empties it again, and Ctrl+Y restores it.
    for (const Key& k :
         {Key{Qt::ControlModifier, Qt::Key_Z, ""},
          Key{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, "d"},
          Key{Qt::ControlModifier, Qt::Key_Z, ""}, Key{Qt::ControlModifier, Qt::Key_Y, "d"}}) {
        QTest::keyClick(&page->table(), k.key, k.modifiers);
        EXPECT_EQ(page->table().cell_text(2, 0), k.expected);
    }
}

TEST_F(History, UndoWithAnEditorOpenFirstCommitsItAsAStep) {
    type_in_cell(2, 0, "d");
    QLineEdit* editor = open_editor(2, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "m");
    // The open editor still holds "m". Undo first commits it as the second step and then undoes
    // that step, so the earlier "d" stays. Without the commit, this undo would have taken the "d"
    // instead.
    page->undo_action()->trigger();
    EXPECT_EQ(page->table().cell_text(2, 2), "");
    EXPECT_EQ(page->table().cell_text(2, 0), "d");
    page->undo_action()->trigger();
    EXPECT_EQ(page->table().cell_text(2, 0), "");
    // Two redos bring back both notes, which shows that the text from the open editor was kept as
    // a real step.
    page->redo_action()->trigger();
    page->redo_action()->trigger();
    EXPECT_EQ(page->table().cell_text(2, 2), "m");
}

TEST_F(History, TheToolbarEndsWithUndoAndRedoGreyedWhenThereIsNothingToDo) {
    const QList<QAction*> actions = page->main_toolbar()->actions();
    // The two checks below index from the end of the list, so a shorter toolbar has to stop the
    // test first.
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[actions.size() - 2], page->undo_action());
    EXPECT_EQ(actions.back(), page->redo_action());
    EXPECT_EQ(page->undo_action()->toolTip(), "Annuler");
    EXPECT_EQ(page->redo_action()->toolTip(), "Rétablir");
    EXPECT_FALSE(page->undo_action()->icon().isNull());
    EXPECT_FALSE(page->redo_action()->icon().isNull());
    EXPECT_TRUE(page->undo_action()->shortcuts().contains(QKeySequence("Ctrl+Z")));
    EXPECT_TRUE(page->redo_action()->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
    EXPECT_TRUE(page->redo_action()->shortcuts().contains(QKeySequence("Ctrl+Y")));
    // With this context the shortcut works wherever the focus is in the window, not only in one
    // widget.
    EXPECT_EQ(page->undo_action()->shortcutContext(), Qt::WindowShortcut);

    // The buttons follow the history through its three states: nothing to do, one step to undo,
    // and the same step to redo.
    EXPECT_FALSE(page->undo_action()->isEnabled());
    EXPECT_FALSE(page->redo_action()->isEnabled());
    type_in_cell(2, 0, "d");
    EXPECT_TRUE(page->undo_action()->isEnabled());
    EXPECT_FALSE(page->redo_action()->isEnabled());
    page->undo();
    EXPECT_FALSE(page->undo_action()->isEnabled());
    EXPECT_TRUE(page->redo_action()->isEnabled());
}

TEST_F(History, ANewSongStartsAFreshCleanHistory) {
    // Makes the song modified, so that creating a new one raises the question about saving,
    // answered here with discard. The answers for the new song's setup are queued next.
    type_in_cell(2, 0, "d");
    ui().answer_save_choice(SaveChoice::discard);
    ui().answer_setup({"Vaovao", "3/4", "90", "G"});
    page->files().create_new_song();
    EXPECT_EQ(page->document().history().count(), 0);
    EXPECT_FALSE(page->document().is_modified());
    EXPECT_FALSE(page->undo_action()->isEnabled());
    // The fields' new texts are where the next step starts from.
    QTest::keyClicks(&page->form().title_edit(), "!");
    // The undo must return to "Vaovao". A field that still remembered the text of the former song
    // would go back to "Hira".
    page->undo();
    EXPECT_EQ(page->form().title_edit().text(), "Vaovao");
}

} // namespace
