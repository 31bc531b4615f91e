/*
 * Runs kantilo-cli --help once for each row of a table of environment variables and tells from the
 * word for usage which language the program chose. Each run starts from the system's environment
 * without its language variables, then adds the row's settings.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct EnvironmentCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    QStringList settings; // NAME=VALUE
    bool english;
};

class LanguageOfTheSystem : public ::testing::TestWithParam<EnvironmentCase> {};

// The real program reads the system's language as its users set it, in
// the environment of its process.
TEST_P(LanguageOfTheSystem, DecidesTheCommandLinesLanguage) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Taken out so that the machine's own settings can't decide a row such as NoneSet.
    for (const char* name : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES", "KANTILO_LANGUAGE"})
        env.remove(name);
    // Splits at the first = sign: LANGUAGE=fr:en gives the name LANGUAGE and the value fr:en.
    for (const QString& setting : GetParam().settings)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QString(KANTILO_BUILD_DIR) + "/kantilo-cli", {"--help"});
    process.waitForFinished(60000);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    ASSERT_EQ(process.exitCode(), 0);
    // Both words are checked, so an empty help fails one of the two whichever language is
    // expected.
    EXPECT_EQ(help.contains("Usage"), GetParam().english) << help.toStdString();
    EXPECT_EQ(help.contains("Utilisation"), !GetParam().english) << help.toStdString();
}

// French is expected where no setting leads to English. With LANGUAGE=de:en, de is passed over and
// en is taken, although LANG names German.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageOfTheSystem,
    ::testing::Values(
        EnvironmentCase{"EnglishLang", {"LANG=en_GB.UTF-8"}, true},
        EnvironmentCase{"FrenchLang", {"LANG=fr_FR.UTF-8"}, false},
        EnvironmentCase{"OtherLang", {"LANG=de_DE.UTF-8"}, false},
        EnvironmentCase{"NoneSet", {}, false},
        EnvironmentCase{"LanguageBeforeLang", {"LANGUAGE=fr:en", "LANG=en_US.UTF-8"}, false},
        EnvironmentCase{"LanguageListFallsThrough", {"LANGUAGE=de:en", "LANG=de_DE.UTF-8"}, true},
        EnvironmentCase{"KantiloLanguageWins", {"KANTILO_LANGUAGE=en", "LANG=fr_FR.UTF-8"}, true},
        EnvironmentCase{
            "KantiloLanguageBackToOwn", {"KANTILO_LANGUAGE=mg", "LANG=en_US.UTF-8"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
