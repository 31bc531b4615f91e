/*
 * Carries each export command from a song to its file, talking to the user through one
 * UserInteraction. The PDF export asks its questions first and has the PDF code write to the
 * chosen path. MusicXML and MIDI share one routine that reads the song, builds all the bytes in
 * memory and only then asks for a path and writes; they differ just in their ExportFormat. The
 * singers' page and the song book are left to child objects, and refused cells come back through
 * the refused signal.
 */
#include "app/export_commands.h"

#include <functional>

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "app/process_file_manager.h"
#include "app/singers_page_export.h"
#include "app/song_book_command.h"
#include "app/song_problem_notice.h"
#include "app/user_interaction.h"
#include "documents/exchange/midi_export.h"
#include "documents/exchange/musicxml_export.h"
#include "documents/exchange/score_export.h"
#include "documents/pdf/pdf_export.h"
#include "song/song.h"

namespace {

using Exporter = std::optional<QByteArray> (*)(const Song&, const ScoreExport&, QString&);

struct ExportFormat {
    // Holds its dot: it is appended as is to the proposed name and to a chosen path that has no
    // suffix.
    QString suffix;
    // Untranslated, of the "FileDialog" context: the dialog shows it translated.
    const char* filter;
    // Gives nothing on failure, with the reason in the QString that export_score then shows.
    Exporter make;
};

} // namespace

// file_manager_ is declared before singers_page_ and so built first, which the dereference here
// needs. The page is the QObject parent and deletes this object with itself; the interaction is
// only referenced and must outlive it.
ExportCommands::ExportCommands(UserInteraction& interaction, QWidget* page)
    : QObject(page), interaction_(interaction),
      file_manager_(std::make_unique<ProcessFileManager>()),
      singers_page_(new SingersPageExport(
          interaction, *file_manager_, [this](const CellPosition& cell) { emit refused(cell); },
          this)),
      song_book_(new SongBookCommand(interaction, page)) {}

// The singers' page's job may still run: it is stopped while the file
// manager it was handed still exists.
ExportCommands::~ExportCommands() {
    // Left to QObject's destructor, this child would go only after the members, file_manager_
    // included. Deleting it here also takes it off the list of children, so it is not deleted
    // twice.
    delete singers_page_;
}

QAction* ExportCommands::song_book_action() const {
    return song_book_->action();
}

// The assignment destroys the former file manager, so the singers' page must be given the new one
// before it uses it again.
void ExportCommands::set_file_manager(std::unique_ptr<FileManager> file_manager) {
    file_manager_ = std::move(file_manager);
    singers_page_->set_file_manager(*file_manager_);
}

int ExportCommands::count_lyric_lines(const Song& song) {
    // The leading :: reaches the free function; without it the method would call itself without
    // end.
    return ::count_lyric_lines(song);
}

void ExportCommands::export_pdf(const Song& song) {
    const bool anacrusis =
        interaction_.question(tr("Première mesure"), tr("Anacrouse ve ny Mesure voalohany?"));
    const QString path =
        interaction_.get_save_file_name(QT_TRANSLATE_NOOP("FileDialog", "Enregistrer sous"), "",
                                        QT_TRANSLATE_NOOP("FileDialog", "PDF (*.pdf)"));
    // No path chosen ends the export without a message and before anything is written.
    if (path.isEmpty())
        return;

    PdfSongLook look;
    look.anacrusis = anacrusis;
    if (!export_song_pdf(song, look, path)) {
        interaction_.critical(tr("Erreur"), tr("Veuillez choisir un autre nom car un fichier "
                                               "ayant le même nom est encore ouvert."));
        return;
    }
    interaction_.information(tr("Info."), tr("Exportation effectuée avec succès."));
    show_in_file_explorer(path, *file_manager_);
}

namespace {

void export_score(UserInteraction& interaction, const Song& song, const ExportFormat& format,
                  const std::function<void(const CellPosition&)>& refused_at) {
    SongReading reading = read_performance(song);
    // Tested before the plan is taken: plan() is called on the moved reading, which must not be
    // used afterwards.
    if (const std::optional<SongProblem>& problem = reading.problem()) {
        tell_song_problem(interaction, *problem, refused_at);
        return;
    }
    QString error;
    const std::optional<QByteArray> bytes =
        format.make(song, score_export(song, std::move(reading).plan()), error);
    // The bytes are made before the dialog opens, so a song that cannot be converted never costs
    // the user a choice of name.
    if (!bytes) {
        interaction.warning(
            QCoreApplication::translate("ExportCommands", "Erreur"),
            QCoreApplication::translate("ExportCommands", "Exportation impossible : %1.")
                .arg(error));
        return;
    }
    QString path =
        interaction.get_save_file_name(QT_TRANSLATE_NOOP("FileDialog", "Enregistrer sous"),
                                       song.title.trimmed() + format.suffix, format.filter);
    if (path.isEmpty())
        return;
    // Only a path without a suffix is completed: for MIDI, "chant" becomes "chant.mid" while
    // "chant.midi" stays.
    if (QFileInfo(path).suffix().isEmpty())
        path += format.suffix;
    if (!write_export_file(path, *bytes, error)) {
        interaction.critical(QCoreApplication::translate("ExportCommands", "Erreur"),
                             QCoreApplication::translate(
                                 "ExportCommands", "Le fichier %1 n'a pas pu être enregistré :\n%2")
                                 .arg(path, error));
        return;
    }
    interaction.information(
        QCoreApplication::translate("ExportCommands", "Info."),
        QCoreApplication::translate("ExportCommands", "Exportation effectuée avec succès."));
}

} // namespace

void ExportCommands::export_musicxml(const Song& song) {
    // export_score is a free function with no signal of its own, so a refused cell returns through
    // this lambda.
    export_score(interaction_, song,
                 {".musicxml", QT_TRANSLATE_NOOP("FileDialog", "MusicXML (*.musicxml *.xml)"),
                  song_musicxml},
                 [this](const CellPosition& cell) { emit refused(cell); });
}

void ExportCommands::export_midi(const Song& song) {
    export_score(interaction_, song,
                 {".mid", QT_TRANSLATE_NOOP("FileDialog", "MIDI (*.mid *.midi)"), song_midi},
                 [this](const CellPosition& cell) { emit refused(cell); });
}

void ExportCommands::export_singers_page(const Song& song, const QString& bank_path,
                                         const QString& singing_bank_path) {
    singers_page_->run(song, bank_path, singing_bank_path);
}
