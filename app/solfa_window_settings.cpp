// What the page remembers between runs.
#include "app/solfa_window.h"

#include <QComboBox>

#include "app/kantilo_settings.h"

void SolfaWindow::restore_sound_bank() {
    const int remembered = Timbre_List->findText(KantiloSettings().sound_bank());
    if (remembered >= 0)
        Timbre_List->setCurrentIndex(remembered);
    connect(Timbre_List, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0)
            KantiloSettings().remember_sound_bank(Timbre_List->itemText(index));
    });
}
