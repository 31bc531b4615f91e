#include "playback_fixture.h"

namespace {

// An engine driven by hand against a clock the test sets.
class EngineOnFakeClock : public PlaybackPage {
protected:
    std::unique_ptr<LectureSolfa> engine(int tempo, const QString& time_signature,
                                         const QStringList& soprano) {
        auto lecture = std::make_unique<LectureSolfa>(page, "C", tempo, time_signature, page->table,
                                                      "bank.sf2", KeyMarkTable{{0, "C"}});
        lecture->clock_us = [this] { return now * 1000; };
        lecture->set_note_from_solfa_text2(soprano, "soprano");
        return lecture;
    }
    qint64 now = 0; // milliseconds
};

TEST_F(EngineOnFakeClock, LatenessNeverAccumulates) {
    auto lecture = engine(60, "2/4", {"d", "r", "m", "f", "s"});
    now = 5000;
    lecture->start_playback_async();
    EXPECT_EQ(notes(), QStringList{"noteon 1 60 100"});
    EXPECT_EQ(lecture->pending_wait_ms(), 1000);

    now = 6007; // the timer fired 7 ms late
    lecture->process_next_step();
    EXPECT_EQ(lecture->pending_wait_ms(), 993);

    now = 7400; // 400 ms late: the next group is still due at 8000
    lecture->process_next_step();
    EXPECT_EQ(lecture->pending_wait_ms(), 600);

    now = 9100; // later than the next due time: play it at once
    lecture->process_next_step();
    EXPECT_EQ(lecture->pending_wait_ms(), 0);
    now = 9101;
    lecture->process_next_step();
    EXPECT_EQ(lecture->pending_wait_ms(), 899); // due at 10000, from the start at 5000
}

TEST_F(EngineOnFakeClock, OpeningRestWaitsAndStartMeasureSkipsTheSilence) {
    // 2/4: rest, then notes; started in the second measure (columns 3 to 5).
    open({"", "2/4", "60", "C"}, 3);
    auto lecture = engine(60, "2/4", {"", "d", "-", "r.m", "f"});
    page->Index_Cellule_Tab = 3;
    lecture->start_playback_async();
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_EQ(lecture->pending_wait_ms(), 1000); // the opening rest, wherever play starts
    now = 1000;
    lecture->process_next_step();
    // The first group at or after beat 2 is at 3: the off of d and the on of r.
    EXPECT_EQ(notes(), (QStringList{"noteoff 1 60", "noteon 1 62 100"}));
    EXPECT_EQ(lecture->pending_wait_ms(), 500);
}

TEST_F(EngineOnFakeClock, EighthTimeSignatureUsesTheShortBeat) {
    open({"", "6/8", "60", "C"}, 1);
    auto lecture = engine(60, "6/8", {"d", "r", "m"});
    lecture->start_playback_async();
    EXPECT_EQ(lecture->pending_wait_ms(), 330);
    now = 330;
    lecture->process_next_step();
    EXPECT_EQ(lecture->pending_wait_ms(), 330);
}

TEST_F(EngineOnFakeClock, CursorFollowsTheSopranoToEachMeasureItReaches) {
    open({"", "2/4", "60", "C"}, 3);
    // Measure 2 opens with a soprano rest; the last note ends past the grid.
    auto lecture = engine(60, "2/4", {"d", "r.", "", "m", "f", "s"});
    page->table->setCurrentCell(7, 4);
    lecture->start_playback_async(); // time 0: measure 1
    EXPECT_EQ(page->table->currentRow(), 2);
    EXPECT_EQ(page->table->currentColumn(), 0);
    const std::vector<std::pair<const char*, int>> steps = {
        {"1", 0}, {"3/2", 0}, {"3 (rest at 2: no move)", 0},
        {"4", 6}, {"5", 6},   {"6 (past the grid)", 6}};
    for (const auto& [label, column] : steps) {
        now += 1000;
        lecture->process_next_step();
        EXPECT_EQ(page->table->currentColumn(), column) << label;
    }
    EXPECT_FALSE(lecture->is_playing);
}

TEST_F(EngineOnFakeClock, ZeroAndNegativeEntriesLeaveNothingSounding) {
    auto lecture = engine(60, "2/4", {"d..r", "d.r,m.f"});
    lecture->start_playback_async();
    while (lecture->is_playing) {
        now += 1000;
        lecture->process_next_step();
    }
    QMap<QString, int> balance;
    for (const QString& call : notes())
        balance[call.section(' ', 1, 2)] += call.startsWith("noteon") ? 1 : -1;
    for (auto it = balance.begin(); it != balance.end(); ++it)
        EXPECT_EQ(it.value(), 0) << it.key().toStdString();
}

} // namespace
