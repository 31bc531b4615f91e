#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QStringList>
#include <QWidget>

#include "app/observable_value.h"
#include "app/user_interaction.h"
#include "grid/measure_operations.h"
#include "playback/performance_arrangement.h"
#include "song/cell_changes.h"

class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;
class QUndoStack;
class BorderDelegate;
class ExportCommands;
class PageSound;
class PlayControl;
class PracticeToolbar;
class RehearsalCommand;
class SolfaMainWindow;
class SolfaTable;
class Synthesizer;
struct CellPosition;
class Autosaver;
class RecoveryFile;
struct ProjectRecord;
struct RecoveredSong;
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
    SolfaWindow(SolfaMainWindow* parent, const SetupValues& setup, PageServices services = {});
    ~SolfaWindow() override;

    SolfaMainWindow* MainWindow_Parent;
    QString initial_time_signature;
    SolfaTable* table;
    QLineEdit* lohateny;
    QLineEdit* auteur;
    QComboBox* tonalite;
    QLineEdit* tempo;
    QComboBox* temps_signature_edit;
    BorderDelegate* border_delegate = nullptr;
    ObservableValue* Nom_Fichier_Actuel;
    std::unique_ptr<UserInteraction> interaction;

    QToolBar* toolbar;
    QAction* save_project_action;

    // The toolbars, for the main window to place: the main one, and the
    // practice one below it.
    QToolBar* main_toolbar() const { return toolbar; }
    PracticeToolbar* practice_toolbar() const { return practice_toolbar_; }
    // The jobs the page routes its commands to, each handed the song it
    // needs: the sound, Play and the loop, the rehearsal tracks, the exports.
    PageSound& sound() const { return *sound_; }
    PlayControl& player() const { return *player_; }
    ExportCommands& exports() const { return *exports_; }
    QAction* play_action() const { return play_action_; }
    QAction* volume_action() const { return volume_action_; }
    QAction* pdf_action() const { return pdf_action_; }
    QAction* singers_page_action() const { return singers_page_action_; }

    // Columns per measure for the time signature the form shows.
    int get_step_progression() const;
    // The grid emptied down to one measure laid out for `time_signature`,
    // and the cell painter told the new measure width.
    void rebuild_grid(const QString& time_signature);

    // Window commands.
    void create_new_project();
    void show_information();
    void change_window_title(const QString& path);

    // --- Measure commands ---
    // (index, first column) of the measure holding the cursor; unless
    // detect_mesure_only, the cursor then moves to the next (right) or
    // previous measure.
    std::pair<int, int>
    calculate_mesure_from_col_selected(bool detect_mesure_only = false,
                                       MeasureDirection type_mouvement = MeasureDirection::right);
    void jump_to_first_mesure();
    void backward_mesure();
    void forward_mesure();
    void add_mesure_from_toolbar();
    void add_mesure();
    void delete_mesure();

    // --- Project files ---
    void save_project();
    void open_project();
    // The form and every cell, as saving reads them.
    Song song_on_page() const;
    // What opening does once the record is read: the form, the rebuilt grid,
    // the refill.
    void apply_project_record(const ProjectRecord& record);

    // --- MusicXML import ---
    QAction* import_musicxml_action = nullptr;
    // Replaces the page with the song of a MusicXML score, then shows what
    // could not be written exactly.
    void import_musicxml();

    // --- Commands that hand the song on the page to their job ---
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

    // --- History, modified state and the unsaved-work guard ---
    // Every change the user makes to the song is one step here; its clean
    // state is the song as last saved or opened.
    QUndoStack* undo_stack = nullptr;
    QAction* undo_action = nullptr;
    QAction* redo_action = nullptr;
    QAction* quit_action = nullptr;
    // True while the song differs from what was last saved or opened.
    bool is_modified() const;
    // Before the song is closed or replaced: when it has unsaved changes, asks
    // whether to save them (and saves). False when the caller must stop: the
    // user cancelled, or the save was cancelled or failed.
    bool maybe_save();
    // A fresh history for the song now on the page; `modified` for a song that
    // differs from its file (a restored one), which no undo makes clean.
    void reset_history(bool modified = false);
    // The save command; true once the song is written.
    bool save_song();
    void undo();
    void redo();

signals:
    // The song changed: an edit, an undo or redo, a new or opened song.
    void song_changed();
    void modified_changed(bool modified);

public:
    enum FormField { title_field, author_field, tempo_field, key_field };

private:
    void build_history();
    void watch_form_field(FormField field);
    void record_form_change(FormField field, const QString& before, const QString& after);
    void set_form_field(int field, const QString& text);
    QString form_field_text(FormField field) const;
    void record_cell_changes(CellChanges changes);
    // While positive, changes come from the page itself (a history step, a
    // new or opened song) and are no user step.
    int history_paused_ = 0;
    // What each field held after the last change, and before it.
    QString form_values_[4];
    QString form_before_[4];
    std::optional<std::pair<QString, QString>> key_choice_;
    int form_visit_ = 0;

public:
    // --- Command-line open, autosave and crash recovery ---
    // Opens the file as the open command does, its message included; false
    // when the file is refused and nothing changed.
    bool open_project_file(const QString& path);
    // A song that a crash left: it opens as modified, with its own path or
    // none, and its recovery file becomes the page's.
    void restore_song(std::unique_ptr<RecoveryFile> file, const RecoveredSong& song);
    // The window closes on purpose, saved or not: nothing is left to recover.
    void discard_recovery();
    // The new song's values in place of the current song.
    void apply_song_setup(const SetupValues& values);
    // None without a recovery folder.
    Autosaver* autosaver = nullptr;

private:
    void start_autosave();
    void build_form(const QString& title, const QString& key, const QString& tempo_text);
    void build_toolbar();

    PageServices services_;
    // Without a dialog: start-up and autosave must not block.
    void show_notice(const QString& text);
    PageSound* sound_;
    PracticeToolbar* practice_toolbar_;
    PlayControl* player_;
    RehearsalCommand* rehearsal_;
    ExportCommands* exports_;
    QAction* play_action_ = nullptr;
    QAction* volume_action_ = nullptr;
    QAction* pdf_action_ = nullptr;
    QAction* singers_page_action_ = nullptr;
};
