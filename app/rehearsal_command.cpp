/*
 * Turns a song into rehearsal audio files while the window stays usable. run() does all the asking
 * and checking first, packs the answers into a RehearsalJob and starts job_ with it. The worker
 * fills the shared result_, which tell_result() reads once job_ reports that it has finished. A
 * run that gives up before the start emits no finished(), so whoever waits for that signal must
 * look at running() after calling run().
 */
#include "app/rehearsal_command.h"

#include <QDir>

#include "app/background_job.h"
#include "app/page_sound.h"
#include "app/song_problem_notice.h"
#include "app/user_interaction.h"
#include "playback/rehearsal_tracks.h"
#include "song/song.h"

namespace {
// The compressed formats first: they are what singers share.
QStringList writable_formats() {
    // Keeps the order of the names below and drops the formats that cannot be written: if only ogg
    // and wav can, the list is {"ogg", "wav"}.
    QStringList formats;
    for (const QString& name : {QString("mp3"), QString("ogg"), QString("flac"), QString("wav")})
        if (can_write_audio_format(*audio_format_from_name(name)))
            formats << name;
    return formats;
}
} // namespace

RehearsalCommand::RehearsalCommand(PageSound& sound, UserInteraction& interaction, QObject* parent)
    : QObject(parent), sound_(sound), interaction_(interaction), job_(new BackgroundJob(this)) {
    // progress_ is null until run() has shown the window and again after tell_result(), so a
    // percentage may arrive with no window to show it.
    connect(job_, &BackgroundJob::progressed, this, [this](int percent) {
        if (progress_)
            progress_->set_percent(percent);
    });
    connect(job_, &BackgroundJob::finished, this, &RehearsalCommand::tell_result);
}

// The job is stopped and waited for before the progress window goes.
RehearsalCommand::~RehearsalCommand() {
    // Left to QObject, the job would be deleted as a child only after the members, progress_ among
    // them, were gone.
    delete job_;
}

bool RehearsalCommand::running() const {
    return job_->running();
}

void RehearsalCommand::run(const Song& song, const PracticeOptions& practice) {
    // A second start would replace the result_ and progress_ that the running job still needs.
    if (running())
        return;
    SongReading reading = read_performance(song);
    if (const std::optional<SongProblem>& problem = reading.problem()) {
        tell_song_problem(interaction_, *problem,
                          [this](const CellPosition& cell) { emit refused(cell); });
        return;
    }
    const PerformancePlan& plan = reading.plan();
    const std::vector<RehearsalTrack> tracks = rehearsal_tracks(plan, {});
    // Checked before the dialogs, so that nobody picks a folder and a format for nothing.
    if (tracks.empty()) {
        interaction_.information(tr("Info."), tr("Le chant n'a aucune note à jouer."));
        return;
    }
    const QString folder = interaction_.get_existing_directory(
        QT_TRANSLATE_NOOP("FileDialog", "Pistes de répétition"),
        last_folder_.isEmpty() ? QDir::homePath() : last_folder_);
    if (folder.isEmpty())
        return;
    const std::optional<ItemAndCheck> choice = interaction_.get_item_and_check(
        tr("Pistes de répétition"), tr("Format des fichiers :"), writable_formats(), 0,
        tr("Chanter les notes"), practice.sing);
    if (!choice)
        return;
    // Kept only once both questions are answered. tell_result() names this folder, which cannot
    // change meanwhile because run() returns early while a job is running.
    last_folder_ = folder;

    RehearsalJob job;
    job.plan = plan;
    job.title = song.title;
    job.bank_path = sound_.chosen_bank();
    job.folder = folder;
    // The names offered came from writable_formats(), which has already resolved each of them, so
    // the optional holds a value.
    job.format = *audio_format_from_name(choice->item);
    job.tempo_percent = practice.tempo_percent;
    job.count_in = practice.count_in;
    job.volumes = sound_.volumes();
    job.tracks = tracks;
    // Each voice's track has that voice singing, the tutti all four; without
    // a readable singing bank the tracks are played as usual.
    int singing_bank = -1;
    if (choice->checked && sound_.singing_bank(singing_bank))
        job.singing_bank_path = PageSound::singing_bank_path();
    // Each run gets a new result, shared by this object and the worker's function; it must not be
    // read here before the job has finished.
    result_ = std::make_shared<RehearsalResult>();
    job_->start([job, result = result_](const BackgroundJob::Report& report) {
        *result = write_rehearsal_tracks(job, report);
    });
    progress_ = interaction_.show_progress(tr("Pistes de répétition"),
                                           tr("Écriture des pistes de répétition…"),
                                           [this] { job_->cancel(); });
}

void RehearsalCommand::tell_result() {
    // The progress window goes first, so that it does not stay up behind the message.
    progress_.reset();
    const RehearsalResult& result = *result_;
    // An error is told even if the job was also cancelled; a plain cancel is silent. In the
    // success text tr() fills %n with the number of files, then arg() puts the folder in %1.
    if (!result.error.isEmpty())
        interaction_.warning(
            tr("Erreur"),
            tr("Les pistes de répétition n'ont pas pu être écrites : %1").arg(result.error));
    else if (!result.cancelled)
        interaction_.information(tr("Info."), tr("%n pistes de répétition écrites dans « %1 ».",
                                                 nullptr, static_cast<int>(result.written.size()))
                                                  .arg(QDir::toNativeSeparators(last_folder_)));
    // Sent after success, failure and cancel alike, since the toolbar action is enabled again on
    // this signal.
    emit finished();
}
