/*
 * Picks the interface language and keeps its translators installed. language_to_use tries the
 * environment, then the remembered code, then the system's list; use_language then swaps the
 * catalogues and the default locale. The lookups between language, code and name all scan the
 * table in all_languages. The current language and its translators sit in one static object, which
 * owns them for the rest of the run.
 */
#include "app/language.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include "app/resources.h"

namespace {
QString qt_translations_dir() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 offers this lookup as path(); Qt 5 has only location().
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

struct InstalledCatalogues {
    Language language = Language::malagasy;
    std::unique_ptr<QTranslator> own;
    std::unique_ptr<QTranslator> qt;
};

// Created on the first call. Until use_language runs it holds Malagasy and no translators.
InstalledCatalogues& installed() {
    static InstalledCatalogues catalogues;
    return catalogues;
}

std::unique_ptr<QTranslator> load_catalogue(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // Null stands for a catalogue that could not be loaded; use_language tests for it before
    // installing.
    if (!translator->load(name, folder))
        return nullptr;
    return translator;
}

// The interface's own texts are French messages beside Malagasy labels; Qt's
// buttons read French with them, as they always have.
QString qt_catalogue_language(Language language) {
    return language == Language::english ? "en" : "fr";
}

QLocale locale_of(Language language) {
    // There is no default case, so the compiler can warn when a new language is left out. Malagasy
    // shares the return after the switch, which also covers a value outside the enum.
    switch (language) {
    case Language::english:
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case Language::french:
        return QLocale(QLocale::French, QLocale::France);
    case Language::malagasy:
        break;
    }
    return QLocale(QLocale::Malagasy, QLocale::Madagascar);
}
} // namespace

const std::vector<LanguageInfo>& all_languages() {
    static const std::vector<LanguageInfo> table = {
        {Language::malagasy, "mg", "Malagasy"},
        {Language::french, "fr", "Français"},
        {Language::english, "en", "English"},
    };
    return table;
}

QString language_code(Language language) {
    for (const LanguageInfo& info : all_languages())
        if (info.language == language)
            return info.code;
    return {};
}

QString language_own_name(Language language) {
    for (const LanguageInfo& info : all_languages())
        if (info.language == language)
            return QString::fromUtf8(info.own_name);
    return {};
}

std::optional<Language> language_from_code(const QString& code) {
    // Trimmed and lowercased first, so " EN " finds english. An empty or unknown code matches no
    // entry and gives nullopt.
    const QString wanted = code.trimmed().toLower();
    for (const LanguageInfo& info : all_languages())
        if (wanted == QLatin1String(info.code))
            return info.language;
    return std::nullopt;
}

Language language_for_system(const QStringList& ui_languages) {
    // The order of the list decides: with "de-DE", "en-GB", "fr", the first yields "de", which is
    // not in the table, and the second yields "en", so English is used and "fr" is not looked at.
    for (const QString& name : ui_languages) {
        // "en-GB", "en_US", "fr", "fr-CA"...: the language is what comes
        // before the first separator.
        if (const auto spoken =
                language_from_code(name.section(QRegularExpression("[-_.@]"), 0, 0)))
            return *spoken;
    }
    return Language::malagasy;
}

Language language_to_use(const QString& remembered) {
    // An unset variable or an unknown code does not stop the search; it goes on to the remembered
    // choice.
    if (const auto forced = language_from_code(qEnvironmentVariable("KANTILO_LANGUAGE")))
        return *forced;
    if (const auto chosen = language_from_code(remembered))
        return *chosen;
    return language_for_system(QLocale::system().uiLanguages());
}

bool use_language(Language language, const QString& folder) {
    InstalledCatalogues& catalogues = installed();
    // The application keeps plain pointers to its translators, so the old ones are taken out
    // before the assignments below destroy them.
    if (catalogues.own)
        QCoreApplication::removeTranslator(catalogues.own.get());
    if (catalogues.qt)
        QCoreApplication::removeTranslator(catalogues.qt.get());
    catalogues.language = language;
    QLocale::setDefault(locale_of(language));
    catalogues.qt =
        load_catalogue("qtbase_" + qt_catalogue_language(language), qt_translations_dir());
    if (catalogues.qt)
        QCoreApplication::installTranslator(catalogues.qt.get());
    // Qt searches the translator installed last first, so KANTILO's own texts win over Qt's where
    // both have an entry.
    catalogues.own = load_catalogue("kantilo_" + language_code(language),
                                    folder.isEmpty() ? resource_path("translations") : folder);
    if (catalogues.own)
        QCoreApplication::installTranslator(catalogues.own.get());
    // Only KANTILO's catalogue counts here; a missing Qt one leaves Qt's texts untranslated and
    // the result unchanged.
    return catalogues.own != nullptr;
}

Language current_language() {
    return installed().language;
}
