// What the dialogs' long edits cost on the 16 x 400 score: the transposition of every staff by a
// major second as one undo step, and the undo of that step.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Pagging/TransposeScore.h"
#include "Support/BenchmarkMusic.h"
#include "Support/OperationTestDocument.h"

#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>

#include <cstdio>
#include <memory>

namespace vq {
namespace {

constexpr int kStaves = 16;
constexpr int kMeasures = 400;
constexpr double kMinSeconds = 2.0;

test::OperationTestDocument& Document()
{
    static std::unique_ptr<test::OperationTestDocument> pDocument = [] {
        auto pMade = std::make_unique<test::OperationTestDocument>();
        test::BenchmarkMusic::Write(pMade->Builder(), kStaves, kMeasures);
        pMade->Finish();
        test::ReportBenchmarkScore("16 x 400", pMade->Builder().Score());
        return pMade;
    }();
    return *pDocument;
}

// Every staff of the part up a major second, as one step of the document's history.
bool TransposeUpAMajorSecond(test::OperationTestDocument& document)
{
    CSelection selection;
    CSystemManager* pManager = document.Manager();
    for (int row = 0; row < static_cast<int>(pManager->GetNumOfStaffs()); ++row) {
        for (int column = 0; column < static_cast<int>(pManager->GetNumOfSystems()); ++column)
            selection.AddMeasure(document.Measure(row, column));
    }
    CTransposeScore engine(nullptr, &selection, 0, 1, kMeasures, 2, 2, -1, -1, true, true, CTransposeScore::kByInterval,
                           CTransposeScore::kStrategyByInterval, 0, false);
    document.Operator().BeginOperation(0);
    engine.SetupTranspose(&document.Operator(), 2, CTransposeScore::kDirectionUp, 0);
    engine.Transpose();
    document.Operator().FinishOperation();
    return !engine.HasFailed();
}

void BM_TransposeMajorSecond(benchmark::State& state)
{
    test::OperationTestDocument& document = Document();
    for (auto _ : state) {
        if (!TransposeUpAMajorSecond(document)) {
            state.SkipWithError("the transposition failed");
            return;
        }
        state.PauseTiming();
        document.UndoManager().Undo();
        state.ResumeTiming();
    }
}

void BM_UndoTransposition(benchmark::State& state)
{
    test::OperationTestDocument& document = Document();
    for (auto _ : state) {
        state.PauseTiming();
        if (!TransposeUpAMajorSecond(document)) {
            state.SkipWithError("the transposition failed");
            return;
        }
        state.ResumeTiming();
        document.UndoManager().Undo();
    }
}

BENCHMARK(BM_TransposeMajorSecond)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoTransposition)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vq

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vq::CProgressInterface::sWorkSyncAndDontShowProgress = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
