#pragma once

#include <QStringList>

// Each subcommand gets the arguments after its name and returns the exit
// status: 0 success, 1 input refused, 2 wrong usage.
int run_parse(const QStringList& args);
int run_pitch(const QStringList& args);
int run_keymark(const QStringList& args);
int run_record(const QStringList& args);
int run_encode(const QStringList& args);
int run_show(const QStringList& args);
int run_save(const QStringList& args);
int run_events(const QStringList& args);
int run_render(const QStringList& args);
int run_pdf(const QStringList& args);
