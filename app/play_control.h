#pragma once

#include <memory>
#include <optional>

#include <QObject>

#include "playback/performance_arrangement.h"
#include "playback/practice_options.h"

class PageSound;
class PlanPlayer;
class UserInteraction;
struct CellPosition;
struct Song;

// Play and Stop: a song's performance plan handed to the playback engine with
// the page's sound and the practice options, the loop included. It knows no
// grid: the cells it refuses and the measures it reaches go out as signals.
class PlayControl : public QObject {
    Q_OBJECT
public:
    PlayControl(PageSound& sound, UserInteraction& interaction, QObject* parent = nullptr);
    ~PlayControl() override;

    // Plays `song` from the measure holding `start_column`. With the loop
    // option on, `loop` (two measures or more) repeats until Stop. With
    // "Chanter les notes", the focused voice sings its syllables, or all four
    // with no focused voice.
    void play(const Song& song, int start_column, std::optional<MeasureRange> loop,
              const PracticeOptions& practice);
    void stop();

    // The first column of the measure the last Play started in.
    int start_column() const { return start_column_; }
    // The performance of the last Play; null before the first.
    PlanPlayer* engine() const { return engine_.get(); }

signals:
    // Play stops at a cell the beat cell check refuses.
    void refused(const CellPosition& cell);
    // The song is read and Play goes on: the grid lets go of its cursor.
    void starting();
    // The soprano reached the start of `measure` (from 0).
    void measure_reached(int measure);

private:
    PageSound& sound_;
    UserInteraction& interaction_;
    std::unique_ptr<PlanPlayer> engine_;
    int start_column_ = 0;
};
