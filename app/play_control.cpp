#include "app/play_control.h"

#include "app/page_sound.h"
#include "app/song_problem_notice.h"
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
    SongReading reading = read_performance(song, start_column);
    if (const std::optional<SongProblem>& problem = reading.problem()) {
        // A refused cell stops Play before it starts; a bad tempo once the
        // grid has let go of its cursor.
        if (problem->bad_tempo()) {
            start_column_ = start_column;
            emit starting();
        }
        tell_song_problem(interaction_, *problem,
                          [this](const CellPosition& cell) { emit refused(cell); });
        return;
    }
    start_column_ = start_column;
    emit starting();

    // The new performance takes over: nothing more from the old one, and
    // nothing of it left sounding. It is torn down once the new one has
    // started, so that the first note does not wait for it.
    const std::unique_ptr<PlanPlayer> previous = std::move(engine_);
    if (previous)
        previous->cancel_and_release();
    PlayRequest request;
    request.synth = sound_.synthesizer();
    request.bank_id = request.synth ? sound_.load_bank(sound_.chosen_bank()) : -1;
    request.volumes = sound_.volumes();
    request.plan = std::move(reading).plan();
    request.practice = practice;
    request.loop = loop;
    int singing_bank = -1;
    if (practice.sing)
        if (const SingingBank* sung = sound_.singing_bank(singing_bank)) {
            request.singing =
                SungVoices{*sung, voices_that_sing(practice.focus_voice), request.plan.key_marks};
            request.singing_bank_id = singing_bank;
        }
    request.on_measure = [this](int measure) { emit measure_reached(measure); };
    engine_ = std::make_unique<PlanPlayer>(std::move(request));
    engine_->set_up_channels();
    engine_->start();
}

void PlayControl::stop() {
    if (engine_)
        engine_->stop();
}
