#pragma once
// Opt-in for tests that need Qt's windowing: one QApplication for the whole
// test program, on the platform that QT_QPA_PLATFORM names (offscreen in CTest).

#include <QApplication>

namespace testing_support {

inline QApplication& EnsureQtApplication() {
    static int argc = 1;
    static char name[] = "spindo-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* created = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return created;
    }();
    return *app;
}

}  // namespace testing_support
