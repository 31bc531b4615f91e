// The page's practice commands: the "Répétition" toolbar and the rehearsal tracks.
#include "app/solfa_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>

#include "app/icon.h"
#include "app/solfa_main_window.h"
#include "playback/rehearsal_tracks.h"
#include "song/song_document.h"

namespace {
// Builds the practice toolbar and writes the rehearsal tracks. Each widget stores its changes in
// practice_options through its signal, and apply_practice_options goes the other way, from a set
// of options to the widgets, so the toolbar must be built before it is called. The export checks
// the song, asks for a folder and a format, then hands a job with the tempo and the count-in to
// write_rehearsal_tracks.
const QString rehearsal_title = "Pistes de répétition";
} // namespace

void SolfaWindow::build_practice_toolbar() {
    practice_toolbar = new QToolBar("Répétition", MainWindow_Parent);
    // QMainWindow's saveState and restoreState recognise a toolbar by its object name, so changing
    // it would lose a saved position.
    practice_toolbar->setObjectName("practice_toolbar");
    // Below the main toolbar, on a row of its own.
    MainWindow_Parent->addToolBarBreak(Qt::TopToolBarArea);
    MainWindow_Parent->addToolBar(Qt::TopToolBarArea, practice_toolbar);

    loop_action = new QAction(icon("repeat"), "Boucle", this);
    loop_action->setCheckable(true);
    loop_action->setToolTip("Boucle : Play répète les mesures sélectionnées jusqu'à l'arrêt");
    connect(loop_action, &QAction::toggled, this, [this](bool on) { practice_options.loop = on; });
    practice_toolbar->addAction(loop_action);
    practice_toolbar->addSeparator();

    practice_toolbar->addWidget(new QLabel("Tempo de travail : ", practice_toolbar));
    practice_tempo = new QSpinBox(practice_toolbar);
    // Set before the signal is connected, so a value the range forces on the new box does not
    // overwrite practice_options.
    practice_tempo->setRange(PracticeOptions::min_tempo_percent,
                             PracticeOptions::max_tempo_percent);
    practice_tempo->setSingleStep(5);
    practice_tempo->setSuffix(" %");
    practice_tempo->setToolTip("Le tempo du chant pour l'écoute et les pistes de répétition");
    connect(practice_tempo, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int percent) { practice_options.tempo_percent = percent; });
    practice_toolbar->addWidget(practice_tempo);
    practice_toolbar->addSeparator();

    count_in_box = new QCheckBox("Décompte", practice_toolbar);
    count_in_box->setToolTip("Une mesure de clics avant la première note");
    connect(count_in_box, &QCheckBox::toggled, this,
            [this](bool on) { practice_options.count_in = on; });
    practice_toolbar->addWidget(count_in_box);
    practice_toolbar->addSeparator();

    practice_toolbar->addWidget(new QLabel("Voix : ", practice_toolbar));
    focus_voice_list = new QComboBox(practice_toolbar);
    // Filling an empty list selects its first entry and emits currentIndexChanged. The connection
    // comes after, so this does not reset focus_voice.
    focus_voice_list->addItems({"Toutes les voix", "Soprano", "Alto", "Ténor", "Basse"});
    focus_voice_list->setToolTip("La voix mise en avant, les autres plus douces");
    // Entry 0, all the voices, is stored as -1; Soprano, entry 1, becomes 0 and Basse, entry 4,
    // becomes 3.
    connect(focus_voice_list, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { practice_options.focus_voice = index - 1; });
    practice_toolbar->addWidget(focus_voice_list);
    practice_toolbar->addSeparator();

    rehearsal_action = new QAction(icon("headphones"), "Pistes de répétition…", this);
    connect(rehearsal_action, &QAction::triggered, this, &SolfaWindow::export_rehearsal_tracks);
    practice_toolbar->addAction(rehearsal_action);

    // Passes practice_options to itself: the assignment inside changes nothing, and the calls
    // after it bring the new widgets in line. It must come last, since it touches all four of
    // them.
    apply_practice_options(practice_options);
}

void SolfaWindow::apply_practice_options(const PracticeOptions& options) {
    // Stored before the widgets are set, because each setter that changes a value fires the
    // handler that writes into practice_options.
    practice_options = options;
    loop_action->setChecked(options.loop);
    practice_tempo->setValue(options.tempo_percent);
    count_in_box->setChecked(options.count_in);
    // The reverse of the shift in the list's handler, held to the five entries: -1 selects entry
    // 0, 2 selects entry 3, and 7 is cut to 3 and selects entry 4.
    focus_voice_list->setCurrentIndex(std::clamp(options.focus_voice, -1, 3) + 1);
}

void SolfaWindow::export_rehearsal_tracks() {
    const Song& song = document_->song();
    // Whatever can refuse the song is checked before the first dialog, so the user is not asked
    // for a folder in vain.
    const PerformancePlan plan = plan_performance(song, 0);
    if (plan.refused) {
        point_at_refused_cell(*plan.refused);
        return;
    }
    if (plan.bad_tempo) {
        interaction->warning("Erreur", "Veuillez indiquer un tempo valide.");
        return;
    }
    const std::vector<RehearsalTrack> tracks = rehearsal_tracks(plan, {});
    if (tracks.empty()) {
        interaction->information("Info.", "Le chant n'a aucune note à jouer.");
        return;
    }
    const QString folder = interaction->get_existing_directory(
        rehearsal_title,
        last_rehearsal_folder.isEmpty() ? QDir::homePath() : last_rehearsal_folder);
    if (folder.isEmpty())
        return;
    // The compressed formats first: they are what singers share.
    QStringList formats;
    // Formats that cannot be written are left out and the others keep this order. A name added
    // here must be one audio_format_from_name knows, since its result is dereferenced at once.
    for (const QString& name : {QString("mp3"), QString("ogg"), QString("flac"), QString("wav")})
        if (can_write_audio_format(*audio_format_from_name(name)))
            formats << name;
    const std::optional<QString> format =
        interaction->get_item(rehearsal_title, "Format des fichiers :", formats, 0);
    if (!format)
        return;
    // Kept only once both dialogs are answered; cancelling either leaves the earlier folder in
    // place.
    last_rehearsal_folder = folder;

    RehearsalJob job;
    job.plan = plan;
    job.title = song.title;
    // The entry's data holds the bank's path; its text is only the name shown.
    job.bank_path = Timbre_List->currentData().toString();
    job.folder = folder;
    job.format = *audio_format_from_name(*format);
    job.tempo_percent = practice_options.tempo_percent;
    job.count_in = practice_options.count_in;
    job.volumes = volumes_satb;
    job.tracks = tracks;
    // Turns the fraction done into a whole percentage, 0.427 into 42, and passes show_progress's
    // answer back to the writer.
    const RehearsalResult result = write_rehearsal_tracks(job, [this](double done) {
        return interaction->show_progress(rehearsal_title, "Écriture des pistes de répétition…",
                                          static_cast<int>(done * 100));
    });
    // Ends the progress display before any result message, whichever way the writing went.
    interaction->end_progress();
    // An error is reported even if the run was also cancelled; a cancelled run without one ends
    // silently.
    if (!result.error.isEmpty())
        interaction->warning("Erreur", "Les pistes de répétition n'ont pas pu être écrites : " +
                                           result.error);
    else if (!result.cancelled)
        interaction->information("Info.", QString("%1 pistes de répétition écrites dans « %2 ».")
                                              .arg(result.written.size())
                                              .arg(QDir::toNativeSeparators(folder)));
}
