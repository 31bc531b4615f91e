// One song, one problem, one wording: the window's Play, its exports and
// rehearsal tracks and the command line all read the song through the same
// reading and tell what stops it in the words of the same function.
#include <array>
#include <optional>

#include <QAction>
#include <QTemporaryDir>

#include "../cli/song_files.h"
#include "grid/solfa_table.h"
#include "playback/performance_plan.h"
#include "support/page_fixture.h"

namespace {

struct ProblemSong {
    const char* name;
    const char* tempo;
    std::array<QStringList, 4> voices; // beat by beat, 2/4
    QStringList lyric;                 // the first lyric row, column by column
    // What stops the song: the refused cell, a bad tempo, or nothing.
    std::optional<SongProblem> problem;
};

const ProblemSong problem_songs[] = {
    {"refused_cell_in_a_voice_row",
     "80",
     {QStringList{"d", "d,r"}, {}, {}, {}},
     {},
     SongProblem{CellPosition{song_rows::soprano, 2}}},
    {"refused_cell_after_good_ones",
     "80",
     {QStringList{"d", "r", "m"}, {"m", "f", "s"}, {"s", "l", "t"}, {"d", "r", "d r"}},
     {},
     SongProblem{CellPosition{song_rows::bass, 3}}},
    {"earlier_column_wins_over_higher_row",
     "80",
     {QStringList{"", "dr"}, {"d,r"}, {}, {}},
     {},
     SongProblem{CellPosition{song_rows::alto, 0}}},
    {"refused_cell_before_a_bad_tempo",
     "0",
     {QStringList{"d.r.m."}, {}, {}, {}},
     {},
     SongProblem{CellPosition{song_rows::soprano, 0}}},
    {"empty_tempo", "", {QStringList{"d"}, {}, {}, {}}, {}, SongProblem{}},
    {"zero_tempo", "0", {QStringList{"d", "r"}, {}, {}, {}}, {}, SongProblem{}},
    // Lyrics are never checked: a lyric that would be a refused beat cell
    // stops nothing.
    {"refused_text_in_a_lyric", "80", {QStringList{"d"}, {}, {}, {}}, {"d,r"}, std::nullopt},
};

class SongProblems : public PageFixture, public ::testing::WithParamInterface<ProblemSong> {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        const ProblemSong& c = GetParam();
        path = dir.filePath("song.solfa");
        ASSERT_TRUE(write_song(path, "2/4", c.tempo, "C", c.voices, {}, 2));
        ui().answer_file(path);
        trigger("HANOKATRA");
        ASSERT_EQ(page->document().path(), path);
        if (!c.lyric.isEmpty()) {
            // Typed and saved, so that the command line reads it too.
            for (int column = 0; column < c.lyric.size(); ++column)
                page->document().set_cells({{song_rows::first_lyric, column, {}, c.lyric[column]}});
            trigger("HITAHIRY");
            ASSERT_FALSE(page->document().is_modified());
        }
        ui().shown.clear();
    }

    void trigger(const QString& text) {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text)
                return action->trigger();
        FAIL() << "no action " << text.toStdString();
    }

    // What the window showed for a command: one warning in the words of the
    // one function, the refused cell made current, nothing else asked.
    void expect_told(const char* command) {
        const SongProblem& problem = *GetParam().problem;
        ASSERT_EQ(ui().shown.size(), 1u) << command;
        EXPECT_EQ(ui().shown[0].kind, "warning") << command;
        EXPECT_EQ(ui().shown[0].title, "Erreur") << command;
        EXPECT_EQ(ui().shown[0].text, song_problem_message(problem, RefusedCellShown::selected))
            << command;
        if (problem.refused_cell) {
            EXPECT_EQ(page->table().current_row(), problem.refused_cell->row) << command;
            EXPECT_EQ(page->table().current_column(), problem.refused_cell->column) << command;
        }
        ui().shown.clear();
        page->table().set_current_cell(song_rows::measure_numbers, 0);
    }

    QTemporaryDir dir;
    QString path;
};

TEST_P(SongProblems, EveryFrontEndTellsTheOneReadingsProblemInTheSameWords) {
    const ProblemSong& c = GetParam();
    const SongReading reading = read_performance(page->document().song());
    EXPECT_EQ(reading.problem(), c.problem);
    if (!c.lyric.isEmpty()) {
        const CliResult dump = run_cli({"show", path});
        EXPECT_TRUE(dump.out.contains(c.lyric.first().toUtf8())) << dump.out.toStdString();
    }

    const QString out = dir.filePath("out");
    const CliResult events = run_cli({"events", path});
    const CliResult midi = run_cli({"midi", path, out + ".mid"});
    const CliResult share = run_cli({"share", path, out + ".html", "--bank", KANTILO_TEST_BANK});
    if (!c.problem) {
        EXPECT_EQ(events.status, 0);
        EXPECT_EQ(midi.status, 0);
        page->play();
        EXPECT_TRUE(ui().shown.empty());
        EXPECT_NE(page->player().engine(), nullptr);
        return;
    }
    // The command line names the cell it cannot select.
    const QString told = song_problem_message(*c.problem, RefusedCellShown::named);
    for (const auto& [command, result] :
         {std::pair{"events", events}, std::pair{"midi", midi}, std::pair{"share", share}}) {
        EXPECT_EQ(result.status, 1) << command;
        const QString err = QString::fromUtf8(result.err);
        EXPECT_TRUE(err.startsWith(QString("kantilo-cli %1: ").arg(command))) << err.toStdString();
        EXPECT_TRUE(err.contains(path)) << err.toStdString();
        EXPECT_TRUE(err.endsWith(": " + told + "\n")) << err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out + ".mid"));
    EXPECT_FALSE(QFileInfo::exists(out + ".html"));

    page->play();
    expect_told("play");
    EXPECT_EQ(page->player().engine(), nullptr);
    page->export_midi();
    expect_told("midi");
    page->export_musicxml();
    expect_told("musicxml");
    page->export_singers_page();
    expect_told("singers' page");
    page->export_rehearsal_tracks();
    expect_told("rehearsal tracks");
}

INSTANTIATE_TEST_SUITE_P(Songs, SongProblems, ::testing::ValuesIn(problem_songs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
