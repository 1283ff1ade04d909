#pragma once
// One X server (Xvfb) of a test's own and the programs run on it: xdotool for keys, clicks and
// the program's windows, ImageMagick's "import" for pictures of the screen; and the upper staff
// of a score window's first system as such a picture shows it.

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/prctl.h>

namespace vq::test {

// One X server for the test, and the programs run on it.
class Screen
{
public:
    // A server that has said its display and then takes no client (seen once among test runs
    // side by side, the server's cause unknown) is replaced, at most twice.
    bool Start()
    {
        for (int nTry = 0; nTry < 3; ++nTry) {
            if (StartServer() && Answers())
                return true;
            m_server.kill();
            m_server.waitForFinished(5000);
        }
        return false;
    }
    // For a failure message: whether the server still runs and takes a client, and the end of
    // what it wrote.
    std::string State() const
    {
        std::string state = "\nthe X server on " + m_display.toStdString();
        if (m_server.state() != QProcess::Running)
            state += " ended with " + std::to_string(m_server.exitCode());
        else
            state += Answers() ? " runs and takes a client" : " runs and takes no client";
        QFile log(m_log.fileName());
        if (log.open(QIODevice::ReadOnly)) {
            const QByteArray text = log.readAll();
            state += "; it wrote:\n" + text.right(2000).toStdString();
        }
        return state;
    }
    ~Screen()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    const QString& Display() const { return m_display; }
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }
    QString Run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(program, arguments);
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    void Key(const char* pszKeys) const
    {
        Run(QStringLiteral("xdotool"),
            {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(pszKeys)});
        QThread::msleep(700);
    }
    void Click(int x, int y) const
    {
        Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                        QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(700);
        // The pointer goes to the window's corner, so that no hover colours the picture.
        Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("1015")});
        QThread::msleep(500);
    }
    // The program's visible windows and their titles and places.
    struct Window
    {
        QString id;
        QString title;
        QRect geometry;
    };
    std::vector<Window> Windows(const QString& pid) const
    {
        std::vector<Window> windows;
        for (const QString& id :
             Run(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            Window window{id, Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).trimmed(), {}};
            int x = 0;
            int y = 0;
            int nWidth = 0;
            int nHeight = 0;
            const QString geometry =
                Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
            for (const QString& line : geometry.split(QLatin1Char('\n'))) {
                const QString value = line.section(QLatin1Char('='), 1);
                if (line.startsWith(QLatin1String("X=")))
                    x = value.toInt();
                if (line.startsWith(QLatin1String("Y=")))
                    y = value.toInt();
                if (line.startsWith(QLatin1String("WIDTH=")))
                    nWidth = value.toInt();
                if (line.startsWith(QLatin1String("HEIGHT=")))
                    nHeight = value.toInt();
            }
            window.geometry = QRect(x, y, nWidth, nHeight);
            windows.push_back(window);
        }
        return windows;
    }
    // Waits up to a minute for a window of the program whose title starts so.
    std::optional<Window> WaitFor(const QString& pid, const QString& title) const
    {
        for (int i = 0; i < 240; ++i) {
            for (const Window& window : Windows(pid))
                if (window.title.startsWith(title))
                    return window;
            QThread::msleep(250);
        }
        return std::nullopt;
    }
    // Once the program shows its About box beside its main window (its smallest and its
    // largest window), gives the main window the screen and closes the About box with Escape;
    // the main window's id, or none when the two did not show within a minute. The splash
    // screen stands beside the main window for a moment before the About box follows, and a
    // loaded machine makes that moment long enough for a window list to catch: the two count
    // once the same windows have stood for three seconds, and Escape goes again while the
    // About box still stands (a key can miss a window a loaded X server has not yet focused).
    std::optional<QString> FillAndCloseAbout(const QString& pid) const
    {
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer standing;
        QStringList standingIds;
        QString aboutId;
        QString mainId;
        bool bStood = false;
        while (!bStood && clock.elapsed() < 60000) {
            QThread::msleep(100);
            const std::vector<Window> windows = Windows(pid);
            QStringList ids;
            for (const Window& window : windows)
                ids.push_back(window.id);
            ids.sort();
            if (windows.size() < 2 || ids != standingIds) {
                standingIds = windows.size() < 2 ? QStringList() : ids;
                standing.start();
                continue;
            }
            const auto area = [](const Window& window) {
                return long{window.geometry.width()} * window.geometry.height();
            };
            const Window* pAbout = &windows.front();
            const Window* pMain = &windows.front();
            for (const Window& window : windows) {
                if (area(window) < area(*pAbout))
                    pAbout = &window;
                if (area(window) > area(*pMain))
                    pMain = &window;
            }
            aboutId = pAbout->id;
            mainId = pMain->id;
            bStood = aboutId != mainId && standing.elapsed() >= 3000;
        }
        if (!bStood)
            return std::nullopt;
        Run(QStringLiteral("xdotool"),
            {QStringLiteral("windowmove"), mainId, QStringLiteral("0"), QStringLiteral("0")});
        Run(QStringLiteral("xdotool"),
            {QStringLiteral("windowsize"), mainId, QStringLiteral("1280"), QStringLiteral("1024")});
        QThread::msleep(500);
        const Window about{aboutId, QString(), QRect()};
        const auto stands = [&] {
            const std::vector<Window> windows = Windows(pid);
            return std::any_of(windows.begin(), windows.end(),
                               [&](const Window& window) { return window.id == aboutId; });
        };
        // Escape again only once the box has stood five seconds after the last one: a second
        // key while it closes would reach the window under it.
        QElapsedTimer closing;
        closing.start();
        while (closing.elapsed() < 60000) {
            Focus(about);
            Key("Escape");
            QElapsedTimer sent;
            sent.start();
            while (stands()) {
                if (sent.elapsed() >= 5000)
                    break;
                QThread::msleep(250);
            }
            if (!stands())
                return mainId;
        }
        return std::nullopt;
    }
    void Focus(const Window& window) const
    {
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.id});
    }
    void Type(const QString& text) const
    {
        Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text});
        QThread::msleep(500);
    }
    QImage Shot(const QString& path) const
    {
        Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    // Pictures of the screen until one shows what the condition asks and the next, a moment
    // later, still does: a program slowed by a loaded machine or a sanitizer redraws late, so a
    // fixed pause before one picture is not enough. The last picture (kept at the path), after
    // a minute at most.
    QImage ShotWhen(const QString& path, const std::function<bool(const QImage&)>& condition) const
    {
        QImage image;
        bool bHeld = false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            image = Shot(path);
            const bool bHolds = condition(image);
            if (bHolds && bHeld)
                break;
            bHeld = bHolds;
            QThread::msleep(250);
        }
        return image;
    }

private:
    bool StartServer()
    {
        // What the server and the keymap compiler it starts write to stderr goes to a file: a
        // pipe that nobody reads while the test waits for a program fills, and the server stops
        // in the middle of compiling its keymap, before it takes a client.
        if (!m_log.isOpen() && !m_log.open())
            return false;
        m_server.setStandardErrorFile(m_log.fileName(), QIODevice::Append);
        // A test program that ends early (a hang cut short, a crash) takes its server with it.
        m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // -noreset: without it the server resets each time its last client leaves and closes the
        // connections still in their setup then; every program a test starts follows such a
        // leave (the probe below, xdotool, an earlier program), and a loaded machine can hold
        // the server back until the next client has connected.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_server.waitForStarted(10000))
            return false;
        QByteArray number;
        QElapsedTimer clock;
        clock.start();
        while (!number.contains('\n') && clock.elapsed() < 10000) {
            m_server.waitForReadyRead(200);
            number += m_server.readAllStandardOutput();
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        return number.contains('\n');
    }
    // A client gets through to the server.
    bool Answers() const
    {
        QProcess probe;
        probe.setProcessEnvironment(Environment());
        probe.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
        return probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }

    QProcess m_server;
    QTemporaryFile m_log{QDir::tempPath() + QStringLiteral("/vqtest-xvfb-XXXXXX.log")};
    QString m_display;
};

inline bool Dark(QRgb rgb)
{
    return qGray(rgb) < 110;
}

struct Staff
{
    int nLeft = 0;
    int nRight = 0;
    std::vector<int> lines;
};

// The upper staff of the first system: the topmost five evenly spaced dark rows, and how far
// to the right and left they run.
inline std::optional<Staff> UpperStaff(const QImage& image)
{
    for (int y = 60; y + 60 < image.height(); ++y) {
        for (int x = 100; x < image.width() - 100; x += 50) {
            if (!Dark(image.pixel(x, y)) || Dark(image.pixel(x, y - 2)))
                continue;
            for (int nStep = 5; nStep < 30; ++nStep) {
                bool bStaff = true;
                for (int k = 1; k < 5 && bStaff; ++k)
                    bStaff = Dark(image.pixel(x, y + k * nStep)) || Dark(image.pixel(x, y + k * nStep + 1));
                if (!bStaff || Dark(image.pixel(x, y + nStep / 2)))
                    continue;
                Staff staff;
                for (int k = 0; k < 5; ++k)
                    staff.lines.push_back(y + k * nStep);
                const auto lined = [&](int nX) {
                    return Dark(image.pixel(nX, y)) && Dark(image.pixel(nX, y + 4 * nStep));
                };
                staff.nLeft = x;
                while (staff.nLeft > 0 && lined(staff.nLeft - 1))
                    --staff.nLeft;
                staff.nRight = x;
                while (staff.nRight + 1 < image.width() && lined(staff.nRight + 1))
                    ++staff.nRight;
                if (staff.nRight - staff.nLeft > 300)
                    return staff;
            }
        }
    }
    return std::nullopt;
}

} // namespace vq::test
