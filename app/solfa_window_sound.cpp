// The page's synthesizer, volume and piano commands.
#include "app/solfa_window.h"

#include <stdexcept>

#include <QComboBox>
#include <QDir>
#include <QStatusBar>

#include "app/resources.h"
#include "app/solfa_main_window.h"
#include "playback/fluid_synthesizer.h"
#include "playback/piano_dialog.h"
#include "playback/singing_bank.h"
#include "playback/sound_banks.h"
#include "playback/synthesizer.h"

// Lists the sound banks, starts the synthesizer and loads banks into it. The list must be filled
// before init_fs, which throws when it is empty, and init_fs makes the synthesizer that the piano
// and the loading of banks rely on. Start-up problems go to the status bar, while load_bank warns
// in a dialog.
void SolfaWindow::fill_timbre_list() {
    for (const QString& path : load_all_sf2(resource_path("sf2")))
        Timbre_List->addItem(timbre_name(path), path);
}

void SolfaWindow::init_fs() {
    if (Timbre_List->count() == 0)
        throw std::runtime_error(QString("aucune banque de sons (*.sf2) dans le dossier « %1 ».")
                                     .arg(QDir::toNativeSeparators(resource_path("sf2")))
                                     .toStdString());
    fs = services_.make_synthesizer ? services_.make_synthesizer()
                                    : std::make_unique<FluidSynthesizer>();
    // Having no audio output does not stop the start-up: the bank is still loaded and the user
    // gets a notice.
    const bool audible = fs->start();
    fs->setting("synth.polyphony", 128);
    const QString first_bank = Timbre_List->itemData(0).toString();
    const int sfid = loaded_banks.load(*fs, first_bank);
    fs->program_select(0, sfid, 0, 0);

    // Gathered into one text, because a second showMessage would replace the first.
    QStringList notices;
    if (!audible)
        notices << "Aucune sortie audio : le son est coupé.";
    if (sfid < 0)
        notices << QString("Banque de sons « %1 » illisible.").arg(timbre_name(first_bank));
    if (!notices.isEmpty())
        show_notice(notices.join(' '));

    piano_dlg = new PianoDialog(*fs, this);
}

int SolfaWindow::load_bank(const QString& path) {
    const int sfid = loaded_banks.load(*fs, path);
    // Warns once for each path, and not when the synthesizer itself is gone. The negative id is
    // returned every time, warning or not.
    if (sfid < 0 && !fs->is_deleted() && !unreadable_banks_told_.contains(path)) {
        unreadable_banks_told_.insert(path);
        interaction->warning("Erreur",
                             QString("La banque de sons « %1 » n'est pas un fichier SoundFont "
                                     "lisible : les voix resteront muettes.")
                                 .arg(timbre_name(path)));
    }
    return sfid;
}

const SingingBank* SolfaWindow::singing_bank(int& sfid) {
    // Set first, so the caller has a defined id even on the early return.
    sfid = -1;
    if (!fs || fs->is_deleted())
        return nullptr;
    QString reason;
    const SingingBank* bank =
        singing_bank_.get(*fs, resource_path(singing_bank_relative_path), sfid, reason);
    // The reason is only shown; the caller still gets whatever bank the call returned.
    if (!reason.isEmpty())
        show_notice(QString("Chanter les notes : %1. Les voix jouent à l'instrument.").arg(reason));
    return bank;
}

void SolfaWindow::show_notice(const QString& text) {
    // Without a timeout the text stays until another message replaces it or it is cleared.
    MainWindow_Parent->statusBar()->showMessage(text);
}

void SolfaWindow::open_volume_settings() {
    // An empty result keeps the volumes as they were.
    if (const auto volumes = interaction->ask_volumes(volumes_satb))
        volumes_satb = *volumes;
}

void SolfaWindow::show_piano() {
    // show alone would leave an already open dialog behind other windows; the next two calls bring
    // it forward and ask for the focus.
    piano_dlg->show();
    piano_dlg->raise();
    piano_dlg->activateWindow();
}
