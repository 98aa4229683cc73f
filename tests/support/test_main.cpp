#include "platform/sys/program_end.h"

#include <QApplication>

#include <gtest/gtest.h>

// Every test program runs with a QApplication (offscreen under ctest) so window tests can share it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Ending the program must not end the test run: tests catch sys::ProgramEnded instead.
    sys::setProgramEndAction([](int code) { throw sys::ProgramEnded{code}; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
