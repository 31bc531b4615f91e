#pragma once

#include <stdexcept>

#include <QString>

// A MusicXML file that cannot be imported: not MusicXML, damaged, or asking
// for too much. The text is the reason, in French, for the user.
class MusicXmlError : public std::runtime_error {
public:
    explicit MusicXmlError(const QString& reason)
        : std::runtime_error(reason.toStdString()), reason_(reason) {}

    const QString& reason() const { return reason_; }

private:
    QString reason_;
};
