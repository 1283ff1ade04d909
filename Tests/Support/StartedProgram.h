#pragma once
// The program started in process, as the benchmarks that measure it start it: offscreen, its
// settings and data in folders of its own, in English, without the task window, the About box of
// the start accepted; a score written to a file and opened in a score window as the user opens
// one. Make a ProgramProcess before the application object and call InstallProgramLayers after.

#include "Mac/MacMFC/Window/WindowFunctions.h"
#include "Mac/MacOthers/System/Gui/FontSubstitutes.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "Preferences/DialogPropertiesManager.h"
#include "Support/BenchmarkMusic.h"
#include "Support/DravikFace.h"
#include "Support/ModalDriver.h"
#include "UI/Startup/Threading.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialog>

#include <memory>
#include <string>

namespace vq::test {

// The settings and data folders of the process, and the offscreen platform unless one is named.
struct ProgramProcess
{
    ProgramProcess()
    {
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir configHome;
    QTemporaryDir dataHome;
};

// What the program's main installs once the application object exists.
inline void InstallProgramLayers()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(CVelzaQuorn4App::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(CVelzaQuorn4App::kAppName));
    InstallFontSubstitutes();
    AfxInstallWindowLayer();
    InstallPropertiesDialog();
    InitThreading();
    LoadDravikFace();
}

struct StartedProgram
{
    StartedProgram(int& argc, char** argv)
    {
        CMacPreferences(CVelzaQuorn4App::kOrganisation, CVelzaQuorn4App::kAppName)
            .SetString("Language", "Language", "English");
        pApp = std::make_unique<CVelzaQuorn4App>(argc, argv);
        pApp->InitializeProperties();
        pApp->InitializeHiddenProperties();
        pApp->SetPropertyValue_bool(CVelzaQuorn4App::kPropShowTaskWindow, false);
        // The About box of the start.
        ModalDriver driver({[](QDialog* pDialog) { pDialog->accept(); }});
        bStarted = pApp->InitInstance();
    }
    ~StartedProgram()
    {
        if (pApp != nullptr && bStarted)
            pApp->CloseAllDocuments(false);
    }

    // The score saved to a file and opened; false, with the reason printed, when it is not the
    // music a benchmark measures.
    bool Open(const Bytes& bytes, const char* pszWhat)
    {
        if (!bStarted || !ReportBenchmarkScore(pszWhat, bytes))
            return false;
        const std::string path = (folder.path() + "/score.zaz").toStdString();
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        pDocument = pApp->OpenDocumentFile(path.c_str());
        return pDocument != nullptr;
    }

    QTemporaryDir folder;
    std::unique_ptr<CVelzaQuorn4App> pApp;
    CDocument* pDocument = nullptr;
    bool bStarted = false;
};

} // namespace vq::test
