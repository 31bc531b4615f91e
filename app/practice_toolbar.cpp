/*
 * Builds the practice widgets and keeps one PracticeOptions value in step with them. A user's edit
 * goes from the widget's signal through change, which writes one field and emits options_changed.
 * A call to apply goes the other way: it sets the widgets from a given value while applying_ holds
 * the signal back. The texts come from retranslate, which runs at construction and again when the
 * language changes.
 */
#include "app/practice_toolbar.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSpinBox>

#include "app/icon.h"
#include "song/voice.h"

PracticeToolbar::PracticeToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName("practice_toolbar");

    loop_action_ = new QAction(icon("repeat"), QString(), this);
    loop_action_->setCheckable(true);
    // The inner lambda captures nothing, so it converts to the plain function pointer that change
    // takes; `on` reaches it as 0 or 1.
    connect(loop_action_, &QAction::toggled, this,
            [this](bool on) { change([](PracticeOptions& o, int v) { o.loop = v; }, on); });
    addAction(loop_action_);
    addSeparator();

    tempo_label_ = new QLabel(this);
    addWidget(tempo_label_);
    tempo_box_ = new QSpinBox(this);
    // Set before the connection, since a new range may move the box off its initial 0 and that is
    // no choice of the user's.
    tempo_box_->setRange(PracticeOptions::min_tempo_percent, PracticeOptions::max_tempo_percent);
    tempo_box_->setSingleStep(5);
    connect(tempo_box_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int percent) {
        change([](PracticeOptions& o, int v) { o.tempo_percent = v; }, percent);
    });
    addWidget(tempo_box_);
    addSeparator();

    count_in_box_ = new QCheckBox(this);
    connect(count_in_box_, &QCheckBox::toggled, this,
            [this](bool on) { change([](PracticeOptions& o, int v) { o.count_in = v; }, on); });
    addWidget(count_in_box_);
    addSeparator();

    focus_label_ = new QLabel(this);
    addWidget(focus_label_);
    focus_list_ = new QComboBox(this);
    // Its names change length with the language.
    focus_list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // No voice in particular (-1) first, then each voice by its index.
    focus_list_->addItem(QString(), -1);
    // The rows must follow voice_index order: the handler below, retranslate and apply all work
    // out a row by adding or taking one, and do not look up the stored data.
    for (Voice voice : all_voices)
        focus_list_->addItem(QString(), voice_index(voice));
    // Connected after the rows are added, because the first addItem selects row 0 and would count
    // as a change. Row 0 gives -1, row 3 gives voice 2.
    connect(focus_list_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        change([](PracticeOptions& o, int v) { o.focus_voice = v; }, index - 1);
    });
    addWidget(focus_list_);
    sing_box_ = new QCheckBox(this);
    connect(sing_box_, &QCheckBox::toggled, this,
            [this](bool on) { change([](PracticeOptions& o, int v) { o.sing = v; }, on); });
    addWidget(sing_box_);
    addSeparator();

    rehearsal_action_ = new QAction(icon("headphones"), QString(), this);
    addAction(rehearsal_action_);

    retranslate();
    apply(options_);
}

void PracticeToolbar::retranslate() {
    setWindowTitle(tr("Répétition"));
    loop_action_->setText(tr("Boucle"));
    loop_action_->setToolTip(tr("Boucle : Play répète les mesures sélectionnées jusqu'à l'arrêt"));
    tempo_label_->setText(tr("Tempo de travail : "));
    tempo_box_->setSuffix(tr(" %"));
    tempo_box_->setToolTip(tr("Le tempo du chant pour l'écoute et les pistes de répétition"));
    count_in_box_->setText(tr("Décompte"));
    count_in_box_->setToolTip(tr("Une mesure de clics avant la première note"));
    focus_label_->setText(tr("Voix : "));
    // Renaming the items keeps the chosen one: no option changes.
    focus_list_->setItemText(0, tr("Toutes les voix"));
    for (Voice voice : all_voices)
        focus_list_->setItemText(voice_index(voice) + 1, voice_name(voice));
    focus_list_->setToolTip(tr("La voix mise en avant, les autres plus douces"));
    sing_box_->setText(tr("Chanter les notes"));
    sing_box_->setToolTip(tr("La voix mise en avant chante ses syllabes (do, ré, mi…) au lieu de "
                             "jouer ; avec « Toutes les voix », les quatre chantent"));
    rehearsal_action_->setText(tr("Pistes de répétition…"));
}

// Qt sends LanguageChange when a translator is installed or removed.
void PracticeToolbar::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QToolBar::changeEvent(e);
}

// The field is written before the signal goes out, so a slot that reads options() finds the new
// value. During apply the field is still written, silently.
void PracticeToolbar::change(void (*set)(PracticeOptions&, int), int value) {
    set(options_, value);
    if (applying_ == 0)
        emit options_changed(options_);
}

void PracticeToolbar::apply(const PracticeOptions& options) {
    ++applying_;
    options_ = options;
    loop_action_->setChecked(options.loop);
    tempo_box_->setValue(options.tempo_percent);
    count_in_box_->setChecked(options.count_in);
    // Voices -1 to 3 become rows 0 to 4; a focus_voice of 7 would select row 4.
    focus_list_->setCurrentIndex(std::clamp(options.focus_voice, -1, 3) + 1);
    sing_box_->setChecked(options.sing);
    --applying_;
}
