/*
 * Builds the modal dialog that edits one volume per voice and reads the outcome back from its spin
 * boxes. The constructor makes a row per voice and files the widgets by voice in three maps, which
 * the other methods look up. Ticking or unticking a mute box runs set_mute on the spin box of its
 * row, and a language change runs retranslate. The map passed in stays as it was, so a caller has
 * to fetch the new values with get_volumes.
 */
#include "playback/volume_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Whole texts, not "Volume" and a name: a language may put the two otherwise.
const char* const volume_labels[] = {
    QT_TRANSLATE_NOOP("VolumeDialog", "Volume Soprano"),
    QT_TRANSLATE_NOOP("VolumeDialog", "Volume Alto"),
    QT_TRANSLATE_NOOP("VolumeDialog", "Volume Tenor"),
    QT_TRANSLATE_NOOP("VolumeDialog", "Volume Bass"),
};
// retranslate picks a label by voice_index, so the table needs one entry per voice, in that order.
static_assert(std::size(volume_labels) == all_voices.size());
} // namespace

VolumeDialog::VolumeDialog(const VoiceVolumes& current, QWidget* parent) : QDialog(parent) {
    setModal(true);
    setMinimumWidth(400);
    auto* column = new QVBoxLayout(this);
    for (Voice voice : all_voices) {
        auto* row = new QHBoxLayout;
        auto* spin = new QSpinBox(this);
        spin->setRange(0, 127);
        spin->setValue(current[voice]);
        auto* mute = new QCheckBox(this);
        auto* label = new QLabel(this);
        row->addWidget(label);
        row->addWidget(spin);
        row->addWidget(mute);
        column->addLayout(row);
        spinners.insert(voice, spin);
        mute_boxes.insert(voice, mute);
        labels_.insert(voice, label);
        connect(mute, &QCheckBox::stateChanged, this, [this, mute, spin] { set_mute(mute, spin); });
        // Has to follow the connect: ticking the box then runs set_mute, which disables the spin
        // box, so a voice that comes in at 0 opens as muted.
        if (spin->value() == 0)
            mute->setChecked(true);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    retranslate();
}

void VolumeDialog::retranslate() {
    setWindowTitle(tr("Volume pour chaque voix"));
    for (Voice voice : all_voices) {
        // The table's texts are only marked for translation; tr looks them up anew at each call,
        // in the language then installed.
        labels_.value(voice)->setText(tr(volume_labels[voice_index(voice)]));
        mute_boxes.value(voice)->setText(tr("(muter)"));
    }
}

void VolumeDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(e);
}

void VolumeDialog::set_mute(QCheckBox* box, QSpinBox* spin) {
    if (box->isChecked()) {
        spin->setValue(0);
        spin->setEnabled(false);
    } else {
        spin->setValue(100);
        spin->setEnabled(true);
    }
}

VoiceVolumes VolumeDialog::get_volumes() const {
    VoiceVolumes volumes;
    for (Voice voice : all_voices)
        volumes[voice] = spinners.value(voice)->value();
    return volumes;
}
