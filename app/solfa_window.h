#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "app/user_interaction.h"
#include "playback/performance_arrangement.h"
#include "song/cell_changes.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class ExportCommands;
class MeasureCommands;
class PageSound;
class ProjectFiles;
class PlayControl;
class PracticeToolbar;
class RehearsalCommand;
class SolfaTable;
class SongDocument;
class SongForm;
class Synthesizer;
struct CellPosition;
struct Song;

// The outside world the page talks to; tests put their own in place.
struct PageServices {
    // Makes the synthesizer; empty means the real FluidSynth one.
    std::function<std::unique_ptr<Synthesizer>()> make_synthesizer;
    // Makes the dialogs' front; empty means Qt's standard dialogs.
    std::function<std::unique_ptr<UserInteraction>(QWidget* page)> make_interaction;
    // Where the song's recovery file goes; empty means no autosave.
    QString recovery_folder;
    // Shows a notice that must not stop the user (no audio output, a bank
    // that cannot be read); empty means none is shown.
    std::function<void(const QString& text)> show_notice;
};

// The editor page: the form, the grid and every command of the toolbar.
class SolfaWindow : public QWidget {
    Q_OBJECT
public:
    SolfaWindow(QWidget* parent, const SetupValues& setup, PageServices services = {});
    ~SolfaWindow() override;

    // The song on the page and its views.
    SongDocument& document() const { return *document_; }
    SolfaTable& table() const { return *table_; }
    SongForm& form() const { return *form_; }
    MeasureCommands& measures() const { return *measures_; }

    // The toolbars, for the main window to place: the main one, and the
    // practice one below it.
    QToolBar* main_toolbar() const { return toolbar_; }
    PracticeToolbar* practice_toolbar() const { return practice_toolbar_; }
    // The jobs the page routes its commands to, each handed the song it
    // needs: the sound, the song's files, Play and the loop, the exports.
    PageSound& sound() const { return *sound_; }
    ProjectFiles& files() const { return *files_; }
    PlayControl& player() const { return *player_; }
    ExportCommands& exports() const { return *exports_; }
    RehearsalCommand& rehearsal() const { return *rehearsal_; }
    QAction* play_action() const { return play_action_; }
    QAction* volume_action() const { return volume_action_; }
    QAction* pdf_action() const { return pdf_action_; }
    QAction* singers_page_action() const { return singers_page_action_; }
    QAction* save_action() const { return save_action_; }
    QAction* import_action() const { return import_action_; }
    QAction* undo_action() const { return undo_action_; }
    QAction* redo_action() const { return redo_action_; }

    // --- Commands routed to the page's jobs ---
    void show_information();
    void export_pdf();
    void export_musicxml();
    void export_midi();
    // The singers' page: the song and its player in one HTML file.
    void export_singers_page();
    void play();
    // The first column of the measure the last Play started in.
    int play_start_column() const;
    void stop();
    void export_rehearsal_tracks();
    // Follows the soprano: the cursor to the first beat cell of `measure`.
    void show_measure_playing(int measure);
    // The measures the selection covers, when it covers two or more.
    std::optional<MeasureRange> selected_measures() const;
    // The warning of a refused cell, with the cursor put on it.
    void point_at_refused_cell(const CellPosition& cell);

    // The history's steps, once an edit still open is one of its own.
    void undo();
    void redo();

protected:
    void changeEvent(QEvent* event) override;

private:
    void build_toolbar();
    // An action of the page whose text is `label` in the current language.
    QAction* named_action(const char* label, const QString& icon_name);
    // Every text the page shows, in the current language.
    void retranslate();
    void build_history();
    // Without a dialog: start-up and autosave must not block.
    void show_notice(const QString& text);

    PageServices services_;
    std::unique_ptr<UserInteraction> interaction_;
    QToolBar* toolbar_ = nullptr;
    QAction* save_action_ = nullptr;
    QAction* import_action_ = nullptr;
    QAction* undo_action_ = nullptr;
    QAction* redo_action_ = nullptr;
    PageSound* sound_;
    ProjectFiles* files_;
    PracticeToolbar* practice_toolbar_;
    PlayControl* player_;
    RehearsalCommand* rehearsal_;
    ExportCommands* exports_;
    QAction* play_action_ = nullptr;
    QAction* volume_action_ = nullptr;
    QAction* pdf_action_ = nullptr;
    QAction* singers_page_action_ = nullptr;
    // The page's actions with their source texts, for a change of language.
    std::vector<std::pair<QAction*, const char*>> action_labels_;
    QLabel* bank_label_ = nullptr;

    // The song and its views, made in this order.
    SongDocument* document_;
    SolfaTable* table_ = nullptr;
    SongForm* form_ = nullptr;
    std::unique_ptr<MeasureCommands> measures_;
};
