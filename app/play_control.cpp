#include "app/play_control.h"

#include "app/page_sound.h"
#include "app/user_interaction.h"
#include "playback/performance_plan.h"
#include "playback/plan_player.h"
#include "playback/sung_events.h"
#include "song/song.h"

PlayControl::PlayControl(PageSound& sound, UserInteraction& interaction, QObject* parent)
    : QObject(parent), sound_(sound), interaction_(interaction) {}

PlayControl::~PlayControl() = default;

void PlayControl::play(const Song& song, int start_column, std::optional<MeasureRange> loop,
                       const PracticeOptions& practice) {
    const PerformancePlan plan = plan_performance(song, start_column);
    if (plan.refused) {
        emit refused(*plan.refused);
        return;
    }
    start_column_ = start_column;
    emit starting();
    if (plan.bad_tempo) {
        interaction_.warning(tr("Erreur"), tr("Veuillez indiquer un tempo valide."));
        return;
    }

    if (engine_) {
        // The new performance takes over: nothing more from the old one, and
        // nothing of it left sounding.
        engine_->cancel_and_release();
        engine_.reset();
    }
    const int bank = sound_.synthesizer() ? sound_.load_bank(sound_.chosen_bank()) : -1;
    engine_ = std::make_unique<PlanPlayer>(sound_.synthesizer(), bank, sound_.volumes(), plan);
    engine_->practice = practice;
    engine_->loop_measures = loop;
    int singing_bank = -1;
    if (practice.sing)
        if (const SingingBank* sung = sound_.singing_bank(singing_bank)) {
            engine_->singing =
                SungVoices{*sung, voices_that_sing(practice.focus_voice), plan.key_marks};
            engine_->singing_bank_id = singing_bank;
        }
    engine_->on_measure = [this](int measure) { emit measure_reached(measure); };
    engine_->set_up_channels();
    engine_->start();
}

void PlayControl::stop() {
    if (engine_)
        engine_->stop();
}
