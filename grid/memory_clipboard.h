#pragma once

#include "grid/clipboard.h"

// A clipboard that lives only in memory, for tests and benchmarks.
class MemoryClipboard : public Clipboard {
public:
    explicit MemoryClipboard(QString text = {}) : content(std::move(text)) {}
    QString text() const override { return content; }
    void set_text(const QString& text) override {
        content = text;
        ++writes;
    }

    QString content;
    int writes = 0;
};
