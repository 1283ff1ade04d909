#include "Support/TestEnvironment.h"

#include "Mac/MacOthers/System/FontSubstitutes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdlib>

namespace {
QTemporaryDir* g_configHome = nullptr;
}

QString vq::test::ConfigHome()
{
    return g_configHome ? g_configHome->path() : QString();
}

int main(int argc, char** argv)
{
    // Settings written by the code under test must never reach the developer's own store.
    QTemporaryDir configHome;
    g_configHome = &configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", configHome.path().toUtf8()); // private (0700), as Qt expects
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Texts in the faces the program names are drawn in their stand-ins, as in the application.
    vq::InstallFontSubstitutes();
    const int result = RUN_ALL_TESTS();
    g_configHome = nullptr;
    return result;
}
