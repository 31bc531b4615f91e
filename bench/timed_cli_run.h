#pragma once

#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>

extern char** environ;

// One run of the built kantilo-cli, timed, with its peak memory.
struct Run {
    int status = -1;
    double seconds = 0;
    double cpu_seconds = 0; // user and system: what the run costs on a machine of its own
    long peak_kib = 0;
};

// Runs `program` (a full path) with `args`, its standard output and error
// thrown away; the time and memory of the processes it waits for count too.
inline Run run_program(const QString& path, const QStringList& args) {
    const QByteArray program = path.toUtf8();
    QList<QByteArray> owned{program};
    for (const QString& a : args)
        owned << a.toUtf8();
    std::vector<char*> argv;
    for (QByteArray& a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ) != 0)
        return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peak_kib = usage.ru_maxrss;
    run.cpu_seconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                      (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Runs kantilo-cli with `args`, its standard output and error thrown away.
inline Run run_cli(const QStringList& args) {
    return run_program(QCoreApplication::applicationDirPath() + "/../kantilo-cli", args);
}
