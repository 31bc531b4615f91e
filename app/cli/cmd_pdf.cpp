#include "app/cli/commands.h"

#include <cstdio>

int run_pdf(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: pdf n'est pas encore disponible\n");
    return 2;
}
