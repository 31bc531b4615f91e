#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

// The languages KANTILO speaks. Malagasy is the interface's own: its texts
// are the catalogue's source texts (Malagasy labels, French messages), so it
// needs no catalogue of its own but the one for its plural forms.
enum class Language { malagasy, french, english };

struct LanguageInfo {
    Language language;
    // The code of KANTILO_LANGUAGE and of the catalogue file (kantilo_CODE.qm).
    const char* code;
    // The name written in the language itself, as the choice shows it.
    const char* own_name;
};

// Every language in the order the choice lists them.
const std::vector<LanguageInfo>& all_languages();
QString language_code(Language language);
QString language_own_name(Language language);
std::optional<Language> language_from_code(const QString& code);

// The language of a system whose preferred languages are `ui_languages`
// (QLocale::uiLanguages(), which honours LANGUAGE and LANG): the first of
// them that KANTILO speaks in full, else the interface's own.
Language language_for_system(const QStringList& ui_languages);

// KANTILO_LANGUAGE when it names a language, else `remembered` (the
// program's stored choice, empty for none), else the system's.
Language language_to_use(const QString& remembered = {});

// Installs the catalogues of `language` (KANTILO's and Qt's own) in place of
// those installed before, and makes its locale the default one, so that
// dates and sorting follow. Widgets receive a LanguageChange event.
// `folder` holds kantilo_CODE.qm: the translations folder of the resource
// root unless a test gives another. False when KANTILO's catalogue for the
// language could not be loaded (the source texts then stand).
bool use_language(Language language, const QString& folder = {});

// The language of the last use_language(); the interface's own before.
Language current_language();
