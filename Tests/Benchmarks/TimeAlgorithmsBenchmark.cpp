// The cost of the score's time algorithms on large parts: the playing order of a 400-measure part
// full of repeats, endings and jumps, and the horizontal spacing of every system of a score of
// 16 staves by 400 systems. Not a test: run it by hand (--benchmark_repetitions=9 for medians).

#include "Score/PlaybackOrder.h"
#include "Support/ScoreBuilder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vq;
using vq::test::ScoreBuilder;

constexpr int kSystems = 400;
constexpr int kStaves = 16;
constexpr uint32_t kMiddle = 0x88004;

// Sections of eight systems, each repeated with two endings, a segno near the start, a To Coda,
// a D.S. al Coda and a coda towards the end.
void BM_PlaybackOrder(benchmark::State& state)
{
    ScoreBuilder score(1, kSystems);
    for (int b = 0; b + 8 <= kSystems; b += 8) {
        score.Barline(b, BARLINE_LEFT_REPEAT);
        score.Ending(b + 6, 1, false);
        score.Ending(b + 7, 2, true);
        score.Ending(b + 8, 0, true);
    }
    score.Jump(3, REPEAT_SEGNO).Jump(300, REPEAT_TO_CODA).Jump(390, REPEAT_DS_AL_CODA).Jump(390, REPEAT_CODA);
    CPlaybackOrder order;
    for (auto _ : state)
        CPlaybackOrderGenerator(&score.Manager()).Generate(order);
    state.counters["entries"] = order.GetCount();
}

void BM_Spacing(benchmark::State& state)
{
    ScoreBuilder score(kStaves, kSystems);
    score.Time(0, 4, 4);
    for (int column = 0; column < kSystems; ++column) {
        for (int row = 0; row < kStaves; ++row) {
            score.Meter(row, column, 4, 4);
            for (int beat = 0; beat < 4; ++beat)
                score.Chord(row, column, 1000 + beat * 8000 + row * 10, 0, CDurationChunk::kQuarter, 0, {kMiddle});
        }
    }
    for (auto _ : state) {
        for (int column = 0; column < kSystems; ++column)
            score.System(column)->Punctuate(nullptr);
    }
}

} // namespace

BENCHMARK(BM_PlaybackOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spacing)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
