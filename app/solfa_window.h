#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "app/observable_value.h"
#include "app/process_file_manager.h"
#include "app/user_interaction.h"
#include "playback/bank_cache.h"
#include "playback/performance_arrangement.h"
#include "playback/practice_options.h"
#include "song/cell_changes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QLineEdit;
class QToolBar;
class MeasureCommands;
class SongDocument;
class SongForm;
class SolfaMainWindow;
class SolfaTable;
class SongBookCommand;
class Synthesizer;
class PianoDialog;
class LectureSolfa;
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
};

// The editor page: the form, the grid and every command of the toolbar.
class SolfaWindow : public QWidget {
    Q_OBJECT
public:
    SolfaWindow(SolfaMainWindow* parent, const SetupValues& setup, PageServices services = {});
    ~SolfaWindow() override;

    SolfaMainWindow* MainWindow_Parent;
    QComboBox* Timbre_List;
    QMap<QString, int> volumes_satb;
    std::unique_ptr<UserInteraction> interaction;

    // The song on the page and its views.
    SongDocument& document() const { return *document_; }
    SolfaTable& table() const { return *table_; }
    SongForm& form() const { return *form_; }
    MeasureCommands& measures() const { return *measures_; }

    QToolBar* toolbar;
    QAction* save_project_action;
    QAction* export_pdf;
    // Many songs in one book: a dialog of its own, not a song of this page.
    SongBookCommand* song_book = nullptr;
    QAction* play_action;
    QAction* volume_action;

    // Window commands.
    void create_new_project();
    void show_information();
    void change_window_title(const QString& path);

    // --- Project files ---
    void save_project();
    void open_project();
    // The song a record opens into on this page: what the record leaves
    // out keeps what the page showed.
    void open_record(const ProjectRecord& record, const QString& path, bool modified);

    // --- MusicXML import ---
    QAction* import_musicxml_action = nullptr;
    // Replaces the page with the song of a MusicXML score, then shows what
    // could not be written exactly.
    void import_musicxml();

    // --- PDF export ---
    void export_to_pdf_final();
    int count_parole_line() const;
    void show_in_file_explorer(const QString& path);
    // Started after an export; tests put a recording one in place.
    std::unique_ptr<FileManager> file_manager = std::make_unique<ProcessFileManager>();

    // --- Synthesizer, volumes and piano ---
    std::unique_ptr<Synthesizer> fs;
    PianoDialog* piano_dlg = nullptr;
    // The SoundFont ids of the banks loaded so far, so a bank is read once.
    BankCache loaded_banks;
    // One item per bank of the resource root's sf2 folder.
    void fill_timbre_list();
    // Creates and starts the synthesizer with the first bank on channel 0,
    // then builds the piano dialog. Throws when there is no bank at all.
    void init_fs();
    // The SoundFont id of the bank at `path`, loading it on first use; a bank
    // that cannot be loaded is reported to the user once and gives -1.
    int load_bank(const QString& path);
    void open_volume_settings();
    void show_piano();

    // --- MusicXML and MIDI export ---
    QAction* export_musicxml_action = nullptr;
    QAction* export_midi_action = nullptr;
    void export_to_musicxml();
    void export_to_midi();
    // The singers' page: the song and its player in one HTML file.
    QAction* singers_page_action = nullptr;
    void export_singers_page();

    // --- Remembered settings ---
    // Selects the sound bank chosen in an earlier run, if it is still there,
    // and remembers every new choice.
    void restore_sound_bank();
    void restore_practice_options();

    // --- Playback ---
    std::unique_ptr<LectureSolfa> Lecture;
    void play_solfa();
    // The first column of the measure the last Play started in.
    int play_start_column() const { return play_start_column_; }
    void stop_solfa();
    // Follows the soprano: the cursor to the first beat cell of `measure`.
    void show_measure_playing(int measure);

    // --- Practice: the "Répétition" toolbar and the rehearsal tracks ---
    PracticeOptions practice_options;
    QToolBar* practice_toolbar = nullptr;
    QAction* loop_action = nullptr;
    QSpinBox* practice_tempo = nullptr;
    QCheckBox* count_in_box = nullptr;
    QComboBox* focus_voice_list = nullptr;
    QAction* rehearsal_action = nullptr;
    QString last_rehearsal_folder;
    void build_practice_toolbar();
    // Shows `options` on the toolbar and keeps them.
    void apply_practice_options(const PracticeOptions& options);
    // The measures the selection covers, when it covers two or more.
    std::optional<MeasureRange> selected_measures() const;
    void export_rehearsal_tracks();
    // The warning of a refused cell, with the cursor put on it.
    void point_at_refused_cell(const CellPosition& cell);

    // --- History, modified state and the unsaved-work guard ---
    QAction* undo_action = nullptr;
    QAction* redo_action = nullptr;
    QAction* quit_action = nullptr;
    // True while the song differs from what was last saved or opened.
    bool is_modified() const;
    // Before the song is closed or replaced: when it has unsaved changes, asks
    // whether to save them (and saves). False when the caller must stop: the
    // user cancelled, or the save was cancelled or failed.
    bool maybe_save();
    // The save command; true once the song is written.
    bool save_song();
    void undo();
    void redo();

private:
    void build_history();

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
    void build_toolbar();

    PageServices services_;
    int play_start_column_ = 0;
    // Shown in the status bar, without a dialog: start-up must not block.
    void show_notice(const QString& text);
    QSet<QString> unreadable_banks_told_;

    // The song and its views, made in this order.
    SongDocument* document_;
    SolfaTable* table_ = nullptr;
    SongForm* form_ = nullptr;
    std::unique_ptr<MeasureCommands> measures_;
};
