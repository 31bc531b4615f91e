/*
 * Checks how the interface language is chosen and put to use: from the system's list of languages,
 * from a code, from the environment or a remembered setting, and finally by loading a catalogue.
 * The last two tests change state shared by the whole process, so they end by setting it again.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include "app/language.h"

namespace {

struct SystemCase {
    // In order of preference; the first language the program has wins, even behind unknown ones.
    QStringList ui_languages;
    Language expected;
};

class LanguageForSystem : public ::testing::TestWithParam<SystemCase> {};

TEST_P(LanguageForSystem, IsTheFirstOneSpokenElseTheInterfacesOwn) {
    EXPECT_EQ(language_for_system(GetParam().ui_languages), GetParam().expected)
        << GetParam().ui_languages.join(",").toStdString();
}

// Region, encoding and modifier are ignored and so is case, but the language code must match as a
// whole. Malagasy is the answer when nothing matches or the list is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageForSystem,
    ::testing::Values(
        SystemCase{{"en-GB"}, Language::english}, SystemCase{{"en_US.UTF-8"}, Language::english},
        SystemCase{{"EN"}, Language::english}, SystemCase{{"fr-CA", "fr"}, Language::french},
        SystemCase{{"fr_FR@euro"}, Language::french},
        // LANGUAGE=de:en: German first, which KANTILO does not speak.
        SystemCase{{"de-DE", "de", "en"}, Language::english},
        SystemCase{{"mg-MG", "en"}, Language::malagasy},
        SystemCase{{"de-DE", "es"}, Language::malagasy},
        // "english", "french": no such language codes.
        SystemCase{{"english", "french"}, Language::malagasy}, SystemCase{{}, Language::malagasy}));

TEST(LanguageCodes, NameTheThreeLanguagesInTheirOwnWords) {
    ASSERT_EQ(all_languages().size(), 3u);
    EXPECT_EQ(language_own_name(Language::malagasy), "Malagasy");
    EXPECT_EQ(language_own_name(Language::french), "Français");
    EXPECT_EQ(language_own_name(Language::english), "English");
    for (const LanguageInfo& info : all_languages())
        EXPECT_EQ(language_from_code(language_code(info.language)), info.language);
    // Blanks around a code and its case do not matter.
    EXPECT_EQ(language_from_code(" EN "), Language::english);
    EXPECT_EQ(language_from_code("de"), std::nullopt);
    EXPECT_EQ(language_from_code(""), std::nullopt);
}

TEST(LanguageToUse, IsTheEnvironmentsThenTheRememberedOne) {
    const QByteArray before = qgetenv("KANTILO_LANGUAGE");
    qputenv("KANTILO_LANGUAGE", "fr");
    EXPECT_EQ(language_to_use("en"), Language::french);
    // An unknown or empty value counts as no choice, so the remembered code decides.
    qputenv("KANTILO_LANGUAGE", "xx");
    EXPECT_EQ(language_to_use("en"), Language::english);
    qputenv("KANTILO_LANGUAGE", "");
    EXPECT_EQ(language_to_use("mg"), Language::malagasy);
    EXPECT_EQ(language_to_use("en"), Language::english);
    qputenv("KANTILO_LANGUAGE", before);
}

TEST(UseLanguage, LoadsTheCatalogueAndTheLocale) {
    const QString built = QString(KANTILO_BUILD_DIR) + "/translations";
    struct Case {
        Language language;
        QLocale::Language locale;
    };
    for (const Case c :
         {Case{Language::english, QLocale::English}, Case{Language::french, QLocale::French},
          Case{Language::malagasy, QLocale::Malagasy}}) {
        EXPECT_TRUE(use_language(c.language, built)) << language_code(c.language).toStdString();
        EXPECT_EQ(current_language(), c.language);
        // A default-constructed QLocale shows the application's default locale, which
        // use_language() has to set.
        EXPECT_EQ(QLocale().language(), c.locale);
    }
    const QTemporaryDir empty;
    // Without a catalogue the call reports failure, yet the language still changes: the loop had
    // ended on Malagasy.
    EXPECT_FALSE(use_language(Language::english, empty.path()));
    EXPECT_EQ(current_language(), Language::english);
    use_language(Language::malagasy, built);
}

} // namespace
