#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include "app/kantilo_application.h"

// Every test executable gets the program's own application object (its failure
// hook stays off unless a test installs it), so widget and core tests share one main.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The page lists the banks of the build tree's sf2 folder.
    if (qEnvironmentVariableIsEmpty("KANTILO_RESOURCE_ROOT"))
        qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR);
    // What the program remembers goes to a folder of this run, never into the
    // user's own settings.
    const QTemporaryDir settings_dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
    KantiloApplication app(argc, argv);
    // The program always starts in a language: in the interface's own, its
    // catalogue gives the plural forms of its texts ("1 piste", "2 pistes").
    QTranslator own;
    if (own.load("kantilo_mg", QString(KANTILO_BUILD_DIR) + "/translations"))
        QCoreApplication::installTranslator(&own);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
