#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

class QCheckBox;
class QLabel;
class QSpinBox;

// The per-voice volume dialog: one spin box (0 to 127) and one mute box per
// voice. Built anew from the volume map at every opening.
class VolumeDialog : public QDialog {
    Q_OBJECT
public:
    explicit VolumeDialog(const QMap<QString, int>& current, QWidget* parent = nullptr);

    // Ticked: the spin box goes to 0 and is disabled. Unticked: back to 100,
    // whatever it held before, and enabled.
    void set_mute(QCheckBox* box, QSpinBox* spin);
    // Each voice's lower-case name to its spin box's value.
    QMap<QString, int> get_volumes() const;

    QMap<QString, QSpinBox*> spinners;
    QMap<QString, QCheckBox*> mute_boxes;

    // Every text of the dialog in the interface's language.
    void retranslate();

protected:
    void changeEvent(QEvent* e) override;

private:
    QMap<QString, QLabel*> labels_;
};
