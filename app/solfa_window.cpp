#include "app/solfa_window.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/export_commands.h"
#include "app/icon.h"
#include "app/measure_commands.h"
#include "app/page_sound.h"
#include "app/play_control.h"
#include "app/practice_toolbar.h"
#include "app/project_files.h"
#include "app/qt_user_interaction.h"
#include "app/rehearsal_command.h"
#include "app/remembered_choices.h"
#include "app/setup_values.h"
#include "app/song_form.h"
#include "app/version.h"
#include "grid/solfa_table.h"
#include "notation/time_signature.h"
#include "song/song_document.h"

SolfaWindow::SolfaWindow(QWidget* parent, const SetupValues& setup, PageServices services)
    : QWidget(parent), services_(std::move(services)), document_(new SongDocument(this)) {
    interaction_ = services_.make_interaction ? services_.make_interaction(this)
                                              : std::make_unique<QtUserInteraction>(this);
    files_ = new ProjectFiles(*document_, *interaction_, services_.recovery_folder, this);
    connect(files_, &ProjectFiles::notice, this, &SolfaWindow::show_notice);
    setMinimumSize(1200, 800);
    if (columns_per_measure(setup.time_signature) <= 0)
        throw std::invalid_argument("unknown time signature: " +
                                    setup.time_signature.toStdString());
    files_->apply_song_setup(setup);

    sound_ = new PageSound(services_.make_synthesizer, *interaction_, this);
    connect(sound_, &PageSound::notice, this, &SolfaWindow::show_notice);
    auto* column = new QVBoxLayout(this);
    auto* form_layout = new QFormLayout;
    form_ = new SongForm(*document_, *form_layout, this);
    RememberedChoices::restore_sound_bank(*sound_->bank_list());
    form_layout->addRow("Timbre :", sound_->bank_list());
    column->addLayout(form_layout);
    table_ = new SolfaTable(*document_, this);
    connect(files_, &ProjectFiles::song_needed, table_, &SolfaTable::commit_open_editor);
    column->addWidget(table_);
    measures_ = std::make_unique<MeasureCommands>(*document_, *table_, *interaction_);

    player_ = new PlayControl(*sound_, *interaction_, this);
    connect(player_, &PlayControl::refused, this, &SolfaWindow::point_at_refused_cell);
    connect(player_, &PlayControl::measure_reached, this, &SolfaWindow::show_measure_playing);
    connect(player_, &PlayControl::starting, this, [this] {
        table_->clearFocus();
        table_->clearSelection();
    });
    rehearsal_ = new RehearsalCommand(*sound_, *interaction_, this);
    connect(rehearsal_, &RehearsalCommand::refused, this, &SolfaWindow::point_at_refused_cell);
    exports_ = new ExportCommands(*interaction_, this);
    connect(exports_, &ExportCommands::refused, this, &SolfaWindow::point_at_refused_cell);

    build_toolbar();
    practice_toolbar_ = new PracticeToolbar(this);
    connect(practice_toolbar_->rehearsal_action(), &QAction::triggered, this,
            &SolfaWindow::export_rehearsal_tracks);
    RememberedChoices::restore_practice_options(*practice_toolbar_);

    // Last, so that the history's entries close the toolbar.
    build_history();
    files_->start_autosave();
}

SolfaWindow::~SolfaWindow() = default;

void SolfaWindow::build_toolbar() {
    toolbar_ = new QToolBar("Outils Solfa", this);

    auto add_action = [this](const QString& label, const QString& icon_name,
                             std::function<void()> run, const QString& shortcut = {}) {
        auto* action = new QAction(icon(icon_name), label, this);
        if (!shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(shortcut));
            // Window-wide, so it also works while a grid cell has the focus.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        connect(action, &QAction::triggered, this, std::move(run));
        toolbar_->addAction(action);
        return action;
    };
    auto add = [this, &add_action](const QString& label, const QString& icon_name,
                                   void (SolfaWindow::*handler)(), const QString& shortcut = {}) {
        return add_action(
            label, icon_name, [this, handler] { (this->*handler)(); }, shortcut);
    };
    auto file_command = [this, &add_action](const QString& label, const QString& icon_name,
                                            void (ProjectFiles::*command)(),
                                            const QString& shortcut = {}) {
        return add_action(
            label, icon_name, [this, command] { (files_->*command)(); }, shortcut);
    };

    file_command("HIRA VAOVAO", "new_window", &ProjectFiles::create_new_song);
    file_command("HANOKATRA", "open", &ProjectFiles::open_project);
    toolbar_->addSeparator();
    save_action_ = file_command("HITAHIRY", "save", &ProjectFiles::save_project, "Ctrl+S");
    pdf_action_ = add("AVOAKA ho PDF", "pdf", &SolfaWindow::export_pdf);
    toolbar_->addSeparator();
    auto measure_command = [this](const QString& label, const QString& icon_name,
                                  void (MeasureCommands::*command)()) {
        auto* action = new QAction(icon(icon_name), label, this);
        connect(action, &QAction::triggered, this,
                [this, command] { (measures_.get()->*command)(); });
        toolbar_->addAction(action);
    };
    measure_command("Miverina Mesure voalohany", "skip_previous", &MeasureCommands::go_to_first);
    measure_command("MESURE EO ALOHA", "circle_left", &MeasureCommands::go_backward);
    play_action_ = add("MANDEFA", "play", &SolfaWindow::play, "Ctrl+Space");
    measure_command("MESURE MANARAKA", "circle_right", &MeasureCommands::go_forward);
    add("MANAJANONA", "stop", &SolfaWindow::stop);
    toolbar_->addSeparator();
    measure_command("HANAMPY MESURE", "add", &MeasureCommands::add);
    measure_command("HAMAFA MESURE", "delete", &MeasureCommands::delete_at_cursor);
    toolbar_->addSeparator();
    volume_action_ = new QAction(icon("volume"), "VOLUME", this);
    connect(volume_action_, &QAction::triggered, sound_, &PageSound::open_volume_settings);
    toolbar_->addAction(volume_action_);
    toolbar_->addSeparator();
    sound_->start();
    auto* piano_action = new QAction(icon("piano"), "HANOKATRA NY PIANO", this);
    connect(piano_action, &QAction::triggered, sound_, &PageSound::show_piano);
    toolbar_->addAction(piano_action);
    add("FANAZAVANA", "info", &SolfaWindow::show_information);
    toolbar_->addSeparator();
    import_musicxml_action_ =
        file_command("Importer MusicXML…", "import_musicxml", &ProjectFiles::import_musicxml);
    // Staff notation and MIDI, for other programs.
    add("Exporter MusicXML…", "export_musicxml", &SolfaWindow::export_musicxml);
    add("Exporter MIDI…", "export_midi", &SolfaWindow::export_midi);
    singers_page_action_ =
        add("Page pour les choristes…", "singers_page", &SolfaWindow::export_singers_page);
    toolbar_->addAction(exports_->song_book_action());
}

void SolfaWindow::show_notice(const QString& text) {
    if (services_.show_notice)
        services_.show_notice(text);
}

void SolfaWindow::show_information() {
    const QString indent(8, ' ');
    const QStringList lines = {"",
                               indent + "Application KANTILO",
                               indent + "Version : " + APP_VERSION,
                               "",
                               indent + "Toromarika manokana :",
                               indent +
                                   "Fanoratana Quart de temps asiana \",\" ohatra: d.r,m / d,r.m,f",
                               indent + "Fanoratana Triolet asiana \".\" ohatra: d.r.m",
                               QString(8, ' ')};
    interaction_->information("INFO.", lines.join("\n"));
}
