#include <map>

#include "notation/time_signature.h"
#include "playback/performance_plan.h"
#include "playback_fixture.h"

namespace {

// An engine driven by hand against a clock the test sets.
class EngineOnFakeClock : public PlaybackPage {
protected:
    // The soprano's beat cells in C, played from the measure holding start_column.
    std::unique_ptr<PlanPlayer> engine(int tempo, const QString& time_signature,
                                       const QStringList& soprano, int start_column = 0,
                                       const PracticeOptions& practice = {},
                                       std::optional<MeasureRange> loop = std::nullopt) {
        const int beats = beats_per_measure(time_signature);
        const int measures = int((soprano.size() + beats - 1) / beats);
        Song song = Song::blank(time_signature, measures);
        int beat = 0;
        for (int column = 0; column < song.column_count(); ++column)
            if (!song.is_separator_column(column))
                song.set_text(song_rows::soprano, column, soprano.value(beat++));
        PlayRequest request;
        request.synth = rec;
        request.bank_id = 1;
        request.volumes = page->sound().volumes();
        request.plan =
            read_performance(song, "C", QString::number(tempo), time_signature, start_column)
                .plan();
        request.practice = practice;
        request.loop = loop;
        request.clock_us = [this] { return now * 1000; };
        request.on_measure = [this](int measure) { page->show_measure_playing(measure); };
        return std::make_unique<PlanPlayer>(std::move(request));
    }
    qint64 now = 0; // milliseconds
};

TEST_F(EngineOnFakeClock, LatenessNeverAccumulates) {
    auto player = engine(60, "2/4", {"d", "r", "m", "f", "s"});
    now = 5000;
    player->start();
    EXPECT_EQ(notes(), QStringList{"noteon 1 60 100"});
    EXPECT_EQ(player->pending_wait_ms(), 1000);

    now = 6007; // the timer fired 7 ms late
    player->play_next_group();
    EXPECT_EQ(player->pending_wait_ms(), 993);

    now = 7400; // 400 ms late: the next group is still due at 8000
    player->play_next_group();
    EXPECT_EQ(player->pending_wait_ms(), 600);

    now = 9100; // later than the next due time: play it at once
    player->play_next_group();
    EXPECT_EQ(player->pending_wait_ms(), 0);
    now = 9101;
    player->play_next_group();
    EXPECT_EQ(player->pending_wait_ms(), 899); // due at 10000, from the start at 5000
}

TEST_F(EngineOnFakeClock, OpeningRestWaitsAndStartMeasureSkipsTheSilence) {
    // 2/4: rest, then notes; started in the second measure (columns 3 to 5).
    open({"", "2/4", "60", "C"}, 3);
    auto player = engine(60, "2/4", {"", "d", "-", "r.m", "f"}, 3);
    player->start();
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_EQ(player->pending_wait_ms(), 1000); // the opening rest, wherever play starts
    now = 1000;
    player->play_next_group();
    // The first group at or after beat 2 is at 3: the off of d and the on of r.
    EXPECT_EQ(notes(), (QStringList{"noteoff 1 60", "noteon 1 62 100"}));
    EXPECT_EQ(player->pending_wait_ms(), 500);
}

TEST_F(EngineOnFakeClock, EighthTimeSignatureUsesTheShortBeat) {
    open({"", "6/8", "60", "C"}, 1);
    auto player = engine(60, "6/8", {"d", "r", "m"});
    player->start();
    EXPECT_EQ(player->pending_wait_ms(), 330);
    now = 330;
    player->play_next_group();
    EXPECT_EQ(player->pending_wait_ms(), 330);
}

TEST_F(EngineOnFakeClock, CursorFollowsTheSopranoToEachMeasureItReaches) {
    open({"", "2/4", "60", "C"}, 3);
    // Measure 2 opens with a soprano rest; the last note ends past the grid.
    auto player = engine(60, "2/4", {"d", "r.", "", "m", "f", "s"});
    page->table().set_current_cell(7, 4);
    player->start(); // time 0: measure 1
    EXPECT_EQ(page->table().current_row(), 2);
    EXPECT_EQ(page->table().current_column(), 0);
    const std::vector<std::pair<const char*, int>> steps = {
        {"1", 0}, {"3/2", 0}, {"3 (rest at 2: no move)", 0},
        {"4", 6}, {"5", 6},   {"6 (past the grid)", 6}};
    for (const auto& [label, column] : steps) {
        now += 1000;
        player->play_next_group();
        EXPECT_EQ(page->table().current_column(), column) << label;
    }
    EXPECT_FALSE(player->is_playing());
}

TEST_F(EngineOnFakeClock, ZeroAndNegativeEntriesLeaveNothingSounding) {
    auto player = engine(60, "2/4", {"d..r", "d.r,m.f"});
    player->start();
    while (player->is_playing()) {
        now += 1000;
        player->play_next_group();
    }
    QMap<QString, int> balance;
    for (const QString& call : notes())
        balance[call.section(' ', 1, 2)] += call.startsWith("noteon") ? 1 : -1;
    for (auto it = balance.begin(); it != balance.end(); ++it)
        EXPECT_EQ(it.value(), 0) << it.key().toStdString();
}

// Plays the engine to the end (or for `limit` groups) on the fake clock, each
// group at the moment it is due, and returns "ms call" for every note sent.
QStringList play_through(PlanPlayer& player, RecordingSynthesizer& rec, qint64& now,
                         int limit = 1000) {
    QStringList out;
    int seen = 0;
    auto take = [&] {
        for (; seen < rec.calls.size(); ++seen)
            if (rec.calls[seen].startsWith("note"))
                out << QString("%1 %2").arg(now).arg(rec.calls[seen]);
    };
    seen = rec.calls.size();
    player.start();
    take();
    for (int step = 0; step < limit && player.is_playing(); ++step) {
        now += player.pending_wait_ms();
        player.play_next_group();
        take();
    }
    return out;
}

TEST_F(EngineOnFakeClock, LoopRepeatsTheMeasuresEachTurnDueAtTheEndOfThePrevious) {
    open({"", "3/4", "90", "C"}, 3);
    // 3/4 at 90: a two-measure turn lasts 4000 ms; the triplet keeps
    // fractional due times in every turn.
    auto player = engine(90, "3/4", {"d.r.m", "f", "s", "l", "t", "d'", "r'"}, 0,
                         PracticeOptions{.loop = true}, MeasureRange{0, 1});
    const QStringList sent = play_through(*player, *rec, now, 60);
    EXPECT_TRUE(player->is_playing());
    EXPECT_GE(player->turn(), 3);
    // What each turn sends, its times counted from the turn's start.
    std::map<qint64, QStringList> turns;
    for (const QString& line : sent) {
        const qint64 at = line.section(' ', 0, 0).toLongLong();
        turns[at / 4000] << QString("%1 %2").arg(at % 4000).arg(line.section(' ', 1));
    }
    ASSERT_GE(turns.size(), 4u);
    EXPECT_EQ(turns[0].mid(0, 3),
              (QStringList{"0 noteon 1 60 100", "222 noteoff 1 60", "222 noteon 1 62 100"}));
    // A later turn opens by releasing the last note of the one before, then
    // sends the first turn again, to the millisecond.
    EXPECT_EQ(turns[1].first(), "0 noteoff 1 72");
    EXPECT_EQ(turns[1].mid(1), turns[0]);
    EXPECT_EQ(turns[2], turns[1]);
    EXPECT_EQ(turns[3], turns[1]);
    EXPECT_TRUE(sent.filter("noteon 1 74").isEmpty()); // r' lies outside the loop

    player->stop();
    EXPECT_FALSE(player->is_playing());
    EXPECT_FALSE(player->step_pending());
    EXPECT_EQ(all_notes_off_count(), 1);
}

TEST_F(EngineOnFakeClock, CountInClicksLeadIntoTheMusicAndFocusMixesTheVoices) {
    // At 50 % a beat lasts 1000 ms.
    auto player = engine(120, "2/4", {"d", "r"}, 0,
                         PracticeOptions{.tempo_percent = 50, .count_in = true, .focus_voice = 2});
    player->set_up_channels();
    EXPECT_TRUE(rec->calls.contains("cc 3 10 64")); // the tenor centred
    EXPECT_TRUE(rec->calls.contains("cc 1 7 50"));  // the soprano quieter
    EXPECT_TRUE(rec->calls.contains("program_select 5 1 0 0"));
    const QStringList sent = play_through(*player, *rec, now);
    EXPECT_EQ(sent, (QStringList{"0 noteon 5 101 127", "125 noteoff 5 101", "1000 noteon 5 96 90",
                                 "1125 noteoff 5 96", "2000 noteon 1 60 100", "3000 noteoff 1 60",
                                 "3000 noteon 1 62 100", "4000 noteoff 1 62"}));
}

} // namespace
