#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTranslator>

// The core's tests: no widget, so no widget application. The PDF layout
// measures text with fonts, which only a GUI application provides, so the
// application is a GUI one on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KANTILO_RESOURCE_ROOT"))
        qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR);
    QGuiApplication app(argc, argv);
    // The programs always start in a language: in the interface's own, its
    // catalogue gives the plural forms of its texts ("1 chant", "2 chants").
    QTranslator own;
    if (own.load("kantilo_mg", QString(KANTILO_BUILD_DIR) + "/translations"))
        QCoreApplication::installTranslator(&own);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
