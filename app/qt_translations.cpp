/*
 * Finds Qt's translation folder, through the call the Qt version offers, and installs the French
 * catalogue from it.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
QString qt_translations_dir() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}
} // namespace

bool load_qt_french_translations(QCoreApplication& app, const QString& folder) {
    // Owned by the application, because installTranslator takes no ownership and the translator
    // must outlive this call.
    auto* translator = new QTranslator(&app);
    if (!translator->load("qtbase_fr", folder.isEmpty() ? qt_translations_dir() : folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
