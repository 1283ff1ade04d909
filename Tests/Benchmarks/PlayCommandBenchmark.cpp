// A score heard in the program: the program started in process and offscreen with the tests'
// sound settings (of the output devices only "Soundfont A", TimGM6mb through FluidSynth's file
// driver into /dev/null), the benchmark music of 16 staves by 400 measures opened from its file
// in a score window. From triggering Play-Pause (32869) to the end of FluidSynth's handling of
// the first note-on (aim: 100 ms), the first start after the open (cold) and later ones, each
// from the start of the score after Stop (warm). And the refresh of every command's state while
// the score plays (aim: the 0.5 ms of the refresh benchmark). Between its steps it waits in the
// event loop asleep, as the program's window does, so that a spinning wait takes no core from
// the engine's threads. Not a test: it reports figures.

#include "Benchmarks/FluidSynthHandled.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/View/View.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Support/BenchmarkMusic.h"
#include "Support/EventLoop.h"
#include "Support/SoundSettingsHome.h"
#include "Support/StartedProgram.h"
#include "UI/VelzaQuorn4App.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

namespace {

using namespace vq;

constexpr uint32_t kPlayPause = 32869;
constexpr uint32_t kStop = 32870;

test::StartedProgram* g_pProgram = nullptr;

bool Run(uint32_t nID)
{
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
    if (pAction == nullptr)
        return false;
    pAction->OnUpdateCommandUI();
    if (!pAction->isEnabled())
        return false;
    pAction->trigger();
    return true;
}

bool IsPlaying()
{
    return CMidiPlayback::m_pInstance != nullptr && CMidiPlayback::m_pInstance->IsPlaying();
}

bool ScoreWindowActive(benchmark::State& state)
{
    if (g_pProgram == nullptr || g_pProgram->pDocument == nullptr
        || !CVelzaQuorn4App::IsScoreView(g_pProgram->pApp->GetActiveView())) {
        state.SkipWithError("no score window is active");
        return false;
    }
    return true;
}

void BM_PlayPauseToTheFirstNoteHandled(benchmark::State& state)
{
    if (!ScoreWindowActive(state))
        return;
    int nRun = 0;
    for (auto _ : state) {
        test::RecordHandledNoteOns(true);
        const int64_t nStart = test::SteadyMicroseconds();
        if (!Run(kPlayPause)) {
            state.SkipWithError("Play-Pause is disabled");
            break;
        }
        test::RunEventLoopUntil([] { return test::HandledNoteOnCount() > 0; }, 2000);
        const size_t nHandled = test::HandledNoteOnCount();
        const double dMs = static_cast<double>(test::HandledNoteOnEnd(0) - nStart) / 1000.0;
        test::RecordHandledNoteOns(false);
        if (nHandled == 0) {
            state.SkipWithError("no note reached FluidSynth within 2 s");
            break;
        }
        state.SetIterationTime(dMs / 1000.0);
        if (++nRun == 1)
            state.counters["cold_ms"] = dMs;
        Run(kStop);
        test::RunEventLoopFor(100);
    }
}
BENCHMARK(BM_PlayPauseToTheFirstNoteHandled)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UpdateCommandUIWhilePlaying(benchmark::State& state)
{
    if (!ScoreWindowActive(state))
        return;
    if (!Run(kPlayPause)) {
        state.SkipWithError("Play-Pause is disabled");
        return;
    }
    test::RunEventLoopFor(200);
    VQQtActionManager* pManager = VQQtActionManager::Get();
    int64_t nPlaying = 0;
    for (auto _ : state) {
        pManager->UpdateCommandUI();
        state.PauseTiming();
        // The notices of the play position and the taken entries, as between two events.
        QCoreApplication::processEvents();
        nPlaying += IsPlaying() ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["playing_share"] = static_cast<double>(nPlaying) / static_cast<double>(state.iterations());
    Run(kStop);
}
BENCHMARK(BM_UpdateCommandUIWhilePlaying)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    test::ProgramProcess process;
    QApplication application(argc, argv);
    test::InstallProgramLayers();

    test::StartedProgram program(argc, argv);
    if (program.bStarted) {
        test::UseSoundSettingsHome(*program.pApp, "/dev/null");
        test::WholeScoreBuilder builder;
        test::BenchmarkMusic::Write(builder, 16, 400, {.pszName = "Band"});
        // The first paint and the mirror it posts.
        if (program.Open(builder.Save(), "16 x 400"))
            test::RunEventLoopFor(1000);
    }
    g_pProgram = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Run(kStop);
    g_pProgram = nullptr;
    return 0;
}
