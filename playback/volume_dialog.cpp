#include "playback/volume_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

VolumeDialog::VolumeDialog(const QMap<QString, int>& current, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Volume pour chaque voix");
    setModal(true);
    setMinimumWidth(400);
    auto* column = new QVBoxLayout(this);
    for (const QString voice : {"Soprano", "Alto", "Tenor", "Bass"}) {
        const QString key = voice.toLower();
        auto* row = new QHBoxLayout;
        auto* spin = new QSpinBox(this);
        spin->setRange(0, 127);
        spin->setValue(current.value(key, 100));
        auto* mute = new QCheckBox("(muter)", this);
        row->addWidget(new QLabel("Volume " + voice, this));
        row->addWidget(spin);
        row->addWidget(mute);
        column->addLayout(row);
        spinners.insert(key, spin);
        mute_boxes.insert(key, mute);
        connect(mute, &QCheckBox::stateChanged, this, [this, mute, spin] { set_mute(mute, spin); });
        if (spin->value() == 0)
            mute->setChecked(true);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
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
