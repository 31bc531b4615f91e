#pragma once

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "playback/event_list.h"
#include "playback/performance_timeline.h"
#include "playback/score_reader.h"

class SolfaTable;
class SolfaWindow;
class Synthesizer;

// The playback engine of one Play: reads the voices into note lists, builds
// the event list and plays it group by group from a single-shot timer, moving
// the grid's cursor to each measure the soprano reaches.
class LectureSolfa : public QObject {
    Q_OBJECT
public:
    LectureSolfa(SolfaWindow* parent_interface, const QString& key, int tempo,
                 const QString& time_signature, SolfaTable* tableContent, const QString& sf2_path,
                 const KeyMarkTable& all_key_mark);
    ~LectureSolfa() override;

    SolfaWindow* parent_interface;
    SolfaTable* tableContent;
    QString key;
    int tempo;
    QString time_signature;
    KeyMarkTable all_key_mark;
    int sfid = -1;
    QMap<QString, VoiceNotes> voices_part_all_notes;
    const QMap<QString, int> CHANNELS = {{"Soprano", 1}, {"Alto", 2}, {"Tenor", 3}, {"Bass", 4}};
    std::vector<PlaybackEvent> events;
    int event_index = 0;
    bool is_playing = false;
    double beat = 0;
    int wait_time_progress = 1000;
    int step_progression_cellule_tab = 0;
    int index_cellule_tab = 0;

    void set_note_from_solfa_text2(const QStringList& cells, const QString& voice);
    std::optional<QString> get_note(const QString& token, const QString& voice,
                                    int index_note) const;
    void setMainScore();
    void build_events();
    void start_playback_async();
    void process_next_step();
    void execute_event(const PlaybackEvent& event);
    void stop_playback();
    void all_notes_off();

    // For a new Play taking over: drops the pending step and releases the
    // notes this performance left sounding, touching nothing else.
    void cancel_and_release();

    // Microseconds on a monotonic clock; a test may put its own in place
    // before the start.
    std::function<qint64()> clock_us;

    bool step_pending() const { return step_timer_.isActive(); }
    int pending_wait_ms() const { return step_timer_.interval(); }
    const PerformanceTimeline& timeline() const { return timeline_; }
    // The clock's reading when the performance started; due times count from it.
    qint64 performance_start_us() const { return start_us_; }

private:
    // The page's synthesizer while it lives; null once it has been torn down.
    Synthesizer* synth() const;
    void arm_next_step();
    void on_step_timer();
    void follow_cursor(const PlaybackEvent& event);

    QMap<QString, int> volumes_;
    QTimer step_timer_;
    QElapsedTimer elapsed_;
    PerformanceTimeline timeline_;
    std::size_t group_index_ = 0;
    qint64 start_us_ = 0;
    std::multiset<std::pair<int, int>> sounding_; // (channel, pitch)
};
