#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include "app/export_commands.h"
#include "app/measure_commands.h"
#include "app/page_sound.h"
#include "app/play_control.h"
#include "app/practice_toolbar.h"
#include "app/rehearsal_command.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "app/song_form.h"
#include "grid/border_delegate.h"
#include "grid/solfa_table.h"
#include "playback/plan_player.h"
#include "playback/recording_synthesizer.h"
#include "song/song_document.h"
#include "song/undo_stack.h"
#include "support/scripted_interaction.h"

// The window title as a window manager shows it: Qt turns the "[*]"
// placeholder into "*" while the window is modified, into nothing otherwise.
inline QString shown_title(const QWidget& window) {
    QString title = window.windowTitle();
    title.replace("[*][*]", QChar(0x1));
    title.replace("[*]", window.isWindowModified() ? "*" : "");
    return title.replace(QChar(0x1), "[*]");
}

// Waits for the end of the job a command runs on its own thread, if one
// runs, and for its outcome to be told: every signal of the job reaches the
// window's thread through its event loop.
template <typename Command> void wait_for_job(Command& command) {
    if (!command.running())
        return;
    QSignalSpy ended(&command, &Command::finished);
    ASSERT_TRUE(ended.wait(120000));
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

    // Measures added to the page's song as if it had been opened so, with
    // no step in the history.
    void add_measures(int count) {
        SongDocument& document = page->document();
        Song song = document.song();
        song.append_measures(count);
        document.reset(std::move(song), document.path(), document.is_modified());
    }

    // The song changed by code, as a test sets up a song: one step each, but
    // an unmodified song stays unmodified.
    void set_cells(CellChanges changes) {
        SongDocument& document = page->document();
        const bool modified = document.is_modified();
        document.set_cells(std::move(changes));
        if (!modified)
            document.mark_saved();
    }
    void set_cell(int row, int column, const QString& text) {
        set_cells({{row, column, {}, text}});
    }
    void set_header(HeaderField field, const QString& text) {
        SongDocument& document = page->document();
        const bool modified = document.is_modified();
        // A visit of its own, so that it never merges with the user's typing.
        document.set_header_field(field, text, --set_up_visit_);
        if (!modified)
            document.mark_saved();
    }

    ScriptedInteraction& ui() { return *ui_; }
    RecordingSynthesizer& synth() { return *synth_; }

    std::unique_ptr<SolfaMainWindow> window;
    SolfaWindow* page = nullptr;

private:
    int set_up_visit_ = -1000;
    ScriptedInteraction* ui_ = nullptr;
    RecordingSynthesizer* synth_ = nullptr;
};
