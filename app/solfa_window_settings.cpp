// What the page remembers between runs.
#include "app/solfa_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "app/kantilo_settings.h"

// Puts back the sound bank and the practice options of an earlier run, then stores each later
// change. The values are set before the connections here are made, so restoring them writes
// nothing back. The bank list must be filled beforehand.
void SolfaWindow::restore_sound_bank() {
    const int remembered = Timbre_List->findText(KantiloSettings().sound_bank());
    if (remembered >= 0)
        Timbre_List->setCurrentIndex(remembered);
    connect(Timbre_List, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0)
            KantiloSettings().remember_sound_bank(Timbre_List->itemText(index));
    });
}

void SolfaWindow::restore_practice_options() {
    apply_practice_options(KantiloSettings().practice_options());
    // Qt calls slots in the order they were connected, so the toolbar's own handlers have updated
    // practice_options before this stores it.
    const auto remember = [this] { KantiloSettings().remember_practice_options(practice_options); };
    connect(loop_action, &QAction::toggled, this, remember);
    connect(practice_tempo, qOverload<int>(&QSpinBox::valueChanged), this, remember);
    connect(count_in_box, &QCheckBox::toggled, this, remember);
    connect(focus_voice_list, qOverload<int>(&QComboBox::currentIndexChanged), this, remember);
    connect(sing_box, &QCheckBox::toggled, this, remember);
}
