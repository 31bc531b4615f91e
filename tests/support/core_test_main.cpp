#include <gtest/gtest.h>

#include <QGuiApplication>

// The core's tests: no widget, so no widget application. The PDF layout
// measures text with fonts, which only a GUI application provides, so the
// application is a GUI one on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KANTILO_RESOURCE_ROOT"))
        qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
