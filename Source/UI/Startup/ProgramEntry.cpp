#include "UI/Startup/ProgramEntry.h"

#include "Mac/MacMFC/FileTools.h"
#include "UI/Startup/CommandLine.h"
#include "UI/Startup/Logging.h"
#include "UI/Startup/Threading.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QResource>
#include <QtGui/QFileOpenEvent>

#include <cstdlib>

namespace vq {

namespace {

constexpr const char* kLogFileSwitch = "log-file";
constexpr const char* kLogFileName = "VelzaQuorn.log";
constexpr const char* kIconResources = "vq_icons.rcc";
// Qt's high-DPI scaling attribute, kept only as a value since Qt 6 always scales.
constexpr int kHighDpiScalingAttribute = 20;

} // namespace

void InitLogging(int argc, const char* const* argv)
{
    base::CommandLine::Init(argc, argv);
    const base::CommandLine* pLine = base::CommandLine::ForCurrentProcess();
    logging::LoggingSettings settings;
    settings.logging_dest = logging::LOG_TO_SYSTEM_DEBUG_LOG | logging::LOG_TO_STDERR;
    settings.delete_old = logging::APPEND_TO_OLD_LOG_FILE;
    if (pLine != nullptr && pLine->HasSwitch(kLogFileSwitch)) {
        std::string path = pLine->GetSwitchValueASCII(kLogFileSwitch);
        if (path.empty())
            path = GetDefaultUserDir(kLogFileName).GetString();
        if (!path.empty()) {
            settings.logging_dest |= logging::LOG_TO_FILE;
            settings.log_file_path = path;
            settings.delete_old = logging::DELETE_OLD_LOG_FILE;
        }
    }
    logging::BaseInitLoggingImpl_built_with_NDEBUG(settings);
}

void PrepareProcess(int argc, char** argv)
{
    setenv("UNICODEMAP_JP", "open-19970715-ms", 1);
    // No JACK client of the program (the MIDI ports, a synthesiser's audio driver) may start a
    // JACK server of its own: without a running server they do without JACK.
    setenv("JACK_NO_START_SERVER", "1", 1);
    QCoreApplication::setAttribute(static_cast<Qt::ApplicationAttribute>(kHighDpiScalingAttribute), true);
    QCoreApplication::setOrganizationName(QString::fromLatin1(CVelzaQuorn4App::kOrganisation));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(CVelzaQuorn4App::kOrganisationDomain));
    QCoreApplication::setApplicationName(QString::fromLatin1(CVelzaQuorn4App::kAppName));
    // The user folder with every missing parent: on a fresh account none of them exists yet,
    // and the log file may be placed in it.
    const CString strUserDir = GetDefaultUserDir(nullptr);
    if (!strUserDir.IsEmpty())
        CreateDirectoryRecursively(strUserDir.GetString());
    const bool bUserDir = !strUserDir.IsEmpty() && QFileInfo(QString::fromUtf8(strUserDir.GetString())).isDir();
    InitLogging(argc, argv);
    if (!bUserDir)
        LOG(ERROR) << "Cannot create the user folder " << strUserDir.GetString();
    InitThreading();
}

QString ExecutableFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

bool RegisterIconResources(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kIconResources));
    if (QResource::registerResource(path))
        return true;
    LOG(ERROR) << "Cannot register the image resources " << path.toStdString();
    return false;
}

void PostFileOpenArguments()
{
    const base::CommandLine* pLine = base::CommandLine::ForCurrentProcess();
    if (pLine == nullptr)
        return;
    for (const std::string& arg : pLine->GetArgs()) {
        const QString path = QFileInfo(QString::fromLocal8Bit(arg.c_str())).absoluteFilePath();
        QCoreApplication::postEvent(QCoreApplication::instance(), new QFileOpenEvent(path));
    }
}

int RunProgram(int argc, char** argv)
{
    PrepareProcess(argc, argv);
    // Before the window icon and every picture of the program loads.
    RegisterIconResources(ExecutableFolder());
    {
        CVelzaQuorn4App app(argc, argv);
        PostFileOpenArguments();
        if (app.InitApplication()) {
            app.InitInstance();
            app.Run();
        }
    }
    logging::ShutdownLogging();
    return 0;
}

} // namespace vq
