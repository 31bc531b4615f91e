#include "app/practice_toolbar.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "app/icon.h"

PracticeToolbar::PracticeToolbar(QWidget* parent) : QToolBar("Répétition", parent) {
    setObjectName("practice_toolbar");

    loop_action_ = new QAction(icon("repeat"), "Boucle", this);
    loop_action_->setCheckable(true);
    loop_action_->setToolTip("Boucle : Play répète les mesures sélectionnées jusqu'à l'arrêt");
    connect(loop_action_, &QAction::toggled, this,
            [this](bool on) { change([](PracticeOptions& o, int v) { o.loop = v; }, on); });
    addAction(loop_action_);
    addSeparator();

    addWidget(new QLabel("Tempo de travail : ", this));
    tempo_box_ = new QSpinBox(this);
    tempo_box_->setRange(PracticeOptions::min_tempo_percent, PracticeOptions::max_tempo_percent);
    tempo_box_->setSingleStep(5);
    tempo_box_->setSuffix(" %");
    tempo_box_->setToolTip("Le tempo du chant pour l'écoute et les pistes de répétition");
    connect(tempo_box_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int percent) {
        change([](PracticeOptions& o, int v) { o.tempo_percent = v; }, percent);
    });
    addWidget(tempo_box_);
    addSeparator();

    count_in_box_ = new QCheckBox("Décompte", this);
    count_in_box_->setToolTip("Une mesure de clics avant la première note");
    connect(count_in_box_, &QCheckBox::toggled, this,
            [this](bool on) { change([](PracticeOptions& o, int v) { o.count_in = v; }, on); });
    addWidget(count_in_box_);
    addSeparator();

    addWidget(new QLabel("Voix : ", this));
    focus_list_ = new QComboBox(this);
    focus_list_->addItems({"Toutes les voix", "Soprano", "Alto", "Ténor", "Basse"});
    focus_list_->setToolTip("La voix mise en avant, les autres plus douces");
    connect(focus_list_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        change([](PracticeOptions& o, int v) { o.focus_voice = v; }, index - 1);
    });
    addWidget(focus_list_);
    sing_box_ = new QCheckBox("Chanter les notes", this);
    sing_box_->setToolTip("La voix mise en avant chante ses syllabes (do, ré, mi…) au lieu de "
                          "jouer ; avec « Toutes les voix », les quatre chantent");
    connect(sing_box_, &QCheckBox::toggled, this,
            [this](bool on) { change([](PracticeOptions& o, int v) { o.sing = v; }, on); });
    addWidget(sing_box_);
    addSeparator();

    rehearsal_action_ = new QAction(icon("headphones"), "Pistes de répétition…", this);
    addAction(rehearsal_action_);

    apply(options_);
}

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
    focus_list_->setCurrentIndex(std::clamp(options.focus_voice, -1, 3) + 1);
    sing_box_->setChecked(options.sing);
    --applying_;
}
