/*
 * Chooses which rehearsal tracks a plan can give, names their files and renders them together.
 * write_rehearsal_tracks checks the folder and format, opens every output file, then runs one
 * synthesis thread that feeds a shared queue and one thread per track that mixes and writes from
 * it. The calling thread meanwhile reports progress and passes on a cancel. Files are finished
 * only after all threads have joined without a cancel or an error.
 */
#include "playback/rehearsal_tracks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "playback/audio_render.h"
#include "playback/fluid_synthesizer.h"
#include "playback/stretch_queue.h"
#include "playback/voice_stems.h"

namespace {
// The tutti's name in --voices and in its file's name, beside the voices'.
const char* const tutti_key = "tutti";
const char* const tutti_written_name = "Tutti";
} // namespace

QStringList rehearsal_track_keys() {
    QStringList keys;
    for (Voice voice : all_voices)
        keys << voice_traits(voice).key;
    // The tutti comes last, at index 4: rehearsal_tracks looks keys up by position and relies on
    // this order.
    return keys << tutti_key;
}

QString track_file_title(const QString& title) {
    QString name = title.trimmed();
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = '_';
    return name.isEmpty() ? QString("Chant") : name;
}

QString track_file_name(const QString& title, const RehearsalTrack& track, AudioFormat format) {
    // The three texts are filled in by a single call, so a "%2" inside a title stays as written
    // instead of being taken for a placeholder.
    return QString("%1 - %2.%3")
        .arg(track_file_title(title), track.label, audio_format_name(format));
}

std::vector<RehearsalTrack> rehearsal_tracks(const PerformancePlan& plan, const QStringList& keys) {
    bool has_notes[4] = {false, false, false, false};
    for (const PlaybackEvent& event : plan.events)
        if (const std::optional<Voice> voice = voice_of_channel(event.channel))
            has_notes[voice_index(*voice)] = true;
    const bool any =
        std::any_of(std::begin(has_notes), std::end(has_notes), [](bool b) { return b; });
    std::vector<RehearsalTrack> tracks;
    for (int i = 0; i < 5; ++i) {
        if (!keys.isEmpty() && !keys.contains(rehearsal_track_keys()[i]))
            continue;
        // The tutti needs a note in at least one voice. If only the tenor has notes, the tenor
        // track and the tutti remain.
        if (i < 4 ? !has_notes[i] : !any)
            continue;
        const std::optional<Voice> voice = voice_at(i);
        tracks.push_back(
            {voice ? i : -1,
             QString::fromUtf8(voice ? voice_traits(*voice).written_name : tutti_written_name)});
    }
    return tracks;
}

QString rehearsal_folder_problem(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists())
        return QCoreApplication::translate("RehearsalTracks", "le dossier n'existe pas");
    if (!info.isDir())
        return QCoreApplication::translate("RehearsalTracks", "ce n'est pas un dossier");
    // Permissions alone do not tell (root, read-only mounts): try it.
    QTemporaryFile probe(QDir(folder).filePath(".kantilo-XXXXXX"));
    // Opening creates a real file under a unique name, which the QTemporaryFile removes again when
    // it goes out of scope.
    if (!probe.open())
        return QCoreApplication::translate("RehearsalTracks",
                                           "on ne peut pas écrire dans ce dossier");
    return {};
}

RehearsalResult write_rehearsal_tracks(const RehearsalJob& job,
                                       const std::function<bool(double done)>& progress) {
    RehearsalResult result;
    if (const QString problem = rehearsal_folder_problem(job.folder); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    if (!can_write_audio_format(job.format)) {
        result.error =
            QCoreApplication::translate(
                "AudioFile", "la bibliothèque audio installée ne sait pas écrire le format %1")
                .arg(audio_format_name(job.format));
        return result;
    }
    const std::size_t count = job.tracks.size();
    // No tracks counts as a success with nothing written, and progress is not called.
    if (count == 0)
        return result;
    const PracticeOptions practice{false, job.tempo_percent, job.count_in, -1};
    const int rate = FluidSynthesizer::sample_rate;
    // Counted with the same practice options as the rendering, so tempo and count-in are included.
    // The floor of 1 keeps the later division defined for an empty plan.
    const double total = std::max<double>(1.0, double(rendered_frames(job.plan, practice, rate)));
    if (progress && !progress(0.0)) {
        result.cancelled = true;
        return result;
    }

    std::vector<QString> paths(count);
    std::vector<std::unique_ptr<PendingAudioFile>> files(count);
    for (std::size_t i = 0; i < count; ++i) {
        paths[i] = QDir(job.folder).filePath(track_file_name(job.title, job.tracks[i], job.format));
        QString error;
        // All files are opened before any thread starts, so a path that cannot be opened ends the
        // job before any synthesis and with no thread to join.
        files[i] = PendingAudioFile::open(paths[i], job.format, rate, error);
        if (!files[i]) {
            result.error =
                QCoreApplication::translate("RehearsalTracks", "%1 : %2").arg(paths[i], error);
            return result;
        }
    }

    // The voices are synthesised once, on a thread of their own, while each
    // track is mixed and encoded on a thread of its own: encoding costs more
    // than synthesis, and the tracks share the cores.
    StretchQueue<const VoiceStems> queue(count, 8);
    // Each track thread writes only its own entry, and the entries are read after the join, so
    // they need no lock.
    std::vector<QString> errors(count);
    QString synthesis_error;
    std::vector<std::thread> threads;
    // One for each track plus one for the synthesis. Each thread counts itself out as its last
    // step, which is what ends the polling loop below.
    std::atomic<int> running{int(count) + 1};
    threads.emplace_back([&] {
        const bool done = render_voice_stems(
            job.plan, practice, job.volumes, job.bank_path, synthesis_error,
            [&](std::shared_ptr<const VoiceStems> stems) { return queue.push(std::move(stems)); },
            job.singing_bank_path);
        // Closing marks a complete synthesis; a synthesis that did not finish stops the queue
        // instead, as a failed write or a cancel does.
        if (done)
            queue.close();
        else
            queue.stop();
        --running;
    });
    // Atomic because the calling thread reads these counts while the track threads still add to
    // them.
    std::vector<std::atomic<std::int64_t>> written(count);
    for (std::size_t i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            std::vector<float> mixed;
            while (std::shared_ptr<const VoiceStems> stems = queue.next(i)) {
                mix_track(*stems, job.tracks[i].focus_voice, mixed);
                if (!files[i]->writer().write(mixed.data(), stems->frames)) {
                    errors[i] = QCoreApplication::translate("AudioFile", "écriture impossible");
                    // One failed file stops the queue for all tracks, since the job fails as a
                    // whole.
                    queue.stop();
                    break;
                }
                written[i] += stems->frames;
            }
            --running;
        });
    }

    bool user_cancel = false;
    // Polling, rather than joining straight away, keeps progress on the calling thread and lets a
    // cancel take effect while the others work.
    while (running > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The tracks are done when the slowest is.
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (const auto& frames : written)
            least = std::min<std::int64_t>(least, frames);
        // Once cancelled, progress is not asked again, but the loop goes on until every thread has
        // counted itself out. With tracks at 300 and 500 of 1000 frames it reports 0.3.
        if (progress && !user_cancel && !progress(std::min(1.0, least / total))) {
            user_cancel = true;
            queue.stop();
        }
    }
    for (std::thread& thread : threads)
        thread.join();

    result.cancelled = user_cancel;
    // A cancel is looked at before the errors, so a cancelled job carries no error text.
    if (user_cancel)
        return result; // the files, never finished, are removed
    if (!synthesis_error.isEmpty()) {
        result.error = synthesis_error;
        return result;
    }
    for (std::size_t i = 0; i < count; ++i)
        if (!errors[i].isEmpty()) {
            result.error =
                QCoreApplication::translate("RehearsalTracks", "%1 : %2").arg(paths[i], errors[i]);
            return result;
        }
    for (std::size_t i = 0; i < count; ++i) {
        QString error;
        // Tracks finish in order: if the third fails, the first two stay in place and are already
        // listed in result.written.
        if (!files[i]->finish(error)) {
            result.error =
                QCoreApplication::translate("RehearsalTracks", "%1 : %2").arg(paths[i], error);
            return result;
        }
        result.written << paths[i];
    }
    if (progress)
        progress(1.0);
    return result;
}
