#pragma once

#include <QDialog>
#include <QMap>

#include "song/voice.h"

class QCheckBox;
class QLabel;
class QSpinBox;

// The per-voice volume dialog: one spin box (0 to 127) and one mute box per
// voice. Built anew from the volume map at every opening.
class VolumeDialog : public QDialog {
    Q_OBJECT
public:
    explicit VolumeDialog(const VoiceVolumes& current, QWidget* parent = nullptr);

    // Ticked: the spin box goes to 0 and is disabled. Unticked: back to 100,
    // whatever it held before, and enabled.
    void set_mute(QCheckBox* box, QSpinBox* spin);
    // Each voice's spin box's value.
    VoiceVolumes get_volumes() const;

    QMap<Voice, QSpinBox*> spinners;
    QMap<Voice, QCheckBox*> mute_boxes;

    // Every text of the dialog in the interface's language.
    void retranslate();

protected:
    void changeEvent(QEvent* e) override;

private:
    QMap<Voice, QLabel*> labels_;
};
