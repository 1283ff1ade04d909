// Opening a score as the user's open does, in process and offscreen: the score template opens
// the 16 x 400 score of the benchmark music from disk in a score window, and the clock
// stops at the end of the score view's first paint; closing the window is not timed. The
// counters split the time into reading the file, building the model (on the progress worker,
// with its dialog), laying it out, setting the events' times and that first paint; what is left
// of the open (the window and its views) is the rest. The MIDI mirror follows the first paint;
// mirror_ms says what it takes, outside the clock. A second figure: File > New with "Piano" in
// the new-score dialog, from its OK to the first paint. The "/cold" cases time one open and
// mean a cold figure only when run alone in a fresh process (--benchmark_filter=cold). Not a
// test: it reports figures.

#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Mac/MacMFC/Window/WindowFunctions.h"
#include "Mac/MacOthers/System/Gui/FontSubstitutes.h"
#include "Preferences/DialogPropertiesManager.h"
#include "Score/File/ZAZLoader.h"
#include "Score/Model/Score/Score.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/DravikFace.h"
#include "Support/ModalDriver.h"
#include "UI/Dialogs/Score/NewEmfDlg.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"
#include "UI/VelzaQuornMultiDocTemplate.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace vq;

constexpr int kStaves = 16;
constexpr int kMeasures = 400;

// The main window a score window lives in.
class MainFrame : public CMDIFrameWnd
{
public:
    MainFrame()
    {
        auto* pWindow = new QMainWindow;
        m_pArea = new VQQtMdiArea(pWindow);
        pWindow->setCentralWidget(m_pArea);
        MacSetFrameWidget(pWindow);
    }
    const VQQtMdiArea* GetMDIArea() const override { return m_pArea; }
    VQQtMdiArea* GetMDIArea() override { return m_pArea; }

private:
    VQQtMdiArea* m_pArea = nullptr;
};

struct World
{
    World()
    {
        CVelzaQuorn4App::DeclareProperties(settings);
        CVelzaQuorn4App::DeclareHiddenProperties(settings);
        CGProperties::getInstance().m_pApp = &settings;
        pMain = std::make_unique<MainFrame>();
        pMain->Create(nullptr, "Benchmark", CFrameWnd::kFwsAddToTitle, CRect(0, 0, 1200, 900));
        AfxGetModuleState()->m_pMainWnd = pMain.get();
        pMain->m_hWnd->show();
        pTemplate.reset(CVelzaQuornMultiDocTemplate::CreateScoreTemplate());
        QCoreApplication::processEvents();
    }
    ~World()
    {
        pTemplate.reset();
        AfxGetModuleState()->m_pMainWnd = nullptr;
        pMain.reset();
        CGProperties::getInstance().m_pApp = nullptr;
    }
    IPropertiesOwner settings;
    std::unique_ptr<MainFrame> pMain;
    std::unique_ptr<CVelzaQuornMultiDocTemplate> pTemplate;
};

World& TheWorld()
{
    static World world;
    return world;
}

const std::string& BigScoreFile()
{
    static QTemporaryDir folder;
    static std::string path;
    if (path.empty()) {
        test::WholeScoreBuilder whole;
        test::BenchmarkMusic::Write(whole, kStaves, kMeasures, {.pszName = "Big"});
        const test::Bytes bytes = whole.Save();
        if (!test::ReportBenchmarkScore("16 x 400", bytes))
            std::exit(EXIT_FAILURE);
        path = (folder.path() + "/big.zaz").toStdString();
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    return path;
}

CVelzaQuorn4View* ScorePane(CDocument* pDocument)
{
    POSITION pos = pDocument->GetFirstViewPosition();
    while (pos != nullptr) {
        auto* pView = dynamic_cast<CVelzaQuorn4View*>(pDocument->GetNextView(pos));
        if (pView != nullptr && !pView->IsImagePane())
            return pView;
    }
    return nullptr;
}

// Paints the score pane now; false without one.
bool PaintFirst(CDocument* pDocument)
{
    CVelzaQuorn4View* pView = ScorePane(pDocument);
    if (pView == nullptr)
        return false;
    static_cast<VQQtScrollArea*>(pView->m_hWnd)->viewport()->repaint();
    return true;
}

void Close(CDocument* pDocument)
{
    pDocument->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double Ms(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void BM_OpenBigScoreToFirstPaint(benchmark::State& state)
{
    World& world = TheWorld();
    const std::string& path = BigScoreFile();
    double dRead = 0, dBuild = 0, dLayout = 0, dTimes = 0, dMirror = 0, dPaint = 0, dOpen = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CDocument* pDocument = world.pTemplate->OpenDocumentFile(path.c_str(), true);
        const double dOpened = Ms(clock);
        dOpen += dOpened;
        if (pDocument == nullptr || !PaintFirst(pDocument)) {
            state.SkipWithError("the score did not open");
            return;
        }
        const double dTotal = Ms(clock);
        dPaint += dTotal - dOpened;
        state.SetIterationTime(dTotal / 1000.0);

        state.PauseTiming();
        Close(pDocument);
        // The steps of the open on their own: the file, the model on the worker, the layout.
        CVelzaQuorn4Doc document;
        QElapsedTimer step;
        step.start();
        CZAZLoader loader(path.c_str(), &document);
        loader.LoadFromDisk();
        dRead += Ms(step);
        auto pScore = std::make_unique<CScore>();
        step.restart();
        pScore->CreateScore(&document, loader, false);
        dBuild += Ms(step);
        step.restart();
        pScore->RearrangeTexts();
        pScore->RearrangePages(nullptr);
        pScore->RearrangePages(nullptr, SpanCheck::kMovedOnly);
        dLayout += Ms(step);
        // The MIDI mirror, made of a score of the same bytes as the open makes it.
        {
            test::MirrorKeepingDocument mirrored;
            CZAZLoader again(path.c_str(), nullptr);
            auto pMirrored = std::make_unique<CScore>();
            if (!again.LoadFromDisk() || !pMirrored->CreateScore(&mirrored, again, false)) {
                state.SkipWithError("the score did not load");
                return;
            }
            step.restart();
            pMirrored->SetupTimePositions();
            dTimes += Ms(step);
            step.restart();
            pMirrored->CreateCorrespondingMidi();
            mirrored.GetMidi()->RecalculateAllParts(true);
            dMirror += Ms(step);
            mirrored.GetMidi()->ClearMidi();
            mirrored.GetMidi()->SetNewCorrespondingScore(nullptr);
        }
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = dRead / n;
    state.counters["build_ms"] = dBuild / n;
    state.counters["layout_ms"] = dLayout / n;
    state.counters["paint_ms"] = dPaint / n;
    state.counters["times_ms"] = dTimes / n;
    state.counters["mirror_ms"] = dMirror / n;
    state.counters["rest_ms"] = (dOpen - dRead - dBuild - dLayout - dTimes) / n;
}
BENCHMARK(BM_OpenBigScoreToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenBigScoreToFirstPaint)
    ->Name("BM_OpenBigScoreToFirstPaint/cold")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_NewPianoScoreToFirstPaint(benchmark::State& state)
{
    World& world = TheWorld();
    // The dialog opens on "Piano".
    world.settings.SetHiddenPropertyValue_int(CNewEmfDlg::kPropSystemType, 1);
    for (auto _ : state) {
        QElapsedTimer clock;
        test::ModalDriver driver({[&clock](QDialog* pDialog) {
            QPushButton* pOk = pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            clock.start();
            pOk->click();
        }});
        CDocument* pDocument = world.pTemplate->OpenDocumentFile(nullptr, true);
        if (pDocument == nullptr || !PaintFirst(pDocument)) {
            state.SkipWithError("no new score");
            return;
        }
        state.SetIterationTime(Ms(clock) / 1000.0);
        state.PauseTiming();
        Close(pDocument);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewPianoScoreToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NewPianoScoreToFirstPaint)
    ->Name("BM_NewPianoScoreToFirstPaint/cold")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The settings go where the program's go (in the temporary home): without the names every
    // write of the open's last-file settings would fail and be undone, which the program never
    // pays for.
    QCoreApplication::setOrganizationName(QString::fromUtf8(vq::CVelzaQuorn4App::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromUtf8(vq::CVelzaQuorn4App::kAppName));
    vq::InstallFontSubstitutes();
    vq::AfxInstallWindowLayer();
    vq::InstallPropertiesDialog();
    vq::test::LoadDravikFace();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
