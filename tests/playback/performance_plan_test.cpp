/*
 * Takes small score grids through read_performance, which yields either a plan or a problem, and
 * then through the plan's two uses: event_report, which prints it as lines of JSON, and
 * render_performance, which plays it into a synthesizer. The synthesizer here only records its
 * calls, so the tests can compare their exact order and the number of frames between them.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "playback/performance_plan.h"
#include "playback/recording_synthesizer.h"
#include "score_grid.h"

namespace {

TEST(EventReport, HeaderThenOneLinePerEventWithTheWaits) {
    // 2/4 at 80: a key mark Do dia G on the third beat; started in measure 2,
    // whose first group plays at once as the score opens with a note.
    const Song grid =
        score_grid(2, 2, {QStringList{"d", "r.m", "d", "-"}, {}, {}, {"d,"}}, {{3, "Do dia G"}});
    // Column 3 is the first of measure 2, as a 2/4 measure has three columns; it stands for time
    // 2.
    const SongReading reading = read_performance(grid, "C", "80", "2/4", 3);
    ASSERT_TRUE(reading.playable());
    const PerformancePlan& plan = reading.plan();
    // Seven events come before time 2, so start_event is 7 and those lines have null waits. The
    // key mark turns the third d from 60 into 67, and "-" holds it to time 4: two beats at 80 are
    // 2 * 750 = 1500 ms.
    EXPECT_EQ(
        event_report(plan, "2/4"),
        (QStringList{
            R"({"tempo": 80, "time_signature": "2/4", "beat_ms_factor": 1000, "start_event": 7})",
            R"({"time": "0", "type": "on", "channel": 1, "pitch": 60, "velocity": 100, "delay_ms": null, "due_ms": null})",
            R"({"time": "0", "type": "on", "channel": 4, "pitch": 36, "velocity": 100, "delay_ms": null, "due_ms": null})",
            R"({"time": "1", "type": "off", "channel": 1, "pitch": 60, "delay_ms": null, "due_ms": null})",
            R"({"time": "1", "type": "off", "channel": 4, "pitch": 36, "delay_ms": null, "due_ms": null})",
            R"({"time": "1", "type": "on", "channel": 1, "pitch": 62, "velocity": 100, "delay_ms": null, "due_ms": null})",
            R"({"time": "3/2", "type": "off", "channel": 1, "pitch": 62, "delay_ms": null, "due_ms": null})",
            R"({"time": "3/2", "type": "on", "channel": 1, "pitch": 64, "velocity": 100, "delay_ms": null, "due_ms": null})",
            R"({"time": "2", "type": "off", "channel": 1, "pitch": 64, "delay_ms": 0, "due_ms": 0})",
            R"({"time": "2", "type": "on", "channel": 1, "pitch": 67, "velocity": 100, "delay_ms": 0, "due_ms": 0})",
            R"({"time": "4", "type": "off", "channel": 1, "pitch": 67, "delay_ms": 1500, "due_ms": 1500})"}));
}

TEST(EventReport, HeaderIsJsonWhateverTheSignatureHolds) {
    const PerformancePlan plan =
        read_performance(score_grid(2, 1, {QStringList{"d"}, {}, {}, {}}), "C", "80", "2/4", 0)
            .plan();
    // These texts hold what JSON must escape, namely quotes, backslashes and control characters,
    // and a "%1" that a later QString::arg call would replace.
    for (const QString& signature : {QString("2/4\x01"), QString("\"%1\\\n\t\x7f")}) {
        QJsonParseError error;
        const QJsonObject header =
            QJsonDocument::fromJson(event_report(plan, signature).first().toUtf8(), &error)
                .object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << signature.toStdString();
        EXPECT_EQ(header.value("time_signature").toString(), signature);
        // The default of -1 makes a missing key fail, since 0 is the value expected.
        EXPECT_EQ(header.value("start_event").toInt(-1), 0);
    }
}

TEST(EventReport, OpeningRestIsTheFirstWait) {
    const Song grid = score_grid(3, 1, {QStringList{"", "s"}, {}, {}, {}});
    // At tempo 60 the silent first beat lasts 1000 ms, and the header, one on and one off make
    // three lines.
    const PerformancePlan plan = read_performance(grid, "C", "60", "3/4", 0).plan();
    const QStringList lines = event_report(plan, "3/4");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].endsWith(R"("delay_ms": 1000, "due_ms": 1000})"))
        << lines[1].toStdString();
}

TEST(PlanPerformance, RefusedCellAndBadTempoGiveNoPerformance) {
    const Song refused = score_grid(2, 1, {QStringList{"d", "d r"}, {}, {}, {}});
    const SongReading a = read_performance(refused, "C", "80", "2/4", 0);
    ASSERT_TRUE(a.problem());
    // The cell holding "d r" is the second beat, which sits in column 2 because column 1 is a
    // separator.
    EXPECT_EQ(a.problem()->refused_cell, (CellPosition{2, 2}));
    EXPECT_FALSE(a.playable());
    const Song fine = score_grid(2, 1, {QStringList{"d"}, {}, {}, {}});
    // An empty, zero or blank tempo is reported as a problem of its own kind, with no plan to
    // play.
    for (const char* tempo : {"", "0", "  "}) {
        const SongReading b = read_performance(fine, "C", tempo, "2/4", 0);
        ASSERT_TRUE(b.problem()) << tempo;
        EXPECT_TRUE(b.problem()->bad_tempo()) << tempo;
        EXPECT_FALSE(b.playable());
    }
}

TEST(RenderPerformance, SendsEachGroupAtItsSample) {
    const Song grid = score_grid(2, 1, {QStringList{"", "d.r"}, {}, {}, {}});
    const PerformancePlan plan = read_performance(grid, "C", "80", "2/4", 0).plan();
    RecordingSynthesizer synth;
    qint64 frames = 0;
    const bool done = render_performance(plan, {}, synth, 7, 44100, [&](qint64 n) {
        // The callback writes into the synthesizer's own list, so rendered blocks and note calls
        // end up in one sequence and their order can be checked.
        synth.calls << QString("render %1").arg(n);
        frames += n;
        return true;
    });
    ASSERT_TRUE(done);
    QStringList expected;
    // Controller 10 is pan, with 64 as the centre: voices 1 and 3 go left by 20 and 34, voices 2
    // and 4 right by the same.
    const int pans[] = {44, 84, 30, 98};
    for (int c = 1; c <= 4; ++c)
        expected << QString("program_select %1 7 0 0").arg(c) << QString("cc %1 7 100").arg(c)
                 << QString("cc %1 10 %2").arg(c).arg(pans[c - 1]);
    // 750 ms of opening rest, then steps of 375 ms: 33075 and 16538 (16537.5) frames.
    expected << "render 33075"
             << "noteon 1 60 100"
             << "render 16538"
             << "noteoff 1 60"
             << "noteon 1 62 100"
             << "render 16537"
             << "noteoff 1 62";
    // Controller 123, all notes off, goes to all 16 channels at the end, not just the four in use.
    for (int c = 0; c < 16; ++c)
        expected << QString("cc %1 123 0").arg(c);
    EXPECT_EQ(synth.calls, expected);
    EXPECT_EQ(frames, 66150); // 1500 ms, to the sample
}

} // namespace
