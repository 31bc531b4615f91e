#pragma once

#include <QToolBar>

#include "playback/practice_options.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// The "Répétition" toolbar: how the singers want to practise (loop, working
// tempo, count-in, the voice that stands out, the voices that sing) and the
// rehearsal tracks' command. What it shows is what the next Play uses.
class PracticeToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit PracticeToolbar(QWidget* parent = nullptr);

    const PracticeOptions& options() const { return options_; }
    // Shows `options` and keeps them.
    void apply(const PracticeOptions& options);

    QAction* loop_action() const { return loop_action_; }
    QSpinBox* tempo_box() const { return tempo_box_; }
    QCheckBox* count_in_box() const { return count_in_box_; }
    QComboBox* focus_list() const { return focus_list_; }
    // "Chanter les notes": the focused voice, or all four, sings its syllables.
    QCheckBox* sing_box() const { return sing_box_; }
    QAction* rehearsal_action() const { return rehearsal_action_; }

    // Every text of the toolbar in the interface's language; the options
    // shown stay as they are.
    void retranslate();

signals:
    // The user changed an option; not sent by apply.
    void options_changed(const PracticeOptions& options);

protected:
    void changeEvent(QEvent* e) override;

private:
    void change(void (*set)(PracticeOptions&, int), int value);

    PracticeOptions options_;
    // While positive, the widgets are being set from apply.
    int applying_ = 0;
    QAction* loop_action_;
    QLabel* tempo_label_;
    QSpinBox* tempo_box_;
    QCheckBox* count_in_box_;
    QLabel* focus_label_;
    QComboBox* focus_list_;
    QCheckBox* sing_box_;
    QAction* rehearsal_action_;
};
