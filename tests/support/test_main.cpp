#include <gtest/gtest.h>

#include "app/kantilo_application.h"

// Every test executable gets the program's own application object (its failure
// hook stays off unless a test installs it), so widget and core tests share one main.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The page lists the banks of the build tree's sf2 folder.
    if (qEnvironmentVariableIsEmpty("KANTILO_RESOURCE_ROOT"))
        qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR);
    KantiloApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
