// The multimedia timer that playback ticks on: a 1 ms and a 10 ms periodic timer, 10 s each, with
// the process pinned to one core (VQ_BENCH_CPU, default the last one). Reports how far each
// interval between two callback starts lies from the period (median, 99th percentile, largest,
// in microseconds). The aim: a 99th percentile of at most 1 ms on an idle core.
//
// The timer core: a forced tick that takes 1,024 due entries for 16 software devices (the test
// suites' fake devices), notices posted as the running program posts them; and one put and one
// take of a play buffer. Aims: 200 µs for the tick, 100 ns for the pair.
//
// The sound-font devices: "Soundfont A" opened on the program's soundfont (FluidR3_GM, aim
// 100 ms and 40 MB more resident memory), and a note-on word sent to it (aim 20 us). The device
// renders to a raw file in /dev/null, so that no sound server is needed. Not a test: it reports
// figures.

#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "Mac/MacMFC/WinApi/WinMultimedia.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Support/FakeMidiDevice.h"
#include "Support/SoundSettingsOwner.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Clock::time_point>* g_pStarts = nullptr;

void RecordStart(uintptr_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    g_pStarts->push_back(Clock::now());
}

void PinToOneCore()
{
    const long nCores = sysconf(_SC_NPROCESSORS_ONLN);
    const char* pszCpu = std::getenv("VQ_BENCH_CPU");
    const int nCpu = pszCpu != nullptr ? std::atoi(pszCpu) : static_cast<int>(nCores - 1);
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(nCpu, &set);
    sched_setaffinity(0, sizeof set, &set); // the timer's thread inherits it
}

void BM_MultimediaTimerIntervals(benchmark::State& state)
{
    const auto nPeriod = static_cast<uint32_t>(state.range(0));
    PinToOneCore();
    std::vector<Clock::time_point> starts;
    starts.reserve(20000);
    g_pStarts = &starts;
    for (auto _ : state) {
        const uintptr_t nID = vq::timeSetEvent(nPeriod, 0, &RecordStart, 0, vq::kTimePeriodic);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        vq::timeKillEvent(nID);
    }
    std::vector<double> deviations;
    for (size_t i = 1; i < starts.size(); ++i) {
        const double dInterval = std::chrono::duration<double, std::micro>(starts[i] - starts[i - 1]).count();
        deviations.push_back(std::abs(dInterval - 1000.0 * nPeriod));
    }
    std::sort(deviations.begin(), deviations.end());
    const auto at = [&](double dShare) {
        return deviations.empty()
                   ? 0.0
                   : deviations[static_cast<size_t>(dShare * static_cast<double>(deviations.size() - 1))];
    };
    state.counters["calls"] = static_cast<double>(starts.size());
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = at(1.0);
    g_pStarts = nullptr;
}
BENCHMARK(BM_MultimediaTimerIntervals)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ForcedTickOf1024EntriesFor16Devices(benchmark::State& state)
{
    vq::test::FakeMidiDevice devices(16);
    vq::CMidiTimerDll::LoadDLL(nullptr, nullptr);
    const vq::HCIRCBUFFER16 hBuffer = vq::AllocCircularBuffer16(4096);
    vq::SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, hBuffer, 0, 0x1FFFE);
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        devices.TakeArrivals();
        for (uint32_t i = 0; i < 1024; ++i) {
            const uint32_t dwSlot = (1 + i % 16) << 24;
            const uint32_t dwWord = dwSlot | (i % 2 != 0 ? 0x80u : 0x90u) | ((40 + i / 32 % 40) << 8) | (100u << 16);
            const vq::TimerEvent16 event{static_cast<int64_t>(i), dwWord, 0, i, 0};
            vq::PutEvent16(hBuffer, &event);
        }
        state.ResumeTiming();
        vq::GoToTime16(0, nullptr, hBuffer, 0);
    }
    state.counters["sent"] = static_cast<double>(devices.TakeArrivals().size()); // by the last tick
    vq::DisableSound16();
    vq::FreeCircularBuffer16(hBuffer);
    QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_ForcedTickOf1024EntriesFor16Devices)->Unit(benchmark::kMicrosecond);

void BM_PutAndTakeAPlayBufferEntry(benchmark::State& state)
{
    vq::CMidiTimerDll::LoadDLL(nullptr, nullptr);
    const vq::HCIRCBUFFER16 hBuffer = vq::AllocCircularBuffer16(4096);
    vq::TimerEvent16 event{0, 0x01643C90, 0, 0, 0};
    vq::TimerEvent16 taken{};
    for (auto _ : state) {
        ++event.nTime;
        vq::PutEvent16(hBuffer, &event);
        benchmark::DoNotOptimize(vq::GetEvent16(hBuffer, &taken));
    }
    vq::FreeCircularBuffer16(hBuffer);
}
BENCHMARK(BM_PutAndTakeAPlayBufferEntry)->Unit(benchmark::kNanosecond);

} // namespace

namespace {

constexpr const char* kRenderToNothing =
    "audio.driver:file;audio.file.type:raw;audio.file.name:/dev/null;audio.period-size:441;synth.sample-rate:44100";
constexpr const char* kProgramSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long nPages = 0, nResident = 0;
    statm >> nPages >> nResident;
    return static_cast<double>(nResident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_OpenSoundfontA(benchmark::State& state)
{
    vq::test::SoundSettingsOwner settings(false);
    settings.SetDevice(0, kRenderToNothing, kProgramSoundfont);
    double dGrowth = 0.0;
    for (auto _ : state) {
        const double dBefore = ResidentMegabytes();
        vq::CFluidSynthDevice device(vq::CNativeSoundsDevice::kSoundfontA, 8364, 8363);
        if (!device.Initialize() || device.GetSoundFonts().Count() != 1) {
            state.SkipWithError("Soundfont A did not open on FluidR3_GM");
            return;
        }
        dGrowth = std::max(dGrowth, ResidentMegabytes() - dBefore);
        state.PauseTiming();
        device.Finalize();
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = dGrowth;
}
BENCHMARK(BM_OpenSoundfontA)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_NoteOnToSoundfontA(benchmark::State& state)
{
    vq::test::SoundSettingsOwner settings(false);
    settings.SetDevice(0, kRenderToNothing, kProgramSoundfont);
    vq::CNativeSoundsDevice* hDevice = nullptr;
    if (vq::CNativeSoundsPlayer::MidiOutOpen(&hDevice, 0, 0, 0, 0) != 0) {
        state.SkipWithError("Soundfont A did not open");
        return;
    }
    // The piano's samples are loaded by the first note, as the first note of a piece would.
    vq::CNativeSoundsPlayer::MidiOutShortMsg(hDevice, 0x00643C90);
    uint32_t nKey = 36;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vq::CNativeSoundsPlayer::MidiOutShortMsg(hDevice, 0x00640090 | (nKey << 8)));
        state.PauseTiming();
        vq::CNativeSoundsPlayer::MidiOutShortMsg(hDevice, 0x00000080 | (nKey << 8));
        nKey = nKey == 96 ? 36 : nKey + 1;
        state.ResumeTiming();
    }
    vq::CNativeSoundsPlayer::MidiOutClose(hDevice);
}
BENCHMARK(BM_NoteOnToSoundfontA)->Unit(benchmark::kMicrosecond);

} // namespace

// The notices go to the application object, as they do in the program, and the program's folders
// (where the default soundfont would lie) come from it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
