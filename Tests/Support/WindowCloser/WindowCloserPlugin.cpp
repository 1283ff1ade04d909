// A Qt plug-in that the program's exit test loads into the built program, through Qt's own
// generic plug-in switch (QT_QPA_GENERIC_PLUGINS), so the program needs no test entry of its
// own. Once the program runs its event loop it answers every modal dialog with a close, as a
// user's click on the close button does, and then closes the main window, which ends the
// program. It writes one line to standard error when it closes the main window.

#include <QtCore/QTimer>
#include <QtGui/QGenericPlugin>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>

namespace {

constexpr int kTickMs = 100;
// Ticks without a modal dialog before the main window is closed: start-up posts its task
// window after the About box, so a short quiet spell is waited for.
constexpr int kQuietTicks = 10;

class WindowCloser : public QObject
{
public:
    WindowCloser()
    {
        auto* pTimer = new QTimer(this);
        QObject::connect(pTimer, &QTimer::timeout, this, [this] { Tick(); });
        pTimer->start(kTickMs);
    }

private:
    void Tick()
    {
        if (QWidget* pModal = QApplication::activeModalWidget()) {
            m_nQuiet = 0;
            pModal->close();
            return;
        }
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (pWidget->objectName() != QLatin1String("CMainFrame") || !pWidget->isVisible())
                continue;
            if (++m_nQuiet < kQuietTicks)
                return;
            std::fprintf(stderr, "WindowCloser: closing the main window\n");
            std::fflush(stderr);
            pWidget->close();
            return;
        }
    }

    int m_nQuiet = 0;
};

class WindowCloserPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WindowCloserPlugin.json")

public:
    QObject* create(const QString&, const QString&) override { return new WindowCloser; }
};

} // namespace

#include "WindowCloserPlugin.moc"
