// The page's project file commands.
#include "app/solfa_window.h"

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "notation/time_signature.h"
#include "song/song_document.h"

namespace {
// Saves the song on the page to a project file and opens another in its place. open_project offers
// to save, asks for a path and leaves the reading to open_project_file, which hands the record to
// open_record. That last step also serves the MusicXML import and the recovery, which pass true
// for modified.
const QString project_filter = "Solfa (*.solfa)";
const QString project_suffix = ".solfa";
} // namespace

void SolfaWindow::save_project() {
    save_song();
}

bool SolfaWindow::save_song() {
    const Song& song = document_->song();
    // The title is also the file name proposed below: "Ave" gives "Ave.solfa". Blanks alone do not
    // count as a title.
    if (song.title.trimmed().isEmpty()) {
        interaction_->warning("ERREUR", "Mampidira Lohateny Azafady!\nVeuillez entrer un Titre");
        return false;
    }
    // A song that already has a path is saved there without a dialog.
    QString target = document_->path();
    if (target.isEmpty())
        target = interaction_->get_save_file_name("Enregistrer sous", song.title + project_suffix,
                                                  project_filter);
    if (target.isEmpty())
        return false;
    // "chant" becomes "chant.solfa"; a name already ending so is kept.
    if (!target.endsWith(project_suffix))
        target += project_suffix;
    document_->set_path(target);
    try {
        save_record_file(target, make_project_record(song));
    } catch (const RecordFileError& error) {
        // The file on disk is still the previous one; say so rather than let
        // the user believe the song is saved.
        interaction_->critical("Erreur", "Le fichier " + target +
                                             " n'a pas pu être enregistré :\n" + error.reason());
        return false;
    }
    // Reached only when the write did not throw, so a failed save never marks the song as saved.
    document_->mark_saved();
    interaction_->information("Info.", "Enregistrement effectué");
    return true;
}

void SolfaWindow::open_project() {
    if (!maybe_save())
        return;
    const QString path = interaction_->get_open_file_name("Ouvrir", "", project_filter);
    if (path.isEmpty())
        return;
    open_project_file(path);
}

bool SolfaWindow::open_project_file(const QString& path) {
    ProjectRecord record;
    try {
        // Read into a local record first: if loading or parsing throws, the song on the page is
        // untouched.
        record = read_project_record(load_record_file(path));
    } catch (const std::exception&) {
        interaction_->critical("Info.", "Le fichier " + path +
                                            " n'est pas un fichier valide pour cette application.");
        return false;
    }
    open_record(record, path, false);
    return true;
}

void SolfaWindow::open_record(const ProjectRecord& record, const QString& path, bool modified) {
    Song song = opened_song(record);
    // Fields the record leaves empty, or a key the list lacks, leave the
    // page's own in place, as the form always did.
    const Song& shown = document_->song();
    if (record.title.isEmpty())
        song.title = shown.title;
    // Tested for presence, unlike the title, which is tested for emptiness.
    if (!record.author)
        song.author = shown.author;
    if (!ALL_KEYS_LIST.contains(record.key))
        song.key = shown.key;
    // Must come last: shown refers to the document's song, which this replaces.
    document_->reset(std::move(song), path, modified);
}
