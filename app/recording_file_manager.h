#pragma once

#include <vector>

#include "app/file_manager.h"

// A file manager that only writes down what it was asked to run, for tests.
class RecordingFileManager : public FileManager {
public:
    struct Call {
        QString program;
        QStringList arguments;
    };

    void run(const QString& program, const QStringList& arguments) override {
        calls.push_back({program, arguments});
    }

    std::vector<Call> calls;
};
