#include <QApplication>
#include <gtest/gtest.h>

// Every test executable gets a QApplication, so widget and core tests share one main.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The page lists the banks of the build tree's sf2 folder.
    if (qEnvironmentVariableIsEmpty("KANTILO_RESOURCE_ROOT"))
        qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
