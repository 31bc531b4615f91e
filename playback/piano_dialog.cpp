/*
 * Lays out one button for each note from first_key to last_key and turns pressing and releasing it
 * into a note-on and a note-off on piano_channel. Each button carries its own note number to
 * play_note and stop_note, which check the synthesizer on every call. Only the window title
 * depends on the language, so a language change resets nothing else.
 */
#include "playback/piano_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "playback/channel_plan.h"
#include "playback/synthesizer.h"

namespace {
constexpr int velocity = 100;
// Flats, except F#, as the keys are usually named on a keyboard.
const char* const key_names[12] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
constexpr bool black_keys[12] = {false, true,  false, true,  false, false,
                                 true,  false, true,  false, true,  false};
} // namespace

bool PianoDialog::is_black(int number) {
    // first_key is a C, so the remainder counts semitones above C. A number below first_key would
    // give a negative index.
    return black_keys[(number - first_key) % 12];
}

QString PianoDialog::label(int number) {
    const int steps = number - first_key;
    // For 82, steps is 34: 34 % 12 = 10 gives "Bb" and 3 + 34 / 12 gives 5, hence "Bb5".
    return QString("%1%2").arg(key_names[steps % 12]).arg(3 + steps / 12);
}

PianoDialog::PianoDialog(Synthesizer& synth, QWidget* parent) : QDialog(parent), synth_(synth) {
    auto* row = new QHBoxLayout(this);
    row->setSpacing(2);
    for (int number = first_key; number <= last_key; ++number) {
        auto* key = new QPushButton(label(number), this);
        if (is_black(number)) {
            key->setFixedSize(30, 80);
            key->setStyleSheet(
                "background-color: black; color: white; margin-top: 0px;font-size:6pt;");
        } else {
            key->setFixedSize(30, 120);
            key->setStyleSheet("background-color: white; border: 1px solid black;font-size:6pt;");
        }
        connect(key, &QPushButton::pressed, this, [this, number] { play_note(number); });
        connect(key, &QPushButton::released, this, [this, number] { stop_note(number); });
        // Top alignment keeps the upper edges level although black keys are 40 pixels shorter.
        row->addWidget(key, 0, Qt::AlignTop);
        keys.push_back(key);
    }
    retranslate();
}

void PianoDialog::retranslate() {
    setWindowTitle(tr("Piano"));
}

void PianoDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(e);
}

// The dialog may still be pressed while the main window closes; nothing may
// reach a deleted synthesizer.
void PianoDialog::play_note(int number) {
    if (!synth_.is_deleted())
        synth_.noteon(piano_channel, number, velocity);
}

void PianoDialog::stop_note(int number) {
    if (!synth_.is_deleted())
        synth_.noteoff(piano_channel, number);
}
