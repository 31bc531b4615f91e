/*
 * Puts saved settings back into the widgets, then connects the widgets so that later changes are
 * saved. Restoring comes before connecting, so that putting an old value back does not save it
 * again.
 */
#include "app/remembered_choices.h"

#include <QComboBox>

#include "app/kantilo_settings.h"
#include "app/practice_toolbar.h"

void RememberedChoices::restore_sound_bank(QComboBox& bank_list) {
    // findText() gives -1 for a bank no longer listed; the current selection then stays.
    const int remembered = bank_list.findText(KantiloSettings().sound_bank());
    if (remembered >= 0)
        bank_list.setCurrentIndex(remembered);
    QObject::connect(&bank_list, qOverload<int>(&QComboBox::currentIndexChanged), &bank_list,
                     [list = &bank_list](int index) {
                         // An emptied list reports -1, which must not replace the remembered name.
                         if (index >= 0)
                             KantiloSettings().remember_sound_bank(list->itemText(index));
                     });
}

void RememberedChoices::restore_practice_options(PracticeToolbar& toolbar) {
    toolbar.apply(KantiloSettings().practice_options());
    QObject::connect(&toolbar, &PracticeToolbar::options_changed, &toolbar,
                     [](const PracticeOptions& options) {
                         KantiloSettings().remember_practice_options(options);
                     });
}
