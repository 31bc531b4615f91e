#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/export_commands.h"
#include "app/page_sound.h"
#include "app/play_control.h"
#include "app/practice_toolbar.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "playback/plan_player.h"
#include "playback/recording_synthesizer.h"
#include "support/scripted_interaction.h"

// The window title as a window manager shows it: Qt turns the "[*]"
// placeholder into "*" while the window is modified, into nothing otherwise.
inline QString shown_title(const QWidget& window) {
    QString title = window.windowTitle();
    title.replace("[*][*]", QChar(0x1));
    title.replace("[*]", window.isWindowModified() ? "*" : "");
    return title.replace(QChar(0x1), "[*]");
}

// A main window with its page built offscreen, over a scripted dialog front
// and a recording synthesizer.
class PageFixture : public ::testing::Test {
protected:
    void build(const SetupValues& values = {"", "2/4", "80", "C"}) {
        window = std::make_unique<SolfaMainWindow>();
        PageServices services;
        services.make_synthesizer = [this]() -> std::unique_ptr<Synthesizer> {
            auto synth = make_recording_synthesizer();
            synth_ = synth.get();
            return synth;
        };
        services.make_interaction = [this](QWidget*) {
            auto scripted = std::make_unique<ScriptedInteraction>();
            ui_ = scripted.get();
            return scripted;
        };
        window->build_page(values, std::move(services));
        page = window->page();
    }
    void SetUp() override { build(); }
    // A test that needs more of the synthesizer's calls than their text
    // brings its own recording one.
    virtual std::unique_ptr<RecordingSynthesizer> make_recording_synthesizer() {
        return std::make_unique<RecordingSynthesizer>();
    }

    ScriptedInteraction& ui() { return *ui_; }
    RecordingSynthesizer& synth() { return *synth_; }

    std::unique_ptr<SolfaMainWindow> window;
    SolfaWindow* page = nullptr;

private:
    ScriptedInteraction* ui_ = nullptr;
    RecordingSynthesizer* synth_ = nullptr;
};
