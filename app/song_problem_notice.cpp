/*
 * Sends a problem down one of two paths: with refused_cell set, only the callback runs and no box
 * opens here; otherwise song_problem_message() supplies the text of a warning.
 */
#include "app/song_problem_notice.h"

#include <QCoreApplication>

#include "app/user_interaction.h"
#include "playback/performance_plan.h"

void tell_song_problem(UserInteraction& interaction, const SongProblem& problem,
                       const std::function<void(const CellPosition&)>& point_at) {
    if (problem.refused_cell)
        point_at(*problem.refused_cell);
    else
        interaction.warning(QCoreApplication::translate("SolfaWindow", "Erreur"),
                            song_problem_message(problem, RefusedCellShown::selected));
}
