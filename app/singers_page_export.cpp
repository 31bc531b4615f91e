/*
 * Makes a web page from a song and saves it without blocking the window. run() checks the song and
 * asks for the path, then starts job_, whose function makes the page and writes the file. Both
 * threads share one Outcome: the worker fills it, and tell_result() reads it only after the job
 * has finished. The order matters there: the progress window closes, the outcome is told, then
 * finished() is emitted.
 */
#include "app/singers_page_export.h"

#include <optional>

#include <QFileInfo>

#include "app/background_job.h"
#include "app/file_manager.h"
#include "app/song_problem_notice.h"
#include "app/user_interaction.h"
#include "documents/exchange/score_export.h"
#include "documents/share/singers_page.h"

// How far the job got: no page means that making it failed or was stopped, and a page with written
// still false means that no save succeeded.
struct SingersPageExport::Outcome {
    QString path;
    std::optional<SingersPage> page;
    QString page_error;  // why the page could not be made
    QString write_error; // why it could not be saved
    bool written = false;
};

// The file manager is held by pointer, unlike the interaction, so that set_file_manager() can
// replace it later.
SingersPageExport::SingersPageExport(UserInteraction& interaction, FileManager& file_manager,
                                     std::function<void(const CellPosition&)> point_at_refused_cell,
                                     QObject* parent)
    : QObject(parent), interaction_(interaction), file_manager_(&file_manager),
      point_at_refused_cell_(std::move(point_at_refused_cell)), job_(new BackgroundJob(this)) {
    connect(job_, &BackgroundJob::progressed, this, [this](int percent) {
        // The window does not exist before run() shows it, nor after tell_result() has closed it.
        if (progress_)
            progress_->set_percent(percent);
    });
    connect(job_, &BackgroundJob::finished, this, &SingersPageExport::tell_result);
}

// The job is stopped and waited for before the progress window goes.
SingersPageExport::~SingersPageExport() {
    delete job_;
}

bool SingersPageExport::running() const {
    return job_->running();
}

void SingersPageExport::run(const Song& song, const QString& bank_path,
                            const QString& singing_bank_path) {
    // A second start would replace the outcome_ and progress_ of the job still running.
    if (running())
        return;
    SongReading reading = read_performance(song);
    if (const std::optional<SongProblem>& problem = reading.problem()) {
        tell_song_problem(interaction_, *problem, point_at_refused_cell_);
        return;
    }
    // The title, trimmed, gives the suggested name: " Ave " becomes "Ave.html".
    QString path = interaction_.get_save_file_name(
        QT_TRANSLATE_NOOP("FileDialog", "Enregistrer sous"), song.title.trimmed() + ".html",
        QT_TRANSLATE_NOOP("FileDialog", "Page web (*.html *.htm)"));
    if (path.isEmpty())
        return;
    // Only a name with no suffix gets one: "chant" becomes "chant.html", while "chant.htm" and
    // "chant.v2" stay as they are.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".html";
    // A new Outcome for each run. In the capture list below, score_export() runs on the calling
    // thread, before the job starts, and takes the plan out of reading; the worker gets its own
    // copy of the song.
    outcome_ = std::make_shared<Outcome>();
    outcome_->path = path;
    // Annuler stops the making between its stages, and before the file is
    // written.
    job_->start([song, score = score_export(song, std::move(reading).plan()),
                 banks = SingersPageBanks{bank_path, singing_bank_path},
                 outcome = outcome_](const BackgroundJob::Report& report) {
        outcome->page = singers_page(song, score, banks, outcome->page_error, report);
        // report() answers false after a cancel, so the file is not touched and written stays
        // false.
        if (outcome->page && report(1))
            outcome->written =
                write_export_file(outcome->path, outcome->page->html, outcome->write_error);
    });
    progress_ = interaction_.show_progress(tr("Page pour les choristes"),
                                           tr("Préparation de la page pour les choristes…"),
                                           [this] { job_->cancel(); });
}

void SingersPageExport::tell_result() {
    // Closed first, so that it does not stay up behind the messages of tell().
    progress_.reset();
    tell(*outcome_);
    // Reached whichever way tell() returns, a silent cancel included; the toolbar action is
    // enabled again on this signal.
    emit finished();
}

void SingersPageExport::tell(const Outcome& outcome) {
    // Annuler once the file is written comes too late to matter.
    if (job_->cancelled() && !outcome.written)
        return;
    // Tested after the cancel, because a stopped job may have no page either and that is no error
    // to report.
    if (!outcome.page) {
        interaction_.warning(tr("Erreur"),
                             tr("La page n'a pas pu être préparée : %1.").arg(outcome.page_error));
        return;
    }
    if (!outcome.written) {
        // Both values go into one arg() call, so a path that itself contains "%2" is not taken for
        // a place to fill.
        interaction_.critical(tr("Erreur"), tr("Le fichier %1 n'a pas pu être enregistré :\n%2")
                                                .arg(outcome.path, outcome.write_error));
        return;
    }
    // Saved all the same: the singing is the only thing the page lacks.
    const QString saved =
        outcome.page->singing_problem.isEmpty()
            ? tr("Page enregistrée. Ouvrir le dossier ?")
            : tr("Page enregistrée.\nElle ne chante pas les notes : %1. Ouvrir le dossier ?")
                  .arg(outcome.page->singing_problem);
    if (interaction_.question(tr("Info."), saved))
        show_in_file_explorer(outcome.path, *file_manager_);
}
