#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include "grid/memory_clipboard.h"
#include "grid/solfa_table.h"
#include "support/page_fixture.h"

namespace {

// Everything the song is made of, readably: the form, the measure counter
// and every cell ("~" marks a cell that cannot be edited).
std::vector<std::string> song_state(const SolfaWindow& page) {
    std::vector<std::string> lines = {"title=" + page.lohateny->text().toStdString(),
                                      "author=" + page.auteur->text().toStdString(),
                                      "tempo=" + page.tempo->text().toStdString(),
                                      "key=" + page.tonalite->currentText().toStdString(),
                                      "columns=" + std::to_string(page.table->columnCount()),
                                      "counter=" + std::to_string(page.table->nb_mesure_actuel)};
    for (int row = 0; row < page.table->rowCount(); ++row) {
        std::string line = "row " + std::to_string(row) + ":";
        for (int column = 0; column < page.table->columnCount(); ++column) {
            const QTableWidgetItem* cell = page.table->item(row, column);
            line += " [" + (cell ? cell->text().toStdString() : "<none>") +
                    (cell && !(cell->flags() & Qt::ItemIsEditable) ? "~" : "") + "]";
        }
        lines.push_back(line);
    }
    return lines;
}

class History : public PageFixture {
public:
    void SetUp() override {
        build({"Hira", "4/4", "80", "C"});
        window->show();
    }

    // Three 4/4 measures full of text, the third one's number cleared by the
    // user; then a clean history, as after opening such a song.
    void fill() {
        page->add_mesure();
        page->add_mesure();
        SolfaTable& t = *page->table;
        for (int row = 0; row < t.rowCount(); ++row)
            for (int column = 0; column < t.columnCount(); ++column) {
                QTableWidgetItem* cell = t.item(row, column);
                if (row == SolfaTable::measure_number_row ||
                    SolfaTable::is_separator_text(cell->text()) ||
                    !(cell->flags() & Qt::ItemIsEditable))
                    continue;
                cell->setText(QString("%1.%2").arg(row).arg(column));
            }
        t.item(SolfaTable::measure_number_row, 14)->setText("");
        page->reset_history();
    }

    QLineEdit* open_editor(int row, int column) {
        page->table->setCurrentCell(row, column);
        page->table->editItem(page->table->item(row, column));
        return qobject_cast<QLineEdit*>(page->table->indexWidget(page->table->currentIndex()));
    }

    void type_in_cell(int row, int column, const QString& text) {
        QLineEdit* editor = open_editor(row, column);
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes the editor on its next turn.
        QCoreApplication::processEvents();
    }

    void paste_at(int row, int column, const QString& text) {
        page->table->set_clipboard(std::make_unique<MemoryClipboard>(text));
        page->table->setCurrentCell(row, column);
        QTest::keyClick(page->table, Qt::Key_V, Qt::ControlModifier);
    }

    void activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

struct Change {
    const char* name;
    std::function<void(History&, SolfaWindow&, ScriptedInteraction&)> act;
    // Where undo puts the cursor; -1 where the change is not in the grid.
    int cursor_row;
    int cursor_column;
};

class EveryKindOfChange : public History, public ::testing::WithParamInterface<Change> {};

TEST_P(EveryKindOfChange, IsOneStepThatUndoAndRedoRestoreExactly) {
    const Change& change = GetParam();
    fill();
    const auto before = song_state(*page);
    change.act(*this, *page, ui());
    const auto after = song_state(*page);
    ASSERT_NE(after, before) << "the action changed nothing";
    EXPECT_EQ(page->undo_stack->count(), 1);

    page->undo();
    EXPECT_EQ(song_state(*page), before);
    if (change.cursor_row >= 0) {
        EXPECT_EQ(page->table->currentRow(), change.cursor_row);
        EXPECT_EQ(page->table->currentColumn(), change.cursor_column);
    }
    page->redo();
    EXPECT_EQ(song_state(*page), after);
    page->undo();
    EXPECT_EQ(song_state(*page), before);
    EXPECT_FALSE(page->is_modified());
}

INSTANTIATE_TEST_SUITE_P(
    History, EveryKindOfChange,
    ::testing::Values(
        Change{"TypingInAVoiceCell", [](auto& t, auto&, auto&) { t.type_in_cell(3, 2, "s.l"); }, 3,
               2},
        Change{"TypingInALyricCell", [](auto& t, auto&, auto&) { t.type_in_cell(6, 4, "Ho"); }, 6,
               4},
        Change{"DeleteOverAWholeMeasure",
               [](auto&, auto& page, auto&) {
                   page.table->clearSelection();
                   page.table->setRangeSelected({0, 7, 11, 13}, true);
                   QTest::keyClick(page.table, Qt::Key_Delete);
               },
               0, 7},
        Change{"PasteOverVoicesLyricsAndSeparators",
               [](auto& t, auto&, auto&) { t.paste_at(5, 6, "r\tx\tm\nLA\t\tLO\r\n"); }, 5, 6},
        Change{"AddingMeasures",
               [](auto&, auto& page, auto& ui) {
                   ui.answer_int(2);
                   page.add_mesure_from_toolbar();
               },
               2, 14},
        Change{"DeletingAMiddleMeasure",
               [](auto&, auto& page, auto&) {
                   page.table->setCurrentCell(4, 9);
                   page.delete_mesure();
               },
               2, 7},
        Change{"DeletingTheLastMeasureWhoseNumberWasCleared",
               [](auto&, auto& page, auto&) {
                   page.table->setCurrentCell(2, 15);
                   page.delete_mesure();
               },
               2, 14},
        Change{"TypingATitle",
               [](auto&, auto& page, auto&) { QTest::keyClicks(page.lohateny, " vaovao"); }, -1,
               -1},
        Change{"TypingAnAuthor",
               [](auto&, auto& page, auto&) { QTest::keyClicks(page.auteur, "Rabe"); }, -1, -1},
        Change{"TypingATempo",
               [](auto&, auto& page, auto&) {
                   page.tempo->selectAll();
                   QTest::keyClicks(page.tempo, "120");
               },
               -1, -1},
        Change{"ChoosingAKey",
               [](auto&, auto& page, auto&) { QTest::keyClick(page.tonalite, Qt::Key_Down); }, -1,
               -1}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(History, WhatChangesNothingMakesNoStep) {
    fill();
    const auto before = song_state(*page);
    // A voice editor emptied: the input rules keep the cell's text.
    type_in_cell(2, 0, "");
    // Typed text equal to what the cell holds.
    type_in_cell(6, 0, "6.0");
    // A paste refused by the voice rows, and one onto separators only.
    paste_at(2, 0, "X y");
    paste_at(2, 1, ":");
    // Delete over separators alone.
    page->table->clearSelection();
    page->table->setRangeSelected({2, 1, 5, 1}, true);
    QTest::keyClick(page->table, Qt::Key_Delete);
    // The count dialog cancelled.
    ui().answer_cancel();
    page->add_mesure_from_toolbar();
    // A field typed and rubbed out again.
    QTest::keyClicks(page->auteur, "X");
    QTest::keyClick(page->auteur, Qt::Key_Backspace);

    EXPECT_EQ(song_state(*page), before);
    EXPECT_EQ(page->undo_stack->count(), 0);
    EXPECT_FALSE(page->is_modified());
    EXPECT_FALSE(page->undo_action->isEnabled());
}

TEST_F(History, DeletingTheOnlyMeasureIsRefusedWithoutAStep) {
    page->delete_mesure();
    EXPECT_EQ(ui().of_kind("information").at(0).text, "Vous êtes déjà sur la première mesure");
    EXPECT_EQ(page->undo_stack->count(), 0);
}

TEST_F(History, TypingInAFieldIsOneStepUntilTheFieldIsLeft) {
    QTest::keyClicks(page->lohateny, " tsara");
    EXPECT_EQ(page->undo_stack->count(), 1);
    emit page->lohateny->editingFinished();
    QTest::keyClicks(page->lohateny, "!");
    EXPECT_EQ(page->undo_stack->count(), 2);
    page->undo();
    EXPECT_EQ(page->lohateny->text(), "Hira tsara");
    page->undo();
    EXPECT_EQ(page->lohateny->text(), "Hira");
    // The page's own writes are no steps.
    EXPECT_EQ(page->undo_stack->count(), 2);
}

TEST_F(History, StepsUndoInTheReverseOrderOfTheActions) {
    fill();
    const auto start = song_state(*page);
    type_in_cell(2, 0, "d");
    page->table->setCurrentCell(2, 7);
    page->delete_mesure();
    QTest::keyClicks(page->auteur, "Rabe");
    paste_at(2, 7, "m\t\tf");
    const auto end = song_state(*page);
    EXPECT_EQ(page->undo_stack->count(), 4);
    for (int i = 0; i < 4; ++i)
        page->undo();
    EXPECT_EQ(song_state(*page), start);
    for (int i = 0; i < 4; ++i)
        page->redo();
    EXPECT_EQ(song_state(*page), end);
}

TEST_F(History, CtrlZInAnOpenCellEditorUndoesInTheEditorFirst) {
    activate();
    type_in_cell(2, 0, "d");
    QLineEdit* editor = open_editor(3, 0);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, "mr");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(page->undo_stack->index(), 1);
    EXPECT_EQ(page->table->item(2, 0)->text(), "d");
    // Only the committed edit becomes a step.
    QTest::keyClicks(editor, "s");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->undo_stack->count(), 2);
}

TEST_F(History, TheWindowWideShortcutsUndoAndRedoWhileTheGridHasTheFocus) {
    activate();
    type_in_cell(2, 0, "d");
    page->table->setFocus();
    struct Key {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        const char* expected;
    };
    for (const Key& k :
         {Key{Qt::ControlModifier, Qt::Key_Z, ""},
          Key{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, "d"},
          Key{Qt::ControlModifier, Qt::Key_Z, ""}, Key{Qt::ControlModifier, Qt::Key_Y, "d"}}) {
        QTest::keyClick(page->table, k.key, k.modifiers);
        EXPECT_EQ(page->table->item(2, 0)->text(), k.expected);
    }
}

TEST_F(History, UndoWithAnEditorOpenFirstCommitsItAsAStep) {
    type_in_cell(2, 0, "d");
    QLineEdit* editor = open_editor(2, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "m");
    page->undo_action->trigger();
    EXPECT_EQ(page->table->item(2, 2)->text(), "");
    EXPECT_EQ(page->table->item(2, 0)->text(), "d");
    page->undo_action->trigger();
    EXPECT_EQ(page->table->item(2, 0)->text(), "");
    page->redo_action->trigger();
    page->redo_action->trigger();
    EXPECT_EQ(page->table->item(2, 2)->text(), "m");
}

TEST_F(History, TheToolbarEndsWithUndoAndRedoGreyedWhenThereIsNothingToDo) {
    const QList<QAction*> actions = page->toolbar->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[actions.size() - 2], page->undo_action);
    EXPECT_EQ(actions.back(), page->redo_action);
    EXPECT_EQ(page->undo_action->toolTip(), "Annuler");
    EXPECT_EQ(page->redo_action->toolTip(), "Rétablir");
    EXPECT_FALSE(page->undo_action->icon().isNull());
    EXPECT_FALSE(page->redo_action->icon().isNull());
    EXPECT_TRUE(page->undo_action->shortcuts().contains(QKeySequence("Ctrl+Z")));
    EXPECT_TRUE(page->redo_action->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
    EXPECT_TRUE(page->redo_action->shortcuts().contains(QKeySequence("Ctrl+Y")));
    EXPECT_EQ(page->undo_action->shortcutContext(), Qt::WindowShortcut);

    EXPECT_FALSE(page->undo_action->isEnabled());
    EXPECT_FALSE(page->redo_action->isEnabled());
    type_in_cell(2, 0, "d");
    EXPECT_TRUE(page->undo_action->isEnabled());
    EXPECT_FALSE(page->redo_action->isEnabled());
    page->undo();
    EXPECT_FALSE(page->undo_action->isEnabled());
    EXPECT_TRUE(page->redo_action->isEnabled());
}

TEST_F(History, ANewSongStartsAFreshCleanHistory) {
    type_in_cell(2, 0, "d");
    ui().answer_save_choice(SaveChoice::discard);
    ui().answer_setup({"Vaovao", "3/4", "90", "G"});
    page->create_new_project();
    EXPECT_EQ(page->undo_stack->count(), 0);
    EXPECT_FALSE(page->is_modified());
    EXPECT_FALSE(page->undo_action->isEnabled());
    // The fields' new texts are where the next step starts from.
    QTest::keyClicks(page->lohateny, "!");
    page->undo();
    EXPECT_EQ(page->lohateny->text(), "Vaovao");
}

} // namespace
