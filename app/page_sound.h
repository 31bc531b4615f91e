#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QSet>
#include <QString>

#include "playback/bank_cache.h"
#include "playback/singing_bank_cache.h"
#include "song/voice.h"

class QComboBox;
class QWidget;
class PianoDialog;
class Synthesizer;
class UserInteraction;
struct SingingBank;

// The page's sound: the synthesizer, the sound banks and the "Timbre :" list
// that chooses one, the voices' volumes, the piano and the singing bank.
// Troubles that must not stop the user (no audio output, a bank that cannot
// be read) come out as notices.
class PageSound : public QObject {
    Q_OBJECT
public:
    // An empty `make_synthesizer` means the real FluidSynth one.
    PageSound(std::function<std::unique_ptr<Synthesizer>()> make_synthesizer,
              UserInteraction& interaction, QWidget* page);
    ~PageSound() override;

    // One item per bank of the resource root's sf2 folder, its path as data;
    // the page shows it as "Timbre :".
    QComboBox* bank_list() const { return bank_list_; }
    QString chosen_bank() const;

    // Creates and starts the synthesizer with the first bank on channel 0,
    // then builds the piano dialog. Throws when there is no bank at all.
    void start();
    // The synthesizer while it lives: null before start and once torn down.
    Synthesizer* synthesizer() const;
    // Tears the synthesizer down as the window closes; nothing sounds after.
    void shut_down();

    // The SoundFont id of the bank at `path`, loading it on first use; a bank
    // that cannot be loaded is told to the user once and gives -1.
    int load_bank(const QString& path);
    // The singing bank, loaded at its first use; null, with a notice the
    // first time, when it cannot be read.
    const SingingBank* singing_bank(int& sfid);
    // Where the singing bank is looked for.
    static QString singing_bank_path();

    const VoiceVolumes& volumes() const { return volumes_; }
    void set_volumes(const VoiceVolumes& volumes) { volumes_ = volumes; }
    void open_volume_settings();

    void show_piano();
    PianoDialog* piano() const { return piano_; }

signals:
    // Shown in the status bar, without a dialog: start-up must not block.
    void notice(const QString& text);

private:
    std::function<std::unique_ptr<Synthesizer>()> make_synthesizer_;
    UserInteraction& interaction_;
    QWidget* page_;
    QComboBox* bank_list_;
    std::unique_ptr<Synthesizer> synthesizer_;
    PianoDialog* piano_ = nullptr;
    // The SoundFont ids of the banks loaded so far, so a bank is read once.
    BankCache loaded_banks_;
    QSet<QString> unreadable_banks_told_;
    SingingBankCache singing_bank_;
    VoiceVolumes volumes_;
};
