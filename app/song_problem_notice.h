#pragma once

#include <functional>

class UserInteraction;
struct CellPosition;
struct SongProblem;

// How every command of the window tells why the song gives no performance:
// a refused cell goes to `point_at`, which shows it selected with its
// warning; a bad tempo is told in a warning box.
void tell_song_problem(UserInteraction& interaction, const SongProblem& problem,
                       const std::function<void(const CellPosition&)>& point_at);
