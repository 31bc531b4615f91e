/*
 * Exercises practice on a song page: toolbar options, looped playback of selected measures, and
 * export of rehearsal tracks to audio files. The fixtures build on one another, adding first a
 * grid selection, then a song with known notes and a temporary folder. Loop cases set the option
 * and the selection before play(), then read the engine's timeline. Export cases queue the dialog
 * answers, trigger the toolbar action and wait for the background job, since the tracks are
 * written on another thread. What the user was shown is read back from ui() by kind.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>

#include "app/background_job.h"
#include "app/project_files.h"
#include "playback_fixture.h"

namespace {

class PracticePage : public PlaybackPage {
protected:
    // Selects the cells from (row, first) to (row, last) of the grid.
    void select_columns(int first, int last) {
        page->table().clearSelection();
        // The range covers rows 2 and 3, the first two voices, so a case varies only the columns.
        page->table().select_range(2, first, 3, last);
    }
};

TEST_F(PracticePage, ToolbarSitsBelowTheMainOneAndKeepsItsOptions) {
    ASSERT_NE(page->practice_toolbar(), nullptr);
    EXPECT_EQ(page->practice_toolbar()->windowTitle(), "Répétition");
    // A break before the toolbar makes it start a new row in the top area instead of following the
    // main toolbar.
    EXPECT_TRUE(window->toolBarBreak(page->practice_toolbar()));
    EXPECT_EQ(window->toolBarArea(page->practice_toolbar()), Qt::TopToolBarArea);
    EXPECT_EQ(page->practice_toolbar()->tempo_box()->minimum(), 25);
    EXPECT_EQ(page->practice_toolbar()->tempo_box()->maximum(), 200);
    EXPECT_EQ(page->practice_toolbar()->tempo_box()->value(), 100);
    EXPECT_FALSE(page->practice_toolbar()->count_in_box()->isChecked());
    EXPECT_FALSE(page->practice_toolbar()->loop_action()->isChecked());
    QStringList voices;
    for (int i = 0; i < page->practice_toolbar()->focus_list()->count(); ++i)
        voices << page->practice_toolbar()->focus_list()->itemText(i);
    EXPECT_EQ(voices, (QStringList{"Toutes les voix", "Soprano", "Alto", "Ténor", "Basse"}));
    EXPECT_EQ(page->practice_toolbar()->rehearsal_action()->text(), "Pistes de répétition…");

    page->practice_toolbar()->tempo_box()->setValue(85);
    page->practice_toolbar()->count_in_box()->setChecked(true);
    page->practice_toolbar()->loop_action()->setChecked(true);
    page->practice_toolbar()->focus_list()->setCurrentIndex(4);
    const PracticeOptions o = page->practice_toolbar()->options();
    EXPECT_EQ(o.tempo_percent, 85);
    EXPECT_TRUE(o.count_in);
    EXPECT_TRUE(o.loop);
    // The list's first entry stands for all voices, so voice numbers run one behind list indexes:
    // index 4, "Basse", is voice 3.
    EXPECT_EQ(o.focus_voice, 3);

    // The reverse direction: voice 1 must come back as list index 2, "Alto", and the tempo and
    // flags must replace those set above.
    page->practice_toolbar()->apply({false, 40, false, 1});
    EXPECT_EQ(page->practice_toolbar()->tempo_box()->value(), 40);
    EXPECT_FALSE(page->practice_toolbar()->count_in_box()->isChecked());
    EXPECT_EQ(page->practice_toolbar()->focus_list()->currentText(), "Alto");
    // The song's own tempo is never touched.
    EXPECT_EQ(page->form().tempo_edit().text(), "80");
}

struct SelectionCase {
    const char* name;
    bool loop_on;
    // Dividing a column by three gives its zero-based measure: columns 7 to 11 touch measures 2
    // and 3, while 3 to 5 stay inside measure 1.
    int first_column, last_column; // in 2/4, three columns a measure
    bool repeats;
    // Zero-based, and compared only when repeats is true; the zeros in the other cases are
    // fillers.
    int first_measure, last_measure;
};

class LoopSelection : public PracticePage, public ::testing::WithParamInterface<SelectionCase> {
protected:
    // Four measures of three columns give columns 0 to 11, the whole range the cases select from.
    void SetUp() override { open({"", "2/4", "120", "C"}, 4); }
};

TEST_P(LoopSelection, PlayRepeatsOnlyASelectionOfTwoOrMoreMeasures) {
    const SelectionCase& c = GetParam();
    // Two notes fall in each measure, so measure 0 starts on "d" (60 in C) and measure 2 on "s"
    // (67), the two pitches checked below.
    write_voice(0, {"d", "r", "m", "f", "s", "l", "t", "d'"});
    page->practice_toolbar()->loop_action()->setChecked(c.loop_on);
    select_columns(c.first_column, c.last_column);
    page->play();
    // Stops the case here if playback did not start, because the following lines dereference the
    // engine.
    ASSERT_NE(page->player().engine(), nullptr) << c.name;
    EXPECT_EQ(page->player().engine()->timeline().repeats(), c.repeats) << c.name;
    if (c.repeats) {
        // loop_measures() is dereferenced only in this branch, where the timeline is expected to
        // repeat.
        EXPECT_EQ(page->player().engine()->loop_measures()->first, c.first_measure) << c.name;
        EXPECT_EQ(page->player().engine()->loop_measures()->last, c.last_measure) << c.name;
        // The turn starts on the first selected measure's first note.
        EXPECT_EQ(notes().last(), QString("noteon 1 %1 100").arg(c.first_measure == 0 ? 60 : 67));
    }
    page->stop();
}

// A selection within one measure plays without repeating even with the loop on, and a selection of
// all twelve columns does not repeat with it off.
INSTANTIATE_TEST_SUITE_P(
    Table, LoopSelection,
    ::testing::Values(SelectionCase{"inside one measure", true, 3, 5, false, 0, 0},
                      SelectionCase{"across two measures", true, 2, 4, true, 0, 1},
                      SelectionCase{"reaching the last measure", true, 7, 11, true, 2, 3},
                      SelectionCase{"loop off", false, 0, 11, false, 0, 0}));

class RehearsalExport : public PracticePage {
protected:
    // Only voices 0 and 3 have notes, so an export yields three tracks: Soprano, Basse and the
    // Tutti. The colon in the title shows how a character is replaced in file names.
    void SetUp() override {
        open({"Hira: Noël", "2/4", "120", "C"}, 1);
        write_voice(0, {"d", "r"});
        write_voice(3, {"d,", "s,"});
    }
    // Hidden files are listed too, so a leftover temporary file would show up. QDir sorts by name,
    // which fixes the order the expected lists use.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

TEST_F(RehearsalExport, AsksFolderAndFormatAndWritesTheTracksWithProgress) {
    // Answers are queued in the order the dialogs ask: the folder first, then the format.
    ui().answer_file(dir.path());
    ui().answer_file("wav");
    page->practice_toolbar()->rehearsal_action()->trigger();
    wait_for_job(page->rehearsal());
    EXPECT_EQ(files(), (QStringList{"Hira_ Noël - Basse.wav", "Hira_ Noël - Soprano.wav",
                                    "Hira_ Noël - Tutti.wav"}));
    const auto asked = ui().of_kind("item");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].extra.startsWith("mp3,ogg,flac,wav")) << asked[0].extra.toStdString();
    EXPECT_FALSE(ui().of_kind("progress").empty());
    EXPECT_EQ(ui().of_kind("progress_end").size(), 1u);
    ASSERT_EQ(ui().of_kind("information").size(), 1u);
    EXPECT_TRUE(ui().of_kind("information")[0].text.startsWith("3 pistes"));
    EXPECT_TRUE(ui().of_kind("warning").empty());
}

TEST_F(RehearsalExport, CancelledLeavesNoHalfWrittenFile) {
    // Cancels from the very start of the progress, so no track may remain in the folder.
    ui().cancel_progress_at = 0;
    ui().answer_file(dir.path());
    ui().answer_file("flac");
    page->practice_toolbar()->rehearsal_action()->trigger();
    wait_for_job(page->rehearsal());
    EXPECT_TRUE(files().isEmpty()) << files().join(", ").toStdString();
    EXPECT_TRUE(ui().of_kind("warning").empty());
    EXPECT_TRUE(ui().of_kind("information").empty());
}

// Annuler pressed half-way through the tracks of a long song: the job stops
// on its thread, the folder is as it was (the track already there kept,
// nothing added), and the page stays free while it runs and after.
TEST_F(RehearsalExport, CancelledHalfWayLeavesTheFolderAsItWasAndThePageFree) {
    // 4/4 at 60: forty measures of four seconds, a note at each in two voices.
    open({"Hira", "4/4", "60", "C"}, 40);
    // Each note goes in the first column of its measure, at measure times width. Rows 2 and 5 hold
    // the first and last voices, which makes soprano and bass tracks due.
    const int width = page->document().song().measure_width();
    CellChanges notes;
    for (int measure = 0; measure < 40; ++measure) {
        notes.push_back({2, measure * width, {}, "d"});
        notes.push_back({5, measure * width, {}, "d,"});
    }
    set_cells(std::move(notes));
    // The name is the one the export would give its soprano track, so a cancelled job that
    // replaced files early would destroy this content.
    QFile kept(dir.filePath("Hira - Soprano.wav"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("an older track");
    kept.close();

    // A threshold above zero lets the job get under way before it is cancelled.
    ui().cancel_progress_at = 30;
    ui().answer_file(dir.path());
    ui().answer_file("wav");
    page->practice_toolbar()->rehearsal_action()->trigger();
    // The tracks are written beside the window's thread, one set at a time.
    ASSERT_TRUE(page->rehearsal().running());
    // The action stays disabled while a job runs, so a second export cannot be started from it.
    EXPECT_FALSE(page->practice_toolbar()->rehearsal_action()->isEnabled());
    // Editing the grid during the job shows that the window's thread is not blocked by the
    // writing.
    set_cell(3, 0, "m");
    EXPECT_EQ(page->table().model()->index(3, 0).data().toString(), "m");
    wait_for_job(page->rehearsal());

    EXPECT_TRUE(page->rehearsal().job().cancelled());
    EXPECT_EQ(files(), QStringList{"Hira - Soprano.wav"});
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "an older track");
    const auto progress = ui().of_kind("progress");
    // At least two reports, the last below 100, show that the job had advanced but did not run to
    // its end.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_LT(progress.back().extra.toInt(), 100);
    EXPECT_EQ(ui().of_kind("progress_end").size(), 1u);
    EXPECT_TRUE(ui().of_kind("warning").empty());
    EXPECT_TRUE(ui().of_kind("information").empty());
    EXPECT_TRUE(page->practice_toolbar()->rehearsal_action()->isEnabled());
}

// Three refusals in turn, each of which must leave the folder empty. The later two queue no
// answers, because they must be refused before a dialog opens.
TEST_F(RehearsalExport, BadInputIsToldAndNothingIsWritten) {
    // A folder that does not exist.
    ui().answer_file(dir.filePath("missing"));
    ui().answer_file("wav");
    page->practice_toolbar()->rehearsal_action()->trigger();
    wait_for_job(page->rehearsal());
    ASSERT_EQ(ui().of_kind("warning").size(), 1u);
    EXPECT_TRUE(ui().of_kind("warning")[0].text.contains("n'existe pas"));
    EXPECT_TRUE(files().isEmpty());

    // A refused cell: Play's warning, the cell selected, no dialog asked.
    write_voice(1, {"d r"});
    // Forgets the messages of the previous attempt, so the count of one below covers this attempt
    // alone and would also catch an unwanted dialog.
    ui().shown.clear();
    page->practice_toolbar()->rehearsal_action()->trigger();
    wait_for_job(page->rehearsal());
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].text, "Veuillez vérifier la cellule sélectionnée");
    // Voice rows start at row 2, so the bad cell of voice 1 is in row 3.
    EXPECT_EQ(page->table().current_row(), 3);
    // Empties the bad cell again, leaving the zero tempo as the only reason for the next refusal.
    write_voice(1, {""});

    // A zero tempo: refused as Play refuses it.
    set_header(HeaderField::tempo, "0");
    ui().shown.clear();
    page->practice_toolbar()->rehearsal_action()->trigger();
    wait_for_job(page->rehearsal());
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].text, "Veuillez indiquer un tempo valide.");
    EXPECT_TRUE(files().isEmpty());
}

} // namespace
