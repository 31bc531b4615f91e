#pragma once

#include "grid/clipboard.h"

// The desktop's clipboard, in its plain-text form.
class SystemClipboard : public Clipboard {
public:
    QString text() const override;
    void set_text(const QString& text) override;
};
