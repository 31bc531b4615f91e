#pragma once

// Exit statuses of the program.
enum ExitStatus : int {
    exit_ok = 0,            // normal end, and a setup dialog cancelled at start-up
    exit_startup_failed = 1 // the editor page could not be built
};
