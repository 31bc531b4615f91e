#include "app/project_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include "app/setup_values.h"
#include "app/user_interaction.h"
#include "documents/exchange/midi_import.h"
#include "documents/project/autosaver.h"
#include "documents/project/project_record.h"
#include "documents/project/recovery_file.h"
#include "documents/project/song_file.h"
#include "notation/time_signature.h"
#include "song/song_document.h"

namespace {
// File dialogs take their caption and filter untranslated, in the context
// "FileDialog" (see UserInteraction).
const char* const project_filter = QT_TRANSLATE_NOOP("FileDialog", "Solfa (*.solfa)");
const QString project_suffix = ".solfa";
// Every score the import reads first, then each kind alone.
const char* const score_filters[] = {
    QT_TRANSLATE_NOOP("FileDialog", "Partitions (*.musicxml *.xml *.mxl *.mid *.midi *.kar)"),
    QT_TRANSLATE_NOOP("FileDialog", "MusicXML (*.musicxml *.xml *.mxl)"),
    QT_TRANSLATE_NOOP("FileDialog", "MIDI (*.mid *.midi *.kar)")};
// A box of more lines than this would not fit on the screen.
constexpr int remarks_shown = 30;

// The song set-up gives: one empty measure under the header.
Song new_song(const SetupValues& values) {
    Song song = Song::blank(values.time_signature, 1);
    song.title = values.title;
    // The form's list and mask decide what a key and a tempo can read.
    song.key = ALL_KEYS_LIST.contains(values.key) ? values.key : ALL_KEYS_LIST.first();
    song.tempo = tempo_field_text(values.tempo);
    return song;
}

QString report_text(const std::vector<ImportRemark>& remarks) {
    QStringList lines;
    lines << QCoreApplication::translate(
        "ProjectFiles",
        "Importation terminée. %n endroits n'ont pas pu être écrits exactement :", nullptr,
        int(remarks.size()));
    lines << QString();
    for (std::size_t i = 0; i < remarks.size() && i < std::size_t(remarks_shown); ++i)
        lines << remark_text(remarks[i]);
    if (remarks.size() > std::size_t(remarks_shown))
        lines << QCoreApplication::translate("ProjectFiles", "… et %n autres.", nullptr,
                                             int(remarks.size()) - remarks_shown);
    return lines.join('\n');
}
} // namespace

ProjectFiles::ProjectFiles(SongDocument& document, UserInteraction& interaction,
                           const QString& recovery_folder, QObject* parent)
    : QObject(parent), document_(document), interaction_(interaction),
      recovery_folder_(recovery_folder) {}

ProjectFiles::~ProjectFiles() = default;

void ProjectFiles::create_new_song() {
    emit song_needed();
    // Unsaved changes get the save question instead of the confirmation, so
    // one command never asks twice.
    if (document_.is_modified()) {
        if (!maybe_save())
            return;
    } else if (!interaction_.question(tr("Fanamafisana"),
                                      tr("Hanokatra Hira vaovao ve ianao ka hiala amin'ity hira "
                                         "izay manoloana anao ity ?"))) {
        return;
    }
    const std::optional<SetupValues> values = interaction_.ask_song_setup();
    if (!values)
        return;
    apply_song_setup(*values);
}

void ProjectFiles::apply_song_setup(const SetupValues& values) {
    document_.reset(new_song(values), QString());
}

void ProjectFiles::save_project() {
    save_song();
}

bool ProjectFiles::save_song() {
    const Song& song = document_.song();
    if (song.title.trimmed().isEmpty()) {
        interaction_.warning(tr("ERREUR"),
                             tr("Mampidira Lohateny Azafady!\nVeuillez entrer un Titre"));
        return false;
    }
    QString target = document_.path();
    if (target.isEmpty())
        target =
            interaction_.get_save_file_name(QT_TRANSLATE_NOOP("FileDialog", "Enregistrer sous"),
                                            song.title + project_suffix, project_filter);
    if (target.isEmpty())
        return false;
    if (!target.endsWith(project_suffix))
        target += project_suffix;
    document_.set_path(target);
    if (SongFileProblem problem; !save_song_file(target, song, problem)) {
        // The file on disk is still the previous one; say so rather than let
        // the user believe the song is saved.
        interaction_.critical(
            tr("Erreur"),
            tr("Le fichier %1 n'a pas pu être enregistré :\n%2").arg(target, problem.reason));
        return false;
    }
    document_.mark_saved();
    interaction_.information(tr("Info."), tr("Enregistrement effectué"));
    return true;
}

void ProjectFiles::open_project() {
    if (!maybe_save())
        return;
    const QString path = interaction_.get_open_file_name(QT_TRANSLATE_NOOP("FileDialog", "Ouvrir"),
                                                         "", project_filter);
    if (path.isEmpty())
        return;
    open_project_file(path);
}

bool ProjectFiles::open_project_file(const QString& path) {
    SongFileProblem problem;
    const std::optional<ProjectRecord> record = read_song_record(path, problem);
    if (!record) {
        interaction_.critical(
            tr("Info."),
            tr("Le fichier %1 n'est pas un fichier valide pour cette application.").arg(path));
        return false;
    }
    open_record(*record, path, false);
    return true;
}

void ProjectFiles::open_record(const ProjectRecord& record, const QString& path, bool modified) {
    document_.reset(song_opened_over(record, document_.song()), path, modified);
}

void ProjectFiles::import_score() {
    if (!maybe_save())
        return;
    QStringList filters;
    for (const char* filter : score_filters)
        filters << filter;
    const QString path = interaction_.get_open_file_name(
        QT_TRANSLATE_NOOP("FileDialog", "Importer"), "", filters.join(";;"));
    if (path.isEmpty())
        return;
    SongImport imported;
    try {
        imported = import_score_file(path);
    } catch (const ImportError& error) {
        interaction_.critical(
            tr("Erreur"),
            tr("Le fichier %1 n'a pas pu être importé :\n%2").arg(path, error.reason()));
        return;
    }
    // The song is taken as opening a file would, but it has no file of its
    // own until it is saved.
    // A fresh history, and unsaved: closing asks before the song is lost.
    open_record(imported.record, QString(), true);
    if (!imported.remarks.empty())
        interaction_.information(tr("Info."), report_text(imported.remarks));
}

bool ProjectFiles::maybe_save() {
    emit song_needed();
    if (!document_.is_modified())
        return true;
    QString name = document_.song().title.trimmed();
    if (name.isEmpty() && !document_.path().isEmpty())
        name = QFileInfo(document_.path()).completeBaseName();
    if (name.isEmpty())
        name = tr("sans titre");
    switch (interaction_.ask_save_changes(
        "KANTILO", tr("Enregistrer les modifications de « %1 » ?").arg(name))) {
    case SaveChoice::save:
        return save_song();
    case SaveChoice::discard:
        return true;
    case SaveChoice::cancel:
        break;
    }
    return false;
}

void ProjectFiles::start_autosave() {
    if (recovery_folder_.isEmpty() || autosaver_)
        return;
    autosaver_ = new Autosaver(
        std::make_unique<RecoveryFile>(recovery_folder_),
        [this] { return make_recovery_record(document_.song(), document_.path()); }, this);
    // Only a song that differs from its file is kept; one back to it has
    // nothing to recover.
    connect(&document_, &SongDocument::changed, autosaver_, [this] {
        if (document_.is_modified())
            autosaver_->song_changed();
        else
            autosaver_->discard();
    });
    connect(&document_, &SongDocument::modified_changed, autosaver_, [this](bool modified) {
        if (!modified)
            autosaver_->discard();
    });
    connect(autosaver_, &Autosaver::write_failed, this, [this](const QString& reason) {
        emit notice(
            tr("Sauvegarde automatique impossible (%1) : pensez à enregistrer.").arg(reason));
    });
}

void ProjectFiles::restore_song(std::unique_ptr<RecoveryFile> file, const RecoveredSong& song) {
    if (autosaver_)
        autosaver_->adopt(std::move(file));
    // Modified until saved: the file on disk, if any, is older.
    open_record(song.record, song.real_path, true);
}

void ProjectFiles::discard_recovery() {
    if (autosaver_)
        autosaver_->discard();
}
