#pragma once

#include <stdexcept>

#include <QString>

// A file that cannot be imported: not a score, damaged, or asking for too
// much. The text is the reason, in French, for the user.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& reason)
        : std::runtime_error(reason.toStdString()), reason_(reason) {}

    const QString& reason() const { return reason_; }

private:
    QString reason_;
};
