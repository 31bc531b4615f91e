#pragma once

class QComboBox;
class PracticeToolbar;

// What the page shows as the user left it in an earlier run: the sound bank
// chosen and the practice toolbar; every later choice is remembered.
class RememberedChoices {
public:
    // Selects the bank chosen in an earlier run, if it is still there.
    static void restore_sound_bank(QComboBox& bank_list);
    static void restore_practice_options(PracticeToolbar& toolbar);
};
