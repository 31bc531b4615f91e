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

const QMap<QString, int> all_100 = {{"soprano", 100}, {"alto", 100}, {"tenor", 100}, {"bass", 100}};

TEST(VolumeDialog, FirstOpeningShowsFourVoicesAt100Unmuted) {
    VolumeDialog dialog(all_100);
    EXPECT_EQ(dialog.windowTitle(), "Volume pour chaque voix");
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.minimumWidth(), 400);
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels,
              QStringList({"Volume Soprano", "Volume Alto", "Volume Tenor", "Volume Bass"}));
    for (const QString voice : {"soprano", "alto", "tenor", "bass"}) {
        QSpinBox* spin = dialog.spinners.value(voice);
        ASSERT_NE(spin, nullptr) << voice.toStdString();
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
    VolumeDialog dialog({{"soprano", 90}, {"alto", 0}, {"tenor", 64}});
    EXPECT_TRUE(dialog.mute_boxes["alto"]->isChecked());
    EXPECT_FALSE(dialog.spinners["alto"]->isEnabled());
    EXPECT_EQ(dialog.spinners["alto"]->value(), 0);
    EXPECT_EQ(dialog.get_volumes(),
              (QMap<QString, int>{{"soprano", 90}, {"alto", 0}, {"tenor", 64}, {"bass", 100}}));
}

TEST(VolumeDialog, UnmutingRestores100WhateverTheVoiceHeldBefore) {
    VolumeDialog dialog(all_100);
    dialog.spinners["bass"]->setValue(64);
    dialog.mute_boxes["bass"]->setChecked(true);
    EXPECT_EQ(dialog.spinners["bass"]->value(), 0);
    EXPECT_FALSE(dialog.spinners["bass"]->isEnabled());
    EXPECT_EQ(dialog.get_volumes()["bass"], 0);
    dialog.mute_boxes["bass"]->setChecked(false);
    EXPECT_EQ(dialog.spinners["bass"]->value(), 100);
    EXPECT_TRUE(dialog.spinners["bass"]->isEnabled());
}

// The real dialog run by the Qt front: OK gives the values, Cancel nothing.
TEST(VolumeDialog, QtFrontReturnsTheValuesOnOkAndNothingOnCancel) {
    QWidget parent;
    QtUserInteraction ui(&parent);
    for (const bool ok : {true, false}) {
        answer_next_modal<VolumeDialog>([ok](VolumeDialog& dialog) {
            dialog.spinners["tenor"]->setValue(12);
            auto* box = dialog.findChild<QDialogButtonBox*>();
            box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        const auto result = ui.ask_volumes(all_100);
        if (ok) {
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->value("tenor"), 12);
            EXPECT_EQ(result->value("soprano"), 100);
        } else {
            EXPECT_FALSE(result.has_value());
        }
    }
}

} // namespace
