#pragma once

#include <QString>

// The clipboard the grid copies to and pastes from. The program uses the
// system's; tests and benchmarks put a private one in its place so that they
// neither depend on nor disturb the desktop's.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void set_text(const QString& text) = 0;
};
