// What the dialogs' long edits cost on the 16 x 400 score: the transposition of every staff by a
// major second as one undo step, the undo of that step, and one keystroke of the spacing
// dialog's live preview (the line's operation cancelled and begun again, the line's values
// applied, the pages rearranged); a new score built by the score-structure editor from that
// score's part; and a ten-page Letter PDF of score pages converted to TIFF at 300 dpi.

#include "ImageEditor/Pdf/PdfPages.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/TransposeScore.h"
#include "Score/Structure/ScrStrucModel.h"
#include "Score/Structure/StructureBuild.h"
#include "Support/BenchmarkMusic.h"
#include "Support/MusicPage.h"
#include "Support/OperationTestDocument.h"
#include "Support/ProgramSettings.h"
#include "Support/ScoreContextFixture.h"
#include "Support/TestScoreDocument.h"
#include "UI/SystemDialogs/ZAZSpacingDlg.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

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

// A keystroke in the system spacing field of the open dialog, on the first line of the score.
void BM_SpacingKeystroke(benchmark::State& state)
{
    test::OperationTestDocument document;
    test::BenchmarkMusic::Write(document.Builder(), kStaves, kMeasures);
    CScore& score = document.Finish();
    score.RearrangePages(nullptr);
    test::ContextCanvasView view;
    CScoreContext context(&score, &document.Operator(), &view);
    context.ValidateIfStale();
    context.SetCurrentSystemIndex(0);
    CZAZSpacingDlg dialog;
    dialog.m_pScoreContext = &context;
    if (!dialog.Create(CZAZSpacingDlg::kDialogID, nullptr)) {
        state.SkipWithError("the dialog could not be made");
        return;
    }
    auto* pSpacing = dialog.m_hWnd->findChild<QLineEdit*>("lineEditSpacing");
    int nKey = 0;
    for (auto _ : state) {
        pSpacing->setText(QString::number(5 + (nKey++ % 2)));
        benchmark::ClobberMemory();
    }
    const int32_t nApplied =
        context.GetCurrentSystem() != nullptr ? context.GetCurrentSystem()->GetSystemDistance() : 0;
    dialog.OnCancel();
    if (nApplied != CZAZSpacingDlg::FromShown(5 + (nKey - 1) % 2, true)) {
        state.SkipWithError("the keystroke did not reach the line");
        return;
    }
    state.counters["lines"] =
        static_cast<double>(context.GetCurrentPage() != nullptr ? context.GetCurrentPage()->GetSystems().size() : 0);
}

// The whole part of the 16 x 400 score copied into a new document and built into a new score.
void BM_StructureBuild(benchmark::State& state)
{
    test::OperationTestDocument& document = Document();
    CScrStrucModel model;
    model.Copy(model.AddOpenDocument(CString("Bench"), &document.Builder().Score()), model.NewDocuments());
    CMyList<CScrStrucDoc> list;
    model.CreateDocList(list);
    for (auto _ : state) {
        state.PauseTiming();
        auto pTarget = std::make_unique<test::TestScoreDocument>();
        auto pScore = std::make_unique<CScore>();
        pScore->CreateScoreEmpty(pTarget.get());
        state.ResumeTiming();
        if (!BuildScoreFromStructure(*pScore, *list.GetHead())) {
            state.SkipWithError("the structure was not built");
            return;
        }
        state.PauseTiming();
        pScore.reset();
        pTarget.reset();
        state.ResumeTiming();
    }
}

constexpr int kPdfPages = 10;

// Ten Letter pages of a page of music the program drew, once for the run.
const QString& TenPagePdf()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString made = dir.filePath(QStringLiteral("ten-pages.pdf"));
        QPdfWriter writer(made);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        const QImage page = test::DrawMusicPage(6).grey;
        for (int n = 0; n < kPdfPages; ++n) {
            if (n > 0)
                writer.newPage();
            const QRect area = painter.viewport();
            painter.drawImage(QRect(area.topLeft(), page.size().scaled(area.size(), Qt::KeepAspectRatio)), page);
        }
        return made;
    }();
    return path;
}

void BM_PdfToTiffTenLetterPages(benchmark::State& state)
{
    const QByteArray pdf = QFile::encodeName(TenPagePdf());
    QTemporaryDir dir;
    const QByteArray tiff = QFile::encodeName(dir.filePath(QStringLiteral("pages.tif")));
    for (auto _ : state) {
        if (ConvertPdfToTiffJob(pdf.constData(), tiff.constData(), nullptr) != PdfError::None) {
            state.SkipWithError("the conversion failed");
            return;
        }
    }
    state.counters["pages"] = kPdfPages;
    state.counters["s_per_page"] =
        benchmark::Counter(kPdfPages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_StructureBuild)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfToTiffTenLetterPages)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransposeMajorSecond)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoTransposition)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpacingKeystroke)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vq

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Page units in cm, as the spacing dialog shows them.
    vq::test::ProgramSettings settings;
    settings.SetPropertyValue_int(48, 1);
    vq::CProgressInterface::sWorkSyncAndDontShowProgress = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
