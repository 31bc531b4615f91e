#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "playback/audio_file_writer.h"
#include "playback/performance_plan.h"
#include "song/voice.h"

// One rehearsal track: a voice standing out (0 soprano to 3 bass), or the
// tutti, all voices alike (-1).
struct RehearsalTrack {
    int focus_voice = -1;
    QString label; // the voice's written name, or "Tutti"
};

// The names `--voices` takes, in track order: soprano, alto, tenor, bass, tutti.
QStringList rehearsal_track_keys();

// The title as a file name: trimmed, every character a file system refuses
// replaced by "_", "Chant" when nothing is left.
QString track_file_title(const QString& title);
// "TITLE - Soprano.mp3" and the like.
QString track_file_name(const QString& title, const RehearsalTrack& track, AudioFormat format);

// The tracks of `keys` (all five when empty) that have something to play:
// a voice with no note gets none. Tracks keep the order of rehearsal_track_keys.
std::vector<RehearsalTrack> rehearsal_tracks(const PerformancePlan& plan, const QStringList& keys);

struct RehearsalJob {
    PerformancePlan plan; // from the first measure
    QString title;
    QString bank_path;
    QString folder;
    AudioFormat format = AudioFormat::mp3;
    int tempo_percent = 100;
    bool count_in = false;
    // The volume dialog's, mutes included.
    VoiceVolumes volumes;
    std::vector<RehearsalTrack> tracks;
    // Set: each voice's track has that voice singing its syllables with this
    // bank, and the tutti has all four singing.
    QString singing_bank_path;
};

struct RehearsalResult {
    QStringList written; // full paths, in track order
    QString error;       // empty on success
    bool cancelled = false;
    bool ok() const { return error.isEmpty() && !cancelled; }
};

// Renders each track into its file: the voices are synthesised once and
// every track is mixed from them. Every file is written under a temporary
// name in the folder and renamed when complete, so a failure or a cancel
// leaves no half-written file. `progress` is called on the calling thread
// with the share done (0 to 1); returning false cancels.
RehearsalResult write_rehearsal_tracks(const RehearsalJob& job,
                                       const std::function<bool(double done)>& progress);

// The reason the folder cannot take the tracks, or nothing.
QString rehearsal_folder_problem(const QString& folder);
