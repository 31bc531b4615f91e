/*
 * Switches the language several times and reads the standard buttons of a new message box after
 * each switch, comparing them with the expected words. The test needs Qt's own French catalogue
 * and is skipped where that is not installed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>

#include "app/language.h"

namespace {

// Qt marks a button's shortcut letter with '&', which may differ by platform or translation, so
// "&Oui" is compared as "Oui". The box must hold the button asked for.
QString button_text(QMessageBox& box, QMessageBox::StandardButton which) {
    return box.button(which)->text().remove('&');
}

QString translations_dir() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 renamed location() to path().
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// The interface's own texts (Malagasy labels, French messages) come with
// Qt's buttons in French, and English with Qt's own English; switching back
// and forth leaves no catalogue of the other language behind.
TEST(StandardDialogs, FollowTheLanguage) {
    if (!QFileInfo::exists(translations_dir() + "/qtbase_fr.qm"))
        GTEST_SKIP() << "Qt's French translation is not installed";
    struct Case {
        Language language;
        const char* yes;
        const char* no;
        const char* cancel;
    };
    // English comes again after French, so a French catalogue left installed would show in the
    // last case.
    const Case cases[] = {
        {Language::malagasy, "Oui", "Non", "Annuler"},
        {Language::english, "Yes", "No", "Cancel"},
        {Language::french, "Oui", "Non", "Annuler"},
        {Language::english, "Yes", "No", "Cancel"},
    };
    for (const Case& c : cases) {
        use_language(c.language);
        // Built anew on each turn, after the switch, so its buttons take their texts from the
        // language just set.
        QMessageBox box(QMessageBox::Question, "Première mesure",
                        "Anacrouse ve ny Mesure voalohany?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(button_text(box, QMessageBox::Yes), c.yes)
            << language_code(c.language).toStdString();
        EXPECT_EQ(button_text(box, QMessageBox::No), c.no);
        EXPECT_EQ(button_text(box, QMessageBox::Cancel), c.cancel);
        EXPECT_EQ(current_language(), c.language);
    }
}

} // namespace
