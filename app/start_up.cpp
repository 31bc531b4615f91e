/*
 * Settles which song the first page holds and builds that page at most once. offer_left_songs()
 * goes through the recovery files and hands back at most one, which start_up() gives to the page.
 * Each branch must call build_page() before it uses window.page(). The services are moved into
 * that call, so whatever is needed from them is read beforehand.
 */
#include "app/start_up.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/project_files.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "app/user_interaction.h"
#include "documents/project/record_file.h"
#include "documents/project/recovery_file.h"

namespace {
// What the setup dialog gives when accepted untouched: the page that a
// song is opened or restored into starts from it.
const SetupValues untouched_setup = {"", "2/4", "80", "C"};

QString offer_text(const RecoveredSong& song) {
    QString title = song.record.title;
    // The record's title comes first, then the file's name without its last extension
    // (/a/psaume.solfa gives "psaume"), then a general text for a song with neither.
    if (title.isEmpty())
        title = song.real_path.isEmpty()
                    ? QCoreApplication::translate("StartUp", "Chant sans titre")
                    : QFileInfo(song.real_path).completeBaseName();
    return QCoreApplication::translate(
               "StartUp",
               "KANTILO s'est arrêté avant que « %1 » soit enregistré. Restaurer ce chant ?")
        .arg(title);
}

// Keeps the recovery file with the song read from it, since restore_song() takes both and becomes
// the file's owner.
struct Restored {
    std::unique_ptr<RecoveryFile> file;
    RecoveredSong song;
};

// Offers the files a crash left until one is restored; a damaged one is
// reported and removed, a refused one removed.
std::optional<Restored> offer_left_songs(UserInteraction& ui, const QString& folder) {
    for (std::unique_ptr<RecoveryFile>& left : RecoveryFile::left_behind(folder)) {
        RecoveredSong song;
        QString damage;
        // Both kinds of read error end as text in `damage`; an empty text afterwards means the
        // song was read.
        try {
            song = left->read();
        } catch (const RecordFileError& error) {
            damage = error.reason();
        } catch (const ProjectRecordError& error) {
            damage = QString::fromUtf8(error.what());
        }
        if (!damage.isEmpty()) {
            ui.warning(QCoreApplication::translate("StartUp", "Erreur"),
                       QCoreApplication::translate(
                           "StartUp",
                           "Le fichier de récupération %1 est endommagé ; il a été supprimé.\n%2")
                           .arg(left->path(), damage));
            left->remove();
            continue;
        }
        // Returning here ends the loop before the remaining files are offered or removed. The
        // element may be moved out of the list because the list is not used again.
        if (ui.offer_recovery(offer_text(song)))
            return Restored{std::move(left), std::move(song)};
        left->remove();
    }
    return std::nullopt;
}
} // namespace

bool start_up(SolfaMainWindow& window, UserInteraction& ui, const QString& file,
              PageServices services) {
    // An empty folder name turns recovery off.
    if (!services.recovery_folder.isEmpty()) {
        if (std::optional<Restored> restored = offer_left_songs(ui, services.recovery_folder)) {
            window.build_page(untouched_setup, std::move(services));
            window.page()->files().restore_song(std::move(restored->file), restored->song);
            return true;
        }
    }
    if (!file.isEmpty()) {
        window.build_page(untouched_setup, std::move(services));
        // Opening needs a page to open into. If it fails, that page stays and receives the setup
        // values through apply_song_setup() instead of being built a second time.
        if (window.page()->files().open_project_file(file))
            return true;
        const std::optional<SetupValues> values = ui.ask_song_setup();
        if (!values)
            return false;
        window.page()->files().apply_song_setup(*values);
        return true;
    }
    const std::optional<SetupValues> values = ui.ask_song_setup();
    // No page has been built at this point, unlike after a file that failed to open.
    if (!values)
        return false;
    window.build_page(*values, std::move(services));
    return true;
}
