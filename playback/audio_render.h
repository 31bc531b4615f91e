#pragma once

#include <memory>

#include <QString>

#include "playback/audio_file_writer.h"
#include "playback/performance_plan.h"
#include "playback/practice_options.h"

// An audio file written under a temporary name beside its path and renamed
// into place by finish(): a file never finished leaves nothing behind.
class PendingAudioFile {
public:
    // Nothing, and the reason in `error`, when the file cannot be opened.
    static std::unique_ptr<PendingAudioFile> open(const QString& path, AudioFormat format,
                                                  int sample_rate, QString& error);
    ~PendingAudioFile();

    PendingAudioFile(const PendingAudioFile&) = delete;
    PendingAudioFile& operator=(const PendingAudioFile&) = delete;

    AudioFileWriter& writer() { return *writer_; }
    // Completes the file and puts it at its path; false, and the reason in
    // `error`, when that fails.
    bool finish(QString& error);

private:
    PendingAudioFile(QString path, QString part, std::unique_ptr<AudioFileWriter> writer);
    QString path_;
    QString part_;
    std::unique_ptr<AudioFileWriter> writer_;
    bool finished_ = false;
};

// Renders a plan offline through FluidSynth with the bank at `bank_path`
// into an audio file, block by block, so memory does not grow with the song.
// The file is written under a temporary name beside `path` and renamed when
// complete: on failure no file is left. With `singing_bank_path`, all four
// voices sing their syllables with that bank. True once the file is
// written; on failure the reason is in `error`.
bool render_to_audio_file(const PerformancePlan& plan, const PracticeOptions& practice,
                          const QString& bank_path, const QString& path, AudioFormat format,
                          QString& error, const QString& singing_bank_path = QString());
