#include "app/cli/commands.h"

#include <cstdio>

int run_record(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: record n'est pas encore disponible\n");
    return 2;
}
int run_encode(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: encode n'est pas encore disponible\n");
    return 2;
}
int run_show(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: show n'est pas encore disponible\n");
    return 2;
}
int run_save(const QStringList&) {
    std::fprintf(stderr, "kantilo-cli: save n'est pas encore disponible\n");
    return 2;
}
