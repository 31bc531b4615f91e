// Which keys reach the cells: typed characters, the voice editor, Delete and
// the clipboard keys.
#include <QApplication>
#include <QKeyEvent>

#include "grid_fixture.h"

namespace {

class InputRules : public GridFixture {};

// Sends one typed character to the grid with the given cell current; returns
// whether the grid took the key.
bool type_into_grid(SolfaTable& table, int row, int column, QChar typed) {
    table.set_current_cell(row, column);
    // Qt's key codes of printable ASCII are the upper-case characters.
    QKeyEvent press(QEvent::KeyPress, typed.toUpper().unicode(), Qt::NoModifier, QString(typed));
    QApplication::sendEvent(&table, &press);
    return press.isAccepted();
}

struct TypedCase {
    int row;
    int column;
    char typed;
    bool opens_editor;
};

class TypedCharacter : public InputRules, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedCharacter, StartsAnEditOnlyWhereTheRowAllowsIt) {
    const TypedCase c = GetParam();
    const bool accepted = type_into_grid(*table, c.row, c.column, QChar(c.typed));
    if (c.opens_editor) {
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), QString(QChar(c.typed)));
    } else {
        EXPECT_EQ(editor(), nullptr);
    }
    // A refused character in a voice row is left to the enclosing widgets.
    if (song_rows::is_voice(c.row) && !SolfaTable::starts_voice_edit(QString(c.typed))) {
        EXPECT_FALSE(accepted);
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, TypedCharacter,
                         ::testing::Values(
                             // Voice rows: only the one-character sol-fa entries.
                             TypedCase{2, 0, 's', true}, TypedCase{2, 0, 'd', true},
                             TypedCase{3, 2, 't', true}, TypedCase{4, 4, ',', true},
                             TypedCase{5, 6, '.', true}, TypedCase{2, 0, '-', true},
                             TypedCase{2, 0, 'i', false}, TypedCase{2, 0, 'a', false},
                             TypedCase{2, 0, '\'', false}, TypedCase{2, 0, 'D', false},
                             TypedCase{3, 0, '5', false}, TypedCase{4, 0, ' ', false},
                             TypedCase{5, 0, 'x', false}, TypedCase{2, 0, ':', false},
                             // A voice separator is not editable even for sol-fa.
                             TypedCase{2, 1, 's', false},
                             // Marks row: anything, beat or separator column.
                             TypedCase{0, 0, 'D', true}, TypedCase{0, 1, 'x', true},
                             TypedCase{0, 2, '5', true}, TypedCase{0, 0, '\'', true},
                             // Measure-number row: the number itself is closed, the rest open.
                             TypedCase{1, 0, '5', false}, TypedCase{1, 2, 'Q', true},
                             // Lyric rows: anything in a beat cell, nothing in a separator cell.
                             TypedCase{6, 0, 'A', true}, TypedCase{11, 2, 'z', true},
                             TypedCase{8, 0, '7', true}, TypedCase{6, 1, 'a', false}));

struct EditorCase {
    int row;
    QString typed;
    QString shown;
};

class OpenEditor : public InputRules, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(OpenEditor, FiltersAndLowerCasesOnlyInVoiceRows) {
    const EditorCase c = GetParam();
    set_text(c.row, 2, "");
    table->set_current_cell(c.row, 2);
    table->edit(table->model()->index(c.row, 2));
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), c.typed);
    EXPECT_EQ(editor()->text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, OpenEditor,
    ::testing::Values(EditorCase{2, "DRT", "drt"}, EditorCase{3, "MFSL", "mfsl"},
                      EditorCase{4, "x", ""}, EditorCase{5, "I", ""}, EditorCase{2, "A", ""},
                      EditorCase{2, ":", ""}, EditorCase{2, "|", ""}, EditorCase{2, "7", ""},
                      EditorCase{2, "ia' ", "ia' "}, EditorCase{2, "Fi'", "fi'"},
                      EditorCase{2, "s:x,L", "s,l"}, EditorCase{2, "d.r,m-", "d.r,m-"},
                      // Elsewhere the text stays exactly as typed.
                      EditorCase{0, "DRx:|7", "DRx:|7"}, EditorCase{7, "Ry Tompo!", "Ry Tompo!"},
                      EditorCase{1, "Coda", "Coda"}));

struct WriteBackCase {
    int row;
    QString before;
    QString typed; // empty: the text is erased
    QString after;
};

class WriteBack : public InputRules, public ::testing::WithParamInterface<WriteBackCase> {};

TEST_P(WriteBack, AVoiceCellIsNeverEmptiedByItsEditor) {
    const WriteBackCase c = GetParam();
    set_text(c.row, 2, c.before);
    table->set_current_cell(c.row, 2);
    table->edit(table->model()->index(c.row, 2));
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClicks(editor(), c.typed);
    QTest::keyClick(editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(text(c.row, 2), c.after);
    // Moving the cursor from code (measure commands, playback) while the
    // editor is still open must not write it back either.
    table->set_current_cell(c.row, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->indexWidget(table->model()->index(c.row, 2)), nullptr);
    EXPECT_EQ(text(c.row, 2), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, WriteBack,
    ::testing::Values(WriteBackCase{2, "d", "", "d"}, WriteBackCase{5, "s,", "", "s,"},
                      WriteBackCase{2, "d", "R", "r"}, WriteBackCase{6, "la", "", ""},
                      WriteBackCase{0, "D=C", "", ""}, WriteBackCase{6, "la", "Ny", "Ny"}));

class DeleteKey : public InputRules, public ::testing::WithParamInterface<Qt::KeyboardModifiers> {};

TEST_P(DeleteKey, ClearsEverySelectedCellButTheSeparators) {
    fill();
    set_text(0, 2, ":");  // a mark that reads like a separator stays as well
    set_text(7, 3, "ly"); // lyric separator cells can hold pasted text
    const QVector<QStringList> before = texts();
    // The whole first measure, then a part of the voices of the second.
    const QItemSelectionRange whole(table->model()->index(0, 0), table->model()->index(11, 6)),
        part(table->model()->index(2, 8), table->model()->index(3, 10));
    table->select_range(0, 0, 11, 6);
    table->select_range(2, 8, 3, 10);
    QTest::keyClick(table.get(), Qt::Key_Delete, GetParam());

    const auto inside = [](const QItemSelectionRange& r, int row, int column) {
        return row >= r.top() && row <= r.bottom() && column >= r.left() && column <= r.right();
    };
    for (int row = 0; row < rows(); ++row)
        for (int column = 0; column < columns(); ++column) {
            const QString& old = before[row][column];
            const bool cleared = (inside(whole, row, column) || inside(part, row, column)) &&
                                 !song_rows::is_separator_text(old);
            EXPECT_EQ(text(row, column), cleared ? QString() : old)
                << "row " << row << " column " << column;
        }
    EXPECT_EQ(text(1, 0), "");
    EXPECT_EQ(text(1, 7), "2");
    EXPECT_EQ(text(2, 3), "|");
    EXPECT_EQ(text(2, 8), ":");
    EXPECT_EQ(text(2, 10), "|");
}

INSTANTIATE_TEST_SUITE_P(Grid, DeleteKey,
                         ::testing::Values(Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier));

TEST_F(InputRules, DeleteWithoutSelectionChangesNothing) {
    fill();
    const QVector<QStringList> before = texts();
    table->clearSelection();
    QTest::keyClick(table.get(), Qt::Key_Delete);
    EXPECT_EQ(texts(), before);
}

struct ClipboardKeyCase {
    Qt::KeyboardModifiers modifiers;
    bool reaches_clipboard;
};

class ClipboardKeys : public InputRules, public ::testing::WithParamInterface<ClipboardKeyCase> {};

TEST_P(ClipboardKeys, OnlyControlIsRequired) {
    const ClipboardKeyCase c = GetParam();
    set_text(0, 0, "Andante");
    set_text(0, 2, "D=C");
    table->select_range(0, 0, 0, 2);
    table->set_current_cell(0, 0, QItemSelectionModel::NoUpdate);
    QTest::keyClick(table.get(), Qt::Key_C, c.modifiers);
    EXPECT_EQ(clipboard->content, c.reaches_clipboard ? "Andante\t\tD=C\n" : "");

    clipboard->content = "x\ty\n";
    table->set_current_cell(6, 2, QItemSelectionModel::NoUpdate);
    QTest::keyClick(table.get(), Qt::Key_V, c.modifiers);
    EXPECT_EQ(text(6, 2), c.reaches_clipboard ? "x" : "");
    EXPECT_EQ(text(6, 3), c.reaches_clipboard ? "y" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Grid, ClipboardKeys,
    ::testing::Values(ClipboardKeyCase{Qt::ControlModifier, true},
                      ClipboardKeyCase{Qt::ControlModifier | Qt::ShiftModifier, true},
                      ClipboardKeyCase{Qt::ControlModifier | Qt::AltModifier, true},
                      ClipboardKeyCase{Qt::ShiftModifier, false},
                      ClipboardKeyCase{Qt::NoModifier, false}));

} // namespace
