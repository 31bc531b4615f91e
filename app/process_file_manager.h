#pragma once

#include "app/file_manager.h"

// The real file manager, started as a separate process.
class ProcessFileManager : public FileManager {
public:
    // Throws std::runtime_error when the program cannot be started; its exit
    // status is of no interest.
    void run(const QString& program, const QStringList& arguments) override;
};
