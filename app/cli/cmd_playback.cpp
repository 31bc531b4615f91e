#include "app/cli/commands.h"

#include <cstdio>

int run_events(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: events n'est pas encore disponible\n");
    return 2;
}
int run_render(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: render n'est pas encore disponible\n");
    return 2;
}
