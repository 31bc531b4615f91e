#pragma once

#include <atomic>
#include <cstdint>

#include <QString>

#include "playback/audio_file_writer.h"
#include "playback/performance_plan.h"
#include "playback/practice_options.h"

// Where a rendering reports how far it got, and hears that it must stop.
// Both may be shared by renderings on several threads.
struct RenderProgress {
    std::atomic<std::int64_t> frames{0};
    std::atomic<bool> cancel{false};
};

// Renders a plan offline through FluidSynth with the bank at `bank_path`
// into an audio file, block by block, so memory does not grow with the song.
// The file is written under a temporary name beside `path` and renamed when
// complete: on failure or cancel no file is left. True once the file is
// written; on failure the reason is in `error` (left empty on a cancel).
bool render_to_audio_file(const PerformancePlan& plan, const PracticeOptions& practice,
                          const QString& bank_path, const QString& path, AudioFormat format,
                          QString& error, RenderProgress* progress = nullptr);
