#include "app/cli/commands.h"

#include <cstdio>

int run_parse(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: parse n'est pas encore disponible\n");
    return 2;
}
int run_pitch(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: pitch n'est pas encore disponible\n");
    return 2;
}
int run_keymark(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: keymark n'est pas encore disponible\n");
    return 2;
}
