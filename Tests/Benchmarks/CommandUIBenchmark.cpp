// The refresh of every command's state, which runs after every command and after every input
// event the window filters handle (mouse moves included): the program is started in process
// and offscreen, with every command the program registers (the number is reported) and a score
// window active. Cold is the first refresh after the score window opened; warm the steady
// state. Not a test: it reports figures.
//
// Also the opening of the program's preferences, from the command to the first paint of the
// dialog with its pages built and bound (the MIDI page's voice names, the machine's fonts), and
// of the score's (aims: 300 ms each); cold_ms is the first opening of the process.

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/View/View.h"
#include "Support/BenchmarkMusic.h"
#include "Support/StartedProgram.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace vq;

test::StartedProgram* g_pProgram = nullptr;

size_t ActionCount()
{
    size_t nCount = 0;
    for (uint32_t nID = 0; nID < 700000; ++nID)
        nCount += VQQtActionManager::Get()->GetAction(nID) != nullptr ? 1 : 0;
    return nCount;
}

void BM_UpdateCommandUI(benchmark::State& state)
{
    if (g_pProgram == nullptr || g_pProgram->pDocument == nullptr
        || !CVelzaQuorn4App::IsScoreView(g_pProgram->pApp->GetActiveView())) {
        state.SkipWithError("no score window is active");
        return;
    }
    VQQtActionManager* pManager = VQQtActionManager::Get();
    for (auto _ : state)
        pManager->UpdateCommandUI();
    state.counters["actions"] = static_cast<double>(state.range(0));
}

// Notes when the preferences dialog first paints; its modal loop is ended from a timer once it
// runs.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::Paint || bPainted)
            return false;
        auto* pDialog = qobject_cast<QDialog*>(pObject);
        if (pDialog == nullptr || pDialog->objectName() != QLatin1String("CPropertiesManagerDlg"))
            return false;
        bPainted = true;
        nElapsed = clock.nsecsElapsed();
        return false;
    }

    QElapsedTimer clock;
    qint64 nElapsed = 0;
    bool bPainted = false;
};

// Opens a preferences dialog through the call each iteration, times it to its first paint and
// cancels it; the first opening's time stays in dColdMs (negative until then).
void TimePreferencesToFirstPaint(benchmark::State& state, const std::function<void()>& open, double& dColdMs)
{
    if (g_pProgram == nullptr || !g_pProgram->bStarted) {
        state.SkipWithError("the program did not start");
        return;
    }
    FirstPaint watch;
    qApp->installEventFilter(&watch);
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&watch] {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* pButtons = pDialog != nullptr ? pDialog->findChild<QDialogButtonBox*>("buttonBox") : nullptr;
        if (watch.bPainted && pButtons != nullptr)
            pButtons->button(QDialogButtonBox::Cancel)->click();
    });
    closer.start();
    for (auto _ : state) {
        watch.bPainted = false;
        watch.clock.start();
        open();
        if (!watch.bPainted) {
            state.SkipWithError("the preferences did not paint");
            break;
        }
        state.SetIterationTime(static_cast<double>(watch.nElapsed) / 1e9);
        // The first opening of the process is the cold one; the library runs a benchmark more
        // than once and reports its last run.
        if (dColdMs < 0.0)
            dColdMs = static_cast<double>(watch.nElapsed) / 1e6;
        state.counters["cold_ms"] = dColdMs;
    }
    qApp->removeEventFilter(&watch);
}

void BM_OpenProgramPreferences(benchmark::State& state)
{
    static double s_dColdMs = -1.0;
    TimePreferencesToFirstPaint(
        state, [] { g_pProgram->pApp->OnOptionsSettings(); }, s_dColdMs);
}

// The open score's preferences, as its window's command opens them: nine font combos filled
// with the installed families.
void BM_OpenDocumentPreferences(benchmark::State& state)
{
    auto* pDocument = g_pProgram != nullptr ? dynamic_cast<CVelzaQuorn4Doc*>(g_pProgram->pDocument) : nullptr;
    if (pDocument == nullptr) {
        state.SkipWithError("no score is open");
        return;
    }
    static double s_dColdMs = -1.0;
    TimePreferencesToFirstPaint(
        state, [pDocument] { pDocument->UserPropertiesDialog(nullptr, true, -1); }, s_dColdMs);
}

} // namespace

int main(int argc, char** argv)
{
    test::ProgramProcess process;
    QApplication application(argc, argv);
    test::InstallProgramLayers();

    test::StartedProgram program(argc, argv);
    test::WholeScoreBuilder builder;
    test::BenchmarkMusic::Write(builder, 2, 8, {.pszName = "Piano"});
    if (program.Open(builder.Save(), "2 x 8")) {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    g_pProgram = &program;
    const auto nActions = static_cast<int64_t>(ActionCount());
    {
        // The first refresh with the score window active.
        QElapsedTimer clock;
        clock.start();
        VQQtActionManager::Get()->UpdateCommandUI();
        std::printf("cold: first refresh of %lld actions with a score window active: %.3f ms\n",
                    static_cast<long long>(nActions), static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    benchmark::RegisterBenchmark("BM_UpdateCommandUI", BM_UpdateCommandUI)
        ->Arg(nActions)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OpenProgramPreferences", BM_OpenProgramPreferences)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenDocumentPreferences", BM_OpenDocumentPreferences)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pProgram = nullptr;
    return 0;
}
