#include <gtest/gtest.h>

#include "app/kantilo_application.h"

// Every test executable gets the program's own application object (its failure
// hook stays off unless a test installs it), so widget and core tests share one main.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KantiloApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
