/*
 * Owns the synthesizer and keeps track of the banks loaded into it. The constructor fills the bank
 * list, start creates the synthesizer and the piano dialog, and shut_down tears the synthesizer
 * down. load_bank and singing_bank reach it through synthesizer(), so before start and after
 * shut_down they load nothing. start must have run before show_piano, because it creates the
 * dialog.
 */
#include "app/page_sound.h"

#include <stdexcept>

#include <QComboBox>
#include <QDir>

#include "app/resources.h"
#include "app/user_interaction.h"
#include "playback/fluid_synthesizer.h"
#include "playback/piano_dialog.h"
#include "playback/singing_bank.h"
#include "playback/sound_banks.h"
#include "playback/synthesizer.h"

PageSound::PageSound(std::function<std::unique_ptr<Synthesizer>()> make_synthesizer,
                     UserInteraction& interaction, QWidget* page)
    : QObject(page), make_synthesizer_(std::move(make_synthesizer)), interaction_(interaction),
      page_(page), bank_list_(new QComboBox(page)) {
    for (const QString& path : load_all_sf2(resource_path("sf2")))
        bank_list_->addItem(timbre_name(path), path);
}

// Defined here, where Synthesizer is a complete type, as the unique_ptr needs for deleting it.
PageSound::~PageSound() = default;

QString PageSound::chosen_bank() const {
    return bank_list_->currentData().toString();
}

void PageSound::start() {
    // Checked before anything is created, so after this exception synthesizer() still gives null.
    if (bank_list_->count() == 0)
        throw std::runtime_error(tr("aucune banque de sons (*.sf2) dans le dossier « %1 ».")
                                     .arg(QDir::toNativeSeparators(resource_path("sf2")))
                                     .toStdString());
    synthesizer_ = make_synthesizer_ ? make_synthesizer_() : std::make_unique<FluidSynthesizer>();
    // A missing audio output does not end the start: the bank is still loaded and the piano still
    // built, and the user gets a notice.
    const bool audible = synthesizer_->start();
    synthesizer_->setting("synth.polyphony", 128);
    const QString first_bank = bank_list_->itemData(0).toString();
    const int sfid = loaded_banks_.load(*synthesizer_, first_bank);
    synthesizer_->program_select(0, sfid, 0, 0);

    QStringList notices;
    if (!audible)
        notices << tr("Aucune sortie audio : le son est coupé.");
    if (sfid < 0)
        notices << tr("Banque de sons « %1 » illisible.").arg(timbre_name(first_bank));
    // Both troubles go out as one text, since a second notice could replace the first in the
    // status bar.
    if (!notices.isEmpty())
        emit notice(notices.join(' '));

    piano_ = new PianoDialog(*synthesizer_, page_);
}

Synthesizer* PageSound::synthesizer() const {
    return synthesizer_ && !synthesizer_->is_deleted() ? synthesizer_.get() : nullptr;
}

void PageSound::shut_down() {
    // The Synthesizer object itself stays, because the piano dialog was given a reference to it.
    // synthesizer() tells the two states apart through is_deleted().
    if (synthesizer_)
        synthesizer_->delete_synth();
}

int PageSound::load_bank(const QString& path) {
    Synthesizer* synth = synthesizer();
    if (!synth)
        return -1;
    const int sfid = loaded_banks_.load(*synth, path);
    // The set limits the warning, not the attempt: loaded_banks_ is asked on every call that finds
    // a live synthesizer.
    if (sfid < 0 && !unreadable_banks_told_.contains(path)) {
        unreadable_banks_told_.insert(path);
        interaction_.warning(tr("Erreur"), tr("La banque de sons « %1 » n'est pas un fichier "
                                              "SoundFont lisible : les voix resteront muettes.")
                                               .arg(timbre_name(path)));
    }
    return sfid;
}

QString PageSound::singing_bank_path() {
    return resource_path(singing_bank_relative_path);
}

const SingingBank* PageSound::singing_bank(int& sfid) {
    // Set first, so a caller that gets null without a synthesizer also finds -1 here.
    sfid = -1;
    Synthesizer* synth = synthesizer();
    if (!synth)
        return nullptr;
    QString reason;
    const SingingBank* bank = singing_bank_.get(*synth, singing_bank_path(), sfid, reason);
    // The cache says through the reason whether there is something to tell; a null bank with an
    // empty reason passes quietly.
    if (!reason.isEmpty())
        emit notice(tr("Chanter les notes : %1. Les voix jouent à l'instrument.").arg(reason));
    return bank;
}

void PageSound::open_volume_settings() {
    // No answer keeps the volumes as they were.
    if (const auto volumes = interaction_.ask_volumes(volumes_))
        volumes_ = *volumes;
}

void PageSound::show_piano() {
    // Showing a dialog that is already open does not bring it forward, hence the raise and the
    // activation.
    piano_->show();
    piano_->raise();
    piano_->activateWindow();
}
