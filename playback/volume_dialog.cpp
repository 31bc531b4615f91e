#include "playback/volume_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
struct VoiceRow {
    // The voice's key in the volume map: data, never shown.
    const char* key;
    const char* label;
};
const VoiceRow voice_rows[] = {
    {"soprano", QT_TRANSLATE_NOOP("VolumeDialog", "Volume Soprano")},
    {"alto", QT_TRANSLATE_NOOP("VolumeDialog", "Volume Alto")},
    {"tenor", QT_TRANSLATE_NOOP("VolumeDialog", "Volume Tenor")},
    {"bass", QT_TRANSLATE_NOOP("VolumeDialog", "Volume Bass")},
};
} // namespace

VolumeDialog::VolumeDialog(const QMap<QString, int>& current, QWidget* parent) : QDialog(parent) {
    setModal(true);
    setMinimumWidth(400);
    auto* column = new QVBoxLayout(this);
    for (const VoiceRow& voice : voice_rows) {
        const QString key = voice.key;
        auto* row = new QHBoxLayout;
        auto* spin = new QSpinBox(this);
        spin->setRange(0, 127);
        spin->setValue(current.value(key, 100));
        auto* mute = new QCheckBox(this);
        auto* label = new QLabel(this);
        row->addWidget(label);
        row->addWidget(spin);
        row->addWidget(mute);
        column->addLayout(row);
        spinners.insert(key, spin);
        mute_boxes.insert(key, mute);
        labels_.insert(key, label);
        connect(mute, &QCheckBox::stateChanged, this, [this, mute, spin] { set_mute(mute, spin); });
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
    for (const VoiceRow& voice : voice_rows) {
        labels_.value(voice.key)->setText(tr(voice.label));
        mute_boxes.value(voice.key)->setText(tr("(muter)"));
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

QMap<QString, int> VolumeDialog::get_volumes() const {
    QMap<QString, int> volumes;
    for (auto it = spinners.begin(); it != spinners.end(); ++it)
        volumes.insert(it.key(), it.value()->value());
    return volumes;
}
