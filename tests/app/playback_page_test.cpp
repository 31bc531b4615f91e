/*
 * Plays and stops the page's score and compares the calls recorded by the synthesizer, whose
 * start-up calls the fixture has cleared. Play refuses a bad cell or tempo with a warning before
 * any engine exists; otherwise it mixes the four voices, sounds the first group at once from the
 * cursor's measure and leaves later groups to a timer. Some tests therefore read the record
 * straight after play(), while others must let the event loop run.
 */
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include "playback_fixture.h"

namespace {

TEST_F(PlaybackPage, RefusedCellIsShownAndSelectedAndNothingPlays) {
    write_voice(0, {"d", "r", "dr"});
    write_voice(3, {"", "d,r"}); // the earlier column wins over the higher row
    // Enabled by hand, so the last check can show that a refusal does not leave the action
    // disabled.
    page->play_action()->setEnabled(true);
    page->play();
    ASSERT_EQ(ui().of_kind("warning").size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Erreur");
    EXPECT_EQ(ui().shown[0].text, "Veuillez vérifier la cellule sélectionnée");
    // Voice 3 is written to row 2 + 3 = 5, and its second beat to column 2, as column 1 is a
    // separator.
    EXPECT_EQ(page->table().current_row(), 5);
    EXPECT_EQ(page->table().current_column(), 2);
    EXPECT_EQ(page->player().engine(), nullptr);
    EXPECT_TRUE(rec->calls.isEmpty());
    EXPECT_TRUE(page->play_action()->isEnabled());
}

TEST_F(PlaybackPage, EmptyOrZeroTempoIsToldAndNothingIsPrepared) {
    write_voice(0, {"d"});
    for (const char* text : {"", "0"}) {
        set_header(HeaderField::tempo, text);
        page->play();
        EXPECT_EQ(page->player().engine(), nullptr) << text;
        EXPECT_TRUE(page->play_action()->isEnabled());
    }
    // One warning for each of the two texts, so neither was accepted silently.
    ASSERT_EQ(ui().of_kind("warning").size(), 2u);
    EXPECT_EQ(ui().shown[0].title, "Erreur");
    EXPECT_EQ(ui().shown[0].text, "Veuillez indiquer un tempo valide.");
    EXPECT_TRUE(rec->calls.isEmpty());
}

TEST_F(PlaybackPage, PlayMixesTheVoicesAndSoundsTheFirstGroupAtOnce) {
    set_header(HeaderField::tempo, "60");
    write_voice(0, {"d", "r"});
    page->play();
    ASSERT_NE(page->player().engine(), nullptr);
    // The timbre list's bank was loaded at start-up: Play reuses its id.
    QStringList expected;
    const int pans[] = {44, 84, 30, 98};
    for (int channel = 1; channel <= 4; ++channel)
        expected << QString("program_select %1 1 0 0").arg(channel)
                 << QString("cc %1 7 100").arg(channel)
                 << QString("cc %1 10 %2").arg(channel).arg(pans[channel - 1]);
    expected << "noteon 1 60 100";
    // Only the tail of the record is compared, so calls made before the mix do not matter.
    EXPECT_EQ(rec->calls.mid(rec->calls.size() - expected.size()), expected);
    EXPECT_TRUE(page->player().engine()->is_playing());
    EXPECT_TRUE(page->player().engine()->step_pending());
    // A beat at 60 lasts 1000 ms. The real clock has moved on a little since the start, so up to
    // 100 ms less is accepted.
    EXPECT_LE(page->player().engine()->pending_wait_ms(), 1000);
    EXPECT_GE(page->player().engine()->pending_wait_ms(), 900);
    EXPECT_TRUE(page->play_action()->isEnabled());
}

TEST_F(PlaybackPage, EmptyScorePlaysNothingAndShowsNothing) {
    page->play();
    // An empty score is not refused: an engine is made, but it has nothing to play.
    ASSERT_NE(page->player().engine(), nullptr);
    EXPECT_FALSE(page->player().engine()->is_playing());
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(PlaybackPage, PerformanceRunsToItsEndOnTheTimers) {
    set_header(HeaderField::tempo, "600"); // 100 ms a beat
    write_voice(0, {"d", "d"});
    write_voice(1, {"m.s"});
    page->play();
    // Waiting this way runs the event loop, which the timers need. Expected groups: 0 ms starts 60
    // and 64, 50 ms changes 64 to 67 at the half beat, 100 ms ends both and repeats 60, and 200 ms
    // ends it.
    QTRY_VERIFY_WITH_TIMEOUT(!page->player().engine()->is_playing(), 2000);
    EXPECT_EQ(notes(),
              (QStringList{"noteon 1 60 100", "noteon 2 64 100", "noteoff 2 64", "noteon 2 67 100",
                           "noteoff 1 60", "noteoff 2 67", "noteon 1 60 100", "noteoff 1 60"}));
    EXPECT_EQ(all_notes_off_count(), 1);
    // Stop after the end releases everything again.
    page->stop();
    EXPECT_EQ(all_notes_off_count(), 2);
}

TEST_F(PlaybackPage, StopBeforeAnyPlayDoesNothing) {
    page->stop();
    EXPECT_TRUE(rec->calls.isEmpty());
}

TEST_F(PlaybackPage, StopEndsThePerformance) {
    set_header(HeaderField::tempo, "60");
    write_voice(0, {"d", "r"});
    page->play();
    page->stop();
    EXPECT_FALSE(page->player().engine()->is_playing());
    EXPECT_FALSE(page->player().engine()->step_pending());
    // The release covers all 16 channels, not only the four that carry voices.
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_TRUE(rec->calls.contains(QString("cc %1 123 0").arg(channel)));
    rec->calls.clear();
    page->player().engine()->play_next_group(); // a step that was already due finds it stopped
    EXPECT_TRUE(rec->calls.isEmpty());
}

TEST_F(PlaybackPage, PlayDuringAPerformanceReplacesItAndReleasesItsNotes) {
    set_header(HeaderField::tempo, "60");
    write_voice(0, {"d", "r"});
    write_voice(2, {"s"});
    page->play();
    write_voice(0, {"m"});
    // Marks where the second performance begins in the record, which still holds the first.
    const int before = rec->calls.size();
    page->play();
    const QStringList second = rec->calls.mid(before);
    ASSERT_GE(second.size(), 3);
    // The old notes are released before the new engine's mix.
    EXPECT_EQ(second.mid(0, 3),
              (QStringList{"noteoff 1 60", "noteoff 3 55", "program_select 1 1 0 0"}));
    // The mix comes first and the notes last, in voice order. The tenor's s sounds as 55, an
    // octave below the 67 that the alto's s gives.
    EXPECT_EQ(second.last(), "noteon 3 55 100");
    EXPECT_TRUE(second.contains("noteon 1 64 100"));
    EXPECT_TRUE(page->player().engine()->step_pending());
}

TEST_F(PlaybackPage, ClosingDuringPlaybackSendsNothingAfterTeardown) {
    set_header(HeaderField::tempo, "600");
    write_voice(0, {"d", "r", "m", "f"});
    page->play();
    ASSERT_TRUE(page->player().engine()->step_pending());
    window->close();
    // The recorder stays readable after the synthesizer's deletion and lists later calls
    // separately, so the test can still ask it.
    EXPECT_TRUE(rec->is_deleted());
    // Long enough for the steps due at 100 and 200 ms to fire if closing had left the timer
    // running.
    QTest::qWait(250);
    // Stop and Play must also stay silent once the synthesizer is gone.
    page->stop();
    page->play();
    EXPECT_TRUE(rec->calls_after_delete.isEmpty())
        << rec->calls_after_delete.join(", ").toStdString();
    EXPECT_FALSE(page->player().engine()->step_pending());
}

} // namespace

namespace {

TEST_F(PlaybackPage, PlayStartsInTheMeasureUnderTheCursorAndFollowsIt) {
    open({"", "2/4", "600", "C"}, 3);
    write_voice(0, {"d", "r", "m", "f", "s", "l"});
    // A measure of 2/4 takes three columns, beat, separator, beat, so the third covers 6 to 8. The
    // cursor is on its separator, and play starts from column 6.
    page->table().set_current_cell(9, 7); // a lyric row of the third measure
    page->play();
    EXPECT_EQ(page->play_start_column(), 6);
    // The group at beat 4: the end of f (begun before, never sounded) and s.
    EXPECT_EQ(notes().mid(0, 2), (QStringList{"noteoff 1 65", "noteon 1 67 100"}));
    // Playing moves the cursor out of the lyric row to the soprano's.
    EXPECT_EQ(page->table().current_row(), 2);
    EXPECT_EQ(page->table().current_column(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(!page->player().engine()->is_playing(), 2000);

    // The cursor stays on the last measure the soprano reached; Play again
    // starts there.
    EXPECT_EQ(page->table().current_column(), 6);
    rec->calls.clear();
    page->play();
    EXPECT_EQ(notes().mid(0, 2), (QStringList{"noteoff 1 65", "noteon 1 67 100"}));
}

} // namespace
