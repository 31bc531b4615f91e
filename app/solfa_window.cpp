/*
 * Assembles the editor page: the document, the objects that work on it, the widgets that show it
 * and the toolbar that sends commands to them. The constructor builds these in order of
 * dependence, as most take references to earlier ones. Actions call either a method here or one of
 * the helper objects, and refusals from playing, rehearsal tracks and exports all come back to
 * point_at_refused_cell(). Labels are kept untranslated beside their actions, so that a language
 * change can set them again.
 */
#include "app/solfa_window.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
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
#include "app/singers_page_export.h"
#include "app/song_form.h"
#include "app/version.h"
#include "grid/solfa_table.h"
#include "notation/time_signature.h"
#include "song/song_document.h"

SolfaWindow::SolfaWindow(QWidget* parent, const SetupValues& setup, PageServices services)
    : QWidget(parent), services_(std::move(services)), document_(new SongDocument(this)) {
    // A caller may supply its own way of asking the user, as a test would; otherwise Qt dialogs
    // are used. It has to exist before the helpers below, which take a reference to it.
    interaction_ = services_.make_interaction ? services_.make_interaction(this)
                                              : std::make_unique<QtUserInteraction>(this);
    files_ = new ProjectFiles(*document_, *interaction_, services_.recovery_folder, this);
    connect(files_, &ProjectFiles::notice, this, &SolfaWindow::show_notice);
    setMinimumSize(1200, 800);
    // Checked before the setup reaches the document. On a throw ~SolfaWindow() does not run, but
    // the QWidget base is complete and deletes the children made so far.
    if (columns_per_measure(setup.time_signature) <= 0)
        throw std::invalid_argument(
            tr("unknown time signature: %1").arg(setup.time_signature).toStdString());
    // Done before the form and the table are made, so that they start from a document already set
    // up.
    files_->apply_song_setup(setup);

    sound_ = new PageSound(services_.make_synthesizer, *interaction_, this);
    connect(sound_, &PageSound::notice, this, &SolfaWindow::show_notice);
    auto* column = new QVBoxLayout(this);
    auto* form_layout = new QFormLayout;
    form_ = new SongForm(*document_, *form_layout, this);
    // Restored here, before build_toolbar() calls sound_->start(), so that the sound starts with
    // the remembered bank selected.
    RememberedChoices::restore_sound_bank(*sound_->bank_list());
    bank_label_ = new QLabel(this);
    bank_label_->setBuddy(sound_->bank_list());
    form_layout->addRow(bank_label_, sound_->bank_list());
    column->addLayout(form_layout);
    table_ = new SolfaTable(*document_, this);
    // ProjectFiles was made before the table and does not know it; through this signal it gets the
    // cell still being edited committed to the document.
    connect(files_, &ProjectFiles::song_needed, table_, &SolfaTable::commit_open_editor);
    column->addWidget(table_);
    measures_ = std::make_unique<MeasureCommands>(*document_, *table_, *interaction_);

    player_ = new PlayControl(*sound_, *interaction_, this);
    connect(player_, &PlayControl::refused, this, &SolfaWindow::point_at_refused_cell);
    connect(player_, &PlayControl::measure_reached, this, &SolfaWindow::show_measure_playing);
    // Takes the focus and the selection off the grid when playing starts.
    connect(player_, &PlayControl::starting, this, [this] {
        table_->clearFocus();
        table_->clearSelection();
    });
    rehearsal_ = new RehearsalCommand(*sound_, *interaction_, this);
    connect(rehearsal_, &RehearsalCommand::refused, this, &SolfaWindow::point_at_refused_cell);
    exports_ = new ExportCommands(*interaction_, this);
    connect(exports_, &ExportCommands::refused, this, &SolfaWindow::point_at_refused_cell);

    // Must come after exports_ is made, since the toolbar shows its song book action, and before
    // the connection below that uses singers_page_action_.
    build_toolbar();
    practice_toolbar_ = new PracticeToolbar(this);
    connect(practice_toolbar_->rehearsal_action(), &QAction::triggered, this,
            &SolfaWindow::export_rehearsal_tracks);
    // The action is the connection's context object, so the connection ends with it. finished()
    // also comes after a cancel or a failure, so the action does not stay disabled.
    connect(rehearsal_, &RehearsalCommand::finished, practice_toolbar_->rehearsal_action(),
            [this] { practice_toolbar_->rehearsal_action()->setEnabled(true); });
    connect(&exports_->singers_page(), &SingersPageExport::finished, singers_page_action_,
            [this] { singers_page_action_->setEnabled(true); });
    RememberedChoices::restore_practice_options(*practice_toolbar_);

    // Last, so that the history's entries close the toolbar.
    build_history();
    // Needs the toolbar, the bank label and the named actions, so it follows everything that
    // creates them.
    retranslate();
    // Started once the page is complete, so that no autosave can meet a half-built one.
    files_->start_autosave();
}

// The commands whose jobs may still run stop them while the dialogs they
// answer to still exist.
SolfaWindow::~SolfaWindow() {
    // Left to QObject, these children would be deleted only after the members, interaction_
    // included, were gone.
    delete rehearsal_;
    delete exports_;
}

void SolfaWindow::build_toolbar() {
    toolbar_ = new QToolBar(this);

    // Common base of the two helpers below. It returns the action so that callers can keep those
    // they need later, such as save_action_; an empty shortcut leaves the action without one.
    auto add_action = [this](const char* label, const QString& icon_name, std::function<void()> run,
                             const QString& shortcut = {}) {
        QAction* action = named_action(label, icon_name);
        if (!shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(shortcut));
            // Window-wide, so it also works while a grid cell has the focus.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        connect(action, &QAction::triggered, this, std::move(run));
        toolbar_->addAction(action);
        return action;
    };
    auto add = [this, &add_action](const char* label, const QString& icon_name,
                                   void (SolfaWindow::*handler)(), const QString& shortcut = {}) {
        // The member pointer is captured by value because the click comes long after
        // build_toolbar() has returned.
        return add_action(
            label, icon_name, [this, handler] { (this->*handler)(); }, shortcut);
    };
    auto file_command = [this, &add_action](const char* label, const QString& icon_name,
                                            void (ProjectFiles::*command)(),
                                            const QString& shortcut = {}) {
        // Same as add, but the command runs on files_, so file commands need no forwarding method
        // in this class.
        return add_action(
            label, icon_name, [this, command] { (files_->*command)(); }, shortcut);
    };

    file_command(QT_TR_NOOP("HIRA VAOVAO"), "new_window", &ProjectFiles::create_new_song);
    file_command(QT_TR_NOOP("HANOKATRA"), "open", &ProjectFiles::open_project);
    toolbar_->addSeparator();
    save_action_ =
        file_command(QT_TR_NOOP("HITAHIRY"), "save", &ProjectFiles::save_project, "Ctrl+S");
    pdf_action_ = add(QT_TR_NOOP("AVOAKA ho PDF"), "pdf", &SolfaWindow::export_pdf);
    toolbar_->addSeparator();
    // For commands of MeasureCommands, which take no shortcut and whose actions are not kept.
    auto measure_command = [this](const char* label, const QString& icon_name,
                                  void (MeasureCommands::*command)()) {
        QAction* action = named_action(label, icon_name);
        connect(action, &QAction::triggered, this,
                [this, command] { (measures_.get()->*command)(); });
        toolbar_->addAction(action);
    };
    measure_command(QT_TR_NOOP("Miverina Mesure voalohany"), "skip_previous",
                    &MeasureCommands::go_to_first);
    measure_command(QT_TR_NOOP("MESURE EO ALOHA"), "circle_left", &MeasureCommands::go_backward);
    play_action_ = add(QT_TR_NOOP("MANDEFA"), "play", &SolfaWindow::play, "Ctrl+Space");
    measure_command(QT_TR_NOOP("MESURE MANARAKA"), "circle_right", &MeasureCommands::go_forward);
    add(QT_TR_NOOP("MANAJANONA"), "stop", &SolfaWindow::stop);
    toolbar_->addSeparator();
    measure_command(QT_TR_NOOP("HANAMPY MESURE"), "add", &MeasureCommands::add);
    measure_command(QT_TR_NOOP("HAMAFA MESURE"), "delete", &MeasureCommands::delete_at_cursor);
    toolbar_->addSeparator();
    volume_action_ = named_action(QT_TR_NOOP("VOLUME"), "volume");
    connect(volume_action_, &QAction::triggered, sound_, &PageSound::open_volume_settings);
    toolbar_->addAction(volume_action_);
    toolbar_->addSeparator();
    // The bank list has been restored by now; starting earlier would miss the remembered choice.
    sound_->start();
    QAction* piano_action = named_action(QT_TR_NOOP("HANOKATRA NY PIANO"), "piano");
    connect(piano_action, &QAction::triggered, sound_, &PageSound::show_piano);
    toolbar_->addAction(piano_action);
    add(QT_TR_NOOP("FANAZAVANA"), "info", &SolfaWindow::show_information);
    toolbar_->addSeparator();
    // MusicXML and MIDI, told apart by their content.
    import_action_ =
        file_command(QT_TR_NOOP("Importer…"), "import_musicxml", &ProjectFiles::import_score);
    // Staff notation and MIDI, for other programs.
    add(QT_TR_NOOP("Exporter MusicXML…"), "export_musicxml", &SolfaWindow::export_musicxml);
    add(QT_TR_NOOP("Exporter MIDI…"), "export_midi", &SolfaWindow::export_midi);
    // Kept because the constructor connects the end of the export to this action, to enable it
    // again.
    singers_page_action_ = add(QT_TR_NOOP("Page pour les choristes…"), "singers_page",
                               &SolfaWindow::export_singers_page);
    // Made by exports_ and not by named_action(), so retranslate() here does not set its text.
    toolbar_->addAction(exports_->song_book_action());
}

QAction* SolfaWindow::named_action(const char* label, const QString& icon_name) {
    // The label must be the source text marked with QT_TR_NOOP, not a translation: tr() looks it
    // up now and again at each language change.
    auto* action = new QAction(icon(icon_name), tr(label), this);
    action_labels_.push_back({action, label});
    return action;
}

void SolfaWindow::retranslate() {
    toolbar_->setWindowTitle(tr("Outils Solfa"));
    // Covers only actions made by named_action(); one created another way has to update its own
    // text.
    for (const auto& [action, label] : action_labels_)
        action->setText(tr(label));
    bank_label_->setText(tr("Timbre :"));
}

void SolfaWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The form has its own labels, so it is told separately; the event then goes on to
        // QWidget.
        retranslate();
        form_->retranslate();
    }
    QWidget::changeEvent(event);
}

void SolfaWindow::show_notice(const QString& text) {
    // Without a receiver the notice is dropped. SolfaMainWindow::build_page() supplies one that
    // writes to the status bar if the caller gave none.
    if (services_.show_notice)
        services_.show_notice(text);
}

void SolfaWindow::show_information() {
    const QString indent(8, ' ');
    // The empty first entry and the last one of eight spaces put blank lines around the text; the
    // eight entries are joined by seven line breaks.
    const QStringList lines = {
        "",
        indent + tr("Application KANTILO"),
        indent + tr("Version : %1").arg(APP_VERSION),
        "",
        indent + tr("Toromarika manokana :"),
        indent + tr("Fanoratana Quart de temps asiana \",\" ohatra: d.r,m / d,r.m,f"),
        indent + tr("Fanoratana Triolet asiana \".\" ohatra: d.r.m"),
        QString(8, ' ')};
    interaction_->information(tr("INFO."), lines.join("\n"));
}
