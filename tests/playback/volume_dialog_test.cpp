/*
 * Opens the volume dialog from a map of voice volumes and reads its spinners, mute boxes and
 * labels back. Three tests drive the widgets without showing the dialog, and get_volumes() tells
 * what the user would have chosen. The last one goes through QtUserInteraction, where
 * ask_volumes() blocks until a queued answer clicks a button.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "app/qt_user_interaction.h"
#include "playback/volume_dialog.h"
#include "support/modal_answer.h"

namespace {

const VoiceVolumes all_100 = {
    {Voice::soprano, 100}, {Voice::alto, 100}, {Voice::tenor, 100}, {Voice::bass, 100}};

TEST(VolumeDialog, FirstOpeningShowsFourVoicesAt100Unmuted) {
    VolumeDialog dialog(all_100);
    EXPECT_EQ(dialog.windowTitle(), "Volume pour chaque voix");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.minimumWidth(), 400);
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    // Comparing whole lists also fixes the order of the labels and fails on an extra one.
    EXPECT_EQ(labels,
              QStringList({"Volume Soprano", "Volume Alto", "Volume Tenor", "Volume Bass"}));
    for (Voice voice : all_voices) {
        QSpinBox* spin = dialog.spinners.value(voice);
        // A fatal check, since the next lines dereference the spinner.
        ASSERT_NE(spin, nullptr) << voice_traits(voice).key;
        EXPECT_EQ(spin->value(), 100);
        EXPECT_EQ(spin->minimum(), 0);
        EXPECT_EQ(spin->maximum(), 127);
        EXPECT_TRUE(spin->isEnabled());
        EXPECT_FALSE(dialog.mute_boxes.value(voice)->isChecked());
        EXPECT_EQ(dialog.mute_boxes.value(voice)->text(), "(muter)");
    }
    EXPECT_EQ(dialog.get_volumes(), all_100);
}

TEST(VolumeDialog, AVoiceAtZeroOpensMutedAndAMissingVoiceAt100) {
    // Bass is left out on purpose: get_volumes() must still hold four voices, with bass at 100.
    VolumeDialog dialog({{Voice::soprano, 90}, {Voice::alto, 0}, {Voice::tenor, 64}});
    EXPECT_TRUE(dialog.mute_boxes[Voice::alto]->isChecked());
    EXPECT_FALSE(dialog.spinners[Voice::alto]->isEnabled());
    EXPECT_EQ(dialog.spinners[Voice::alto]->value(), 0);
    EXPECT_EQ(dialog.get_volumes(),
              (VoiceVolumes{
                  {Voice::soprano, 90}, {Voice::alto, 0}, {Voice::tenor, 64}, {Voice::bass, 100}}));
}

// Muting drops the old value instead of storing it: bass goes 64, 0 when muted, then 100 when
// unmuted, not 64.
TEST(VolumeDialog, UnmutingRestores100WhateverTheVoiceHeldBefore) {
    VolumeDialog dialog(all_100);
    dialog.spinners[Voice::bass]->setValue(64);
    dialog.mute_boxes[Voice::bass]->setChecked(true);
    EXPECT_EQ(dialog.spinners[Voice::bass]->value(), 0);
    EXPECT_FALSE(dialog.spinners[Voice::bass]->isEnabled());
    EXPECT_EQ(dialog.get_volumes()[Voice::bass], 0);
    dialog.mute_boxes[Voice::bass]->setChecked(false);
    EXPECT_EQ(dialog.spinners[Voice::bass]->value(), 100);
    EXPECT_TRUE(dialog.spinners[Voice::bass]->isEnabled());
}

// The real dialog run by the Qt front: OK gives the values, Cancel nothing.
TEST(VolumeDialog, QtFrontReturnsTheValuesOnOkAndNothingOnCancel) {
    QWidget parent;
    QtUserInteraction ui(&parent);
    for (const bool ok : {true, false}) {
        // The answer has to be queued before ask_volumes(), which does not return until the dialog
        // closes.
        answer_next_modal<VolumeDialog>([ok](VolumeDialog& dialog) {
            // Tenor is changed in both rounds, so the Cancel round shows that an edit made in the
            // dialog is dropped.
            dialog.spinners[Voice::tenor]->setValue(12);
            auto* box = dialog.findChild<QDialogButtonBox*>();
            box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        const auto result = ui.ask_volumes(all_100);
        if (ok) {
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ((*result)[Voice::tenor], 12);
            EXPECT_EQ((*result)[Voice::soprano], 100);
        } else {
            EXPECT_FALSE(result.has_value());
        }
    }
}

} // namespace
