#pragma once

#include <QString>

class QCoreApplication;

// Loads Qt's own French translations (qtbase_fr) into the application, so the
// standard buttons and dialogs read "Oui", "Non", "Annuler"... like the rest of
// the program. Without the translation file they stay in English; false then.
// `folder` is where Qt keeps its translations unless a test gives another.
bool load_qt_french_translations(QCoreApplication& app, const QString& folder = {});
