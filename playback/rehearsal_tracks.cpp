#include "playback/rehearsal_tracks.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "playback/audio_render.h"
#include "playback/fluid_synthesizer.h"

namespace {
const QStringList track_labels = {"Soprano", "Alto", "Ténor", "Basse", "Tutti"};
} // namespace

QStringList rehearsal_track_keys() {
    return {"soprano", "alto", "tenor", "bass", "tutti"};
}

QString track_file_title(const QString& title) {
    QString name = title.trimmed();
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = '_';
    return name.isEmpty() ? QString("Chant") : name;
}

QString track_file_name(const QString& title, const RehearsalTrack& track, AudioFormat format) {
    return QString("%1 - %2.%3")
        .arg(track_file_title(title), track.label, audio_format_name(format));
}

std::vector<RehearsalTrack> rehearsal_tracks(const PerformancePlan& plan, const QStringList& keys) {
    bool has_notes[4] = {false, false, false, false};
    for (const PlaybackEvent& event : plan.events)
        if (event.channel >= 1 && event.channel <= 4)
            has_notes[event.channel - 1] = true;
    const bool any =
        std::any_of(std::begin(has_notes), std::end(has_notes), [](bool b) { return b; });
    std::vector<RehearsalTrack> tracks;
    for (int i = 0; i < 5; ++i) {
        if (!keys.isEmpty() && !keys.contains(rehearsal_track_keys()[i]))
            continue;
        if (i < 4 ? !has_notes[i] : !any)
            continue;
        tracks.push_back({i < 4 ? i : -1, track_labels[i]});
    }
    return tracks;
}

QString rehearsal_folder_problem(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists())
        return QString("le dossier n'existe pas");
    if (!info.isDir())
        return QString("ce n'est pas un dossier");
    // Permissions alone do not tell (root, read-only mounts): try it.
    QTemporaryFile probe(QDir(folder).filePath(".kantilo-XXXXXX"));
    if (!probe.open())
        return QString("on ne peut pas écrire dans ce dossier");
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
        result.error = QString("la bibliothèque audio installée ne sait pas écrire le format %1")
                           .arg(audio_format_name(job.format));
        return result;
    }
    const std::size_t count = job.tracks.size();
    const PracticeOptions practice{false, job.tempo_percent, job.count_in, -1};
    const double total = std::max<double>(
        1.0, double(rendered_frames(job.plan, practice, FluidSynthesizer::sample_rate)) * count);

    if (progress && !progress(0.0)) {
        result.cancelled = true;
        return result;
    }
    RenderProgress shared;
    std::vector<QString> errors(count);
    std::vector<QString> paths(count);
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t next = 0;
    int running = 0;
    auto work = [&] {
        for (;;) {
            std::size_t index;
            {
                std::lock_guard lock(mutex);
                if (next >= count || shared.cancel)
                    break;
                index = next++;
            }
            PracticeOptions options = practice;
            options.focus_voice = job.tracks[index].focus_voice;
            const QString path =
                QDir(job.folder)
                    .filePath(track_file_name(job.title, job.tracks[index], job.format));
            QString error;
            const bool written = render_to_audio_file(job.plan, options, job.bank_path, path,
                                                      job.format, error, &shared);
            std::lock_guard lock(mutex);
            if (written) {
                paths[index] = path;
            } else if (!error.isEmpty()) {
                errors[index] = QString("%1 : %2").arg(path, error);
                shared.cancel = true;
            }
        }
        std::lock_guard lock(mutex);
        --running;
        finished.notify_all();
    };

    const int threads =
        static_cast<int>(std::clamp<std::size_t>(job.threads, 1, std::max<std::size_t>(count, 1)));
    std::vector<std::thread> workers;
    running = threads;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(work);
    bool user_cancel = false;
    {
        std::unique_lock lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(100));
            lock.unlock();
            if (progress && !user_cancel && !progress(std::min(1.0, shared.frames / total))) {
                user_cancel = true;
                shared.cancel = true;
            }
            lock.lock();
        }
    }
    for (std::thread& worker : workers)
        worker.join();

    for (const QString& path : paths)
        if (!path.isEmpty())
            result.written << path;
    for (const QString& error : errors)
        if (!error.isEmpty()) {
            result.error = error;
            break;
        }
    result.cancelled = user_cancel;
    if (progress && result.ok())
        progress(1.0);
    return result;
}
