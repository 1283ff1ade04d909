#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QResource>
#include <QtCore/QTemporaryDir>

// Each layer's tests get the application object its classes need, and no more: the core's
// tests run without any GUI library.
#if defined(VQ_TEST_APP_CORE)
#include <QtCore/QCoreApplication>
using TestApplication = QCoreApplication;
#elif defined(VQ_TEST_APP_GUI)
#include "Mac/MacOthers/System/Gui/FontSubstitutes.h"
#include <QtGui/QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include "Mac/MacMFC/Window/WindowFunctions.h"
#include "Mac/MacOthers/System/Gui/FontSubstitutes.h"
#include <QtWidgets/QApplication>
using TestApplication = QApplication;
#endif
#if defined(VQ_TEST_APP_UI)
#include "Preferences/DialogPropertiesManager.h"
#include "UI/Themes/VQQtComboBoxStyle.h"
#endif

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
    // As in the program: a sound device that tries JACK never starts a server of its own.
    qputenv("JACK_NO_START_SERVER", "1");

    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
#if defined(VQ_ICONS_RCC)
    // The generated images and cursors, under the paths of the bitmap table.
    if (!QResource::registerResource(QStringLiteral(VQ_ICONS_RCC)))
        qFatal("Cannot register %s", VQ_ICONS_RCC);
#endif
#if !defined(VQ_TEST_APP_CORE)
    // Texts in the faces the program names are drawn in their stand-ins, as in the application.
    vq::InstallFontSubstitutes();
#endif
#if defined(VQ_TEST_APP_WIDGETS) || defined(VQ_TEST_APP_UI)
    vq::AfxInstallWindowLayer();
#endif
#if defined(VQ_TEST_APP_UI)
    vq::InstallPropertiesDialog();
    vq::InstallComboBoxStyle();
#endif
    const int result = RUN_ALL_TESTS();
    g_configHome = nullptr;
    return result;
}
