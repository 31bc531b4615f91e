#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTemporaryDir>

#include "app/qt_translations.h"

namespace {

QString button_text(QMessageBox& box, QMessageBox::StandardButton which) {
    return box.button(which)->text().remove('&');
}

QString translations_dir() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Each test is a process of its own under ctest; run by hand, the English
// test must come first, before a translator is installed.
TEST(StandardDialogs, StayEnglishWithoutTheTranslationFile) {
    const QTemporaryDir empty;
    EXPECT_FALSE(load_qt_french_translations(*qApp, empty.path()));
    QMessageBox box(QMessageBox::Question, "Première mesure", "Anacrouse ve ny Mesure voalohany?",
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(button_text(box, QMessageBox::Yes), "Yes");
    EXPECT_EQ(button_text(box, QMessageBox::No), "No");
}

TEST(StandardDialogs, SpeakFrenchWithQtsTranslation) {
    if (!QFileInfo::exists(translations_dir() + "/qtbase_fr.qm"))
        GTEST_SKIP() << "Qt's French translation is not installed";
    ASSERT_TRUE(load_qt_french_translations(*qApp));
    QMessageBox question(QMessageBox::Question, "Première mesure",
                         "Anacrouse ve ny Mesure voalohany?", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(button_text(question, QMessageBox::Yes), "Oui");
    EXPECT_EQ(button_text(question, QMessageBox::No), "Non");
    // The program's own texts are left as they are.
    EXPECT_EQ(question.windowTitle(), "Première mesure");
    EXPECT_EQ(question.text(), "Anacrouse ve ny Mesure voalohany?");

    QMessageBox save(QMessageBox::Warning, "Info.", "x", QMessageBox::Save | QMessageBox::Cancel);
    EXPECT_EQ(button_text(save, QMessageBox::Save), "Enregistrer");
    EXPECT_EQ(button_text(save, QMessageBox::Cancel), "Annuler");
}

} // namespace
