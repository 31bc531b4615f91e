#include "app/singers_page_export.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

#include "app/file_manager.h"
#include "app/song_problem_notice.h"
#include "app/user_interaction.h"
#include "documents/exchange/score_export.h"
#include "documents/share/singers_page.h"

namespace {
// The recordings take a moment to make: the pointer says so meanwhile.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
} // namespace

SingersPageExport::SingersPageExport(UserInteraction& interaction, FileManager& file_manager,
                                     std::function<void(const CellPosition&)> point_at_refused_cell)
    : interaction_(interaction), file_manager_(file_manager),
      point_at_refused_cell_(std::move(point_at_refused_cell)) {}

void SingersPageExport::run(const Song& song, const QString& bank_path,
                            const QString& singing_bank_path) {
    SongReading reading = read_performance(song);
    if (const std::optional<SongProblem>& problem = reading.problem()) {
        tell_song_problem(interaction_, *problem, point_at_refused_cell_);
        return;
    }
    QString path = interaction_.get_save_file_name(
        QT_TRANSLATE_NOOP("FileDialog", "Enregistrer sous"), song.title.trimmed() + ".html",
        QT_TRANSLATE_NOOP("FileDialog", "Page web (*.html *.htm)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += ".html";
    QString error;
    std::optional<SingersPage> page;
    {
        const BusyCursor busy;
        page = singers_page(song, score_export(song, std::move(reading).plan()),
                            {bank_path, singing_bank_path}, error);
    }
    if (!page) {
        interaction_.warning(tr("Erreur"), tr("La page n'a pas pu être préparée : %1.").arg(error));
        return;
    }
    if (!write_export_file(path, page->html, error)) {
        interaction_.critical(
            tr("Erreur"), tr("Le fichier %1 n'a pas pu être enregistré :\n%2").arg(path, error));
        return;
    }
    // Saved all the same: the singing is the only thing the page lacks.
    const QString saved =
        page->singing_problem.isEmpty()
            ? tr("Page enregistrée. Ouvrir le dossier ?")
            : tr("Page enregistrée.\nElle ne chante pas les notes : %1. Ouvrir le dossier ?")
                  .arg(page->singing_problem);
    if (interaction_.question(tr("Info."), saved))
        show_in_file_explorer(path, file_manager_);
}
