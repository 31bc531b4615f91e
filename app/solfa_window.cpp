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
#include "app/page_sound.h"
#include "app/play_control.h"
#include "app/practice_toolbar.h"
#include "app/qt_user_interaction.h"
#include "app/rehearsal_command.h"
#include "app/remembered_choices.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"
#include "app/version.h"
#include "documents/project/project_record.h"
#include "grid/border_delegate.h"
#include "grid/solfa_table.h"
#include "notation/time_signature.h"

SolfaWindow::SolfaWindow(SolfaMainWindow* parent, const SetupValues& setup, PageServices services)
    : QWidget(parent), MainWindow_Parent(parent), services_(std::move(services)) {
    interaction = services_.make_interaction ? services_.make_interaction(this)
                                             : std::make_unique<QtUserInteraction>(this);
    setMinimumSize(1200, 800);
    initial_time_signature = setup.time_signature;
    const int numerator = beats_per_measure(initial_time_signature);
    const int denominator = time_signature_denominator(initial_time_signature);
    if (numerator < 1 || denominator < 1)
        throw std::invalid_argument("unknown time signature: " +
                                    initial_time_signature.toStdString());

    table = new SolfaTable(numerator, denominator, this);
    table->setVerticalHeaderLabels(SolfaTable::row_labels);

    sound_ = new PageSound(services_.make_synthesizer, *interaction, this);
    connect(sound_, &PageSound::notice, this, &SolfaWindow::show_notice);
    build_form(setup.title, setup.tonalite, setup.tempo);

    border_delegate = new BorderDelegate(table->nb_col, table);
    table->setItemDelegate(border_delegate);

    player_ = new PlayControl(*sound_, *interaction, this);
    connect(player_, &PlayControl::refused, this, &SolfaWindow::point_at_refused_cell);
    connect(player_, &PlayControl::measure_reached, this, &SolfaWindow::show_measure_playing);
    connect(player_, &PlayControl::starting, this, [this] {
        table->clearFocus();
        table->clearSelection();
    });
    rehearsal_ = new RehearsalCommand(*sound_, *interaction, this);
    connect(rehearsal_, &RehearsalCommand::refused, this, &SolfaWindow::point_at_refused_cell);
    exports_ = new ExportCommands(*interaction, this);
    connect(exports_, &ExportCommands::refused, this, &SolfaWindow::point_at_refused_cell);

    build_toolbar();
    practice_toolbar_ = new PracticeToolbar(this);
    connect(practice_toolbar_->rehearsal_action(), &QAction::triggered, this,
            &SolfaWindow::export_rehearsal_tracks);
    RememberedChoices::restore_practice_options(*practice_toolbar_);

    Nom_Fichier_Actuel = new ObservableValue(QString(), this);
    connect(Nom_Fichier_Actuel, &ObservableValue::changed, this, &SolfaWindow::change_window_title);

    // Last, so that the history's entries close the toolbar.
    build_history();
    change_window_title(Nom_Fichier_Actuel->value());
    start_autosave();
}

SolfaWindow::~SolfaWindow() = default;

void SolfaWindow::build_form(const QString& title, const QString& key, const QString& tempo_text) {
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    lohateny = new QLineEdit(title, this);
    lohateny->setPlaceholderText("LOHATENY...");
    form->addRow("Lohateny", lohateny);

    auteur = new QLineEdit(this);
    auteur->setPlaceholderText("MPANORATRA...");
    form->addRow("Nosoratan'i", auteur);

    tonalite = new QComboBox(this);
    tonalite->addItems(ALL_KEYS_LIST);
    tonalite->setCurrentText(key);
    form->addRow("Do dia", tonalite);

    tempo = new QLineEdit(this);
    tempo->setInputMask("999;_");
    tempo->setText(tempo_text);
    form->addRow("Hafainganana :", tempo);

    temps_signature_edit = new QComboBox(this);
    temps_signature_edit->addItems(ALL_TIME_SIGNATURE.mid(1));
    temps_signature_edit->setCurrentText(initial_time_signature);
    temps_signature_edit->setEnabled(false);
    form->addRow("Paika :", temps_signature_edit);

    RememberedChoices::restore_sound_bank(*sound_->bank_list());
    form->addRow("Timbre :", sound_->bank_list());

    column->addLayout(form);
    column->addWidget(table);
}

void SolfaWindow::build_toolbar() {
    toolbar = new QToolBar("Outils Solfa", this);

    auto add = [this](const QString& label, const QString& icon_name, auto handler,
                      const QString& shortcut = {}) {
        auto* action = new QAction(icon(icon_name), label, this);
        if (!shortcut.isEmpty()) {
            action->setShortcut(QKeySequence(shortcut));
            // Window-wide, so it also works while a grid cell has the focus.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        toolbar->addAction(action);
        return action;
    };

    add("HIRA VAOVAO", "new_window", &SolfaWindow::create_new_project);
    add("HANOKATRA", "open", &SolfaWindow::open_project);
    toolbar->addSeparator();
    save_project_action = add("HITAHIRY", "save", &SolfaWindow::save_project, "Ctrl+S");
    pdf_action_ = add("AVOAKA ho PDF", "pdf", &SolfaWindow::export_pdf);
    toolbar->addSeparator();
    add("Miverina Mesure voalohany", "skip_previous", &SolfaWindow::jump_to_first_mesure);
    add("MESURE EO ALOHA", "circle_left", &SolfaWindow::backward_mesure);
    play_action_ = add("MANDEFA", "play", &SolfaWindow::play, "Ctrl+Space");
    add("MESURE MANARAKA", "circle_right", &SolfaWindow::forward_mesure);
    add("MANAJANONA", "stop", &SolfaWindow::stop);
    toolbar->addSeparator();
    add("HANAMPY MESURE", "add", &SolfaWindow::add_mesure_from_toolbar);
    add("HAMAFA MESURE", "delete", &SolfaWindow::delete_mesure);
    toolbar->addSeparator();
    volume_action_ = new QAction(icon("volume"), "VOLUME", this);
    connect(volume_action_, &QAction::triggered, sound_, &PageSound::open_volume_settings);
    toolbar->addAction(volume_action_);
    toolbar->addSeparator();
    sound_->start();
    auto* piano_action = new QAction(icon("piano"), "HANOKATRA NY PIANO", this);
    connect(piano_action, &QAction::triggered, sound_, &PageSound::show_piano);
    toolbar->addAction(piano_action);
    add("FANAZAVANA", "info", &SolfaWindow::show_information);
    toolbar->addSeparator();
    import_musicxml_action =
        add("Importer MusicXML…", "import_musicxml", &SolfaWindow::import_musicxml);
    // Staff notation and MIDI, for other programs.
    add("Exporter MusicXML…", "export_musicxml", &SolfaWindow::export_musicxml);
    add("Exporter MIDI…", "export_midi", &SolfaWindow::export_midi);
    singers_page_action_ =
        add("Page pour les choristes…", "singers_page", &SolfaWindow::export_singers_page);
    toolbar->addAction(exports_->song_book_action());
}

void SolfaWindow::show_notice(const QString& text) {
    if (services_.show_notice)
        services_.show_notice(text);
}

int SolfaWindow::get_step_progression() const {
    const int columns = columns_per_measure(temps_signature_edit->currentText());
    // The combo box only offers known signatures; anything else reads as 2/4.
    return columns > 0 ? columns : measure_columns(2);
}

void SolfaWindow::change_window_title(const QString& path) {
    // "[*]" is where Qt shows the modified marker; a path holding those
    // characters itself has them doubled so that they show as they are.
    const QString title =
        path.isEmpty() ? QString("KANTILO") : QString(path).replace("[*]", "[*][*]");
    MainWindow_Parent->setWindowTitle(title + "[*]");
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
    interaction->information("INFO.", lines.join("\n"));
}

void SolfaWindow::create_new_project() {
    table->commit_open_editor();
    // Unsaved changes get the save question instead of the confirmation, so
    // one command never asks twice.
    if (is_modified()) {
        if (!maybe_save())
            return;
    } else if (!interaction->question("Fanamafisana",
                                      "Hanokatra Hira vaovao ve ianao ka hiala amin'ity hira izay "
                                      "manoloana anao ity ?")) {
        return;
    }
    const std::optional<SetupValues> values = interaction->ask_song_setup();
    if (!values)
        return;
    apply_song_setup(*values);
    reset_history();
}

void SolfaWindow::apply_song_setup(const SetupValues& values) {
    lohateny->setText(values.title);
    tonalite->setCurrentText(values.tonalite);
    initial_time_signature = values.time_signature;
    temps_signature_edit->setCurrentText(values.time_signature);
    tempo->setText(values.tempo);
    rebuild_grid(values.time_signature);
    Nom_Fichier_Actuel->set_value(QString());
    auteur->clear();
}

void SolfaWindow::rebuild_grid(const QString& time_signature) {
    table->time_signature = beats_per_measure(time_signature);
    table->time_denom_signature = time_signature_denominator(time_signature);
    table->setNbCol_by_TimeSignature();
    table->create_mesure(true);
    border_delegate->nb_col_by_measure = table->nb_col;
}
