// What the System Manager costs: from its construction to its first paint on a score of 4 parts
// of 16 staves, and one "All" apply that removes two staves of the 16 x 400 score (run once).
// Not a test: it reports figures.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Score/Score.h"
#include "Score/Pagging/ScoreContext.h"
#include "Support/BenchmarkMusic.h"
#include "Support/ModalDriver.h"
#include "Support/OperationTestDocument.h"
#include "Support/ProgramSettings.h"
#include "Support/ScoreContextFixture.h"
#include "Support/SystemManagerForm.h"
#include "UI/SystemDialogs/EMFSystemDlg.h"
#include "UI/VelzaQuorn4App.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace vq {
namespace {

constexpr int kStaves = 16;
constexpr int kMeasures = 400;

// A score laid out in pages, with the editing controller of a window over it.
struct ManagedScore
{
    ManagedScore(int nParts, int nStaves, int nMeasures)
    {
        for (int i = 0; i < nParts; ++i)
            test::BenchmarkMusic::Write(document.Builder(), nStaves, nMeasures);
        CScore& score = document.Finish();
        score.RearrangePages(nullptr);
        pContext = std::make_unique<CScoreContext>(&score, &document.Operator(), &view);
        pContext->ValidateIfStale();
        pContext->SetCurrentSystemIndex(0);
    }
    test::OperationTestDocument document;
    test::ContextCanvasView view;
    std::unique_ptr<CScoreContext> pContext;
};

// Paints of the dialog, counted as they come.
class PaintWatch : public QObject
{
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint && qobject_cast<QDialog*>(pObject) != nullptr)
            bPainted = true;
        return false;
    }
    bool bPainted = false;
};

void BM_SystemManagerToFirstPaint(benchmark::State& state)
{
    static ManagedScore managed(4, 16, 16);
    for (auto _ : state) {
        PaintWatch watch;
        qApp->installEventFilter(&watch);
        QElapsedTimer clock;
        clock.start();
        CEMFSystemDlg dialog;
        dialog.m_pScoreContext = managed.pContext.get();
        int64_t nElapsed = -1;
        test::ModalDriver driver({[&](QDialog* pDialog) {
            for (int i = 0; i < 1000 && !watch.bPainted; ++i)
                QCoreApplication::processEvents();
            nElapsed = clock.nsecsElapsed();
            pDialog->reject();
        }});
        dialog.DoModal();
        qApp->removeEventFilter(&watch);
        if (!watch.bPainted || nElapsed < 0) {
            state.SkipWithError("the dialog was not painted");
            return;
        }
        state.SetIterationTime(static_cast<double>(nElapsed) / 1e9);
    }
}

// One apply: the undo of so large a step would take far longer than the apply itself, so the
// score is not given back for a next run.
void BM_SystemManagerApplyAll(benchmark::State& state)
{
    static ManagedScore managed(1, kStaves, kMeasures);
    for (auto _ : state) {
        CEMFSystemDlg dialog;
        dialog.m_pScoreContext = managed.pContext.get();
        int64_t nElapsed = -1;
        int nRows = -1;
        test::ModalDriver driver({[&](QDialog* pDialog) {
            test::SystemManagerForm::ClickCheck(pDialog, 1);
            test::SystemManagerForm::ClickCheck(pDialog, 3);
            test::SystemManagerForm::Box(pDialog, CEMFSystemDlg::kIdApplyVisibility);
            QElapsedTimer clock;
            clock.start();
            test::SystemManagerForm::Press(pDialog, CEMFSystemDlg::kIdApply);
            nElapsed = clock.nsecsElapsed();
            nRows = test::SystemManagerForm::List(pDialog)->count();
            pDialog->reject();
        }});
        dialog.DoModal();
        if (nElapsed < 0 || nRows != kStaves - 2) {
            state.SkipWithError("\"All\" did not remove the two staves");
            return;
        }
        state.SetIterationTime(static_cast<double>(nElapsed) / 1e9);
    }
}

BENCHMARK(BM_SystemManagerToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemManagerApplyAll)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vq

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Neither the hint nor the loss-of-data question stops the System Manager's runs.
    vq::test::ProgramSettings settings;
    settings.SetPropertyValue_bool(vq::CVelzaQuorn4App::kPropMasterSystemHint, false);
    settings.SetPropertyValue_bool(vq::CVelzaQuorn4App::kPropWarnDataLoss, false);
    vq::CProgressInterface::sWorkSyncAndDontShowProgress = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
