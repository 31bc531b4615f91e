#pragma once

#include "app/qt_user_interaction.h"

// Qt's dialogs, except that the open dialog answers at once with one file.
class OpeningInteraction : public QtUserInteraction {
public:
    using QtUserInteraction::QtUserInteraction;

    QString file;

    QString get_open_file_name(const QString&, const QString&, const QString&) override {
        return file;
    }
};
