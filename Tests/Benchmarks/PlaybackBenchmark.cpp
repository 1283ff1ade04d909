// The multimedia timer that playback ticks on: a 1 ms and a 10 ms periodic timer, 10 s each, with
// the process pinned to one core (VQ_BENCH_CPU, default the last one). Reports how far each
// interval between two callback starts lies from the period (median, 99th percentile, largest,
// in microseconds), and the process's CPU share meanwhile. The aim: a 99th percentile of at most
// 1 ms on an idle core.
//
// The timer core: a forced tick that takes 1,024 due entries for 16 software devices (the test
// suites' fake devices), notices posted as the running program posts them; and one put and one
// take of a play buffer. Aims: 200 µs for the tick, 100 ns for the pair.
//
// The sound-font devices: "Soundfont A" opened on the program's soundfont (FluidR3_GM, aim
// 100 ms and 40 MB more resident memory), and a note-on word sent to it (aim 20 us). The device
// renders to a raw file in /dev/null, so that no sound server is needed.
//
// A score played: the benchmark music of 16 staves by 400 measures, as its MIDI mirror, played
// for 30 s through "Soundfont A" and, for the staves it has no channel for, "Soundfont B"
// (TimGM6mb) on the file driver with the real 1 ms timer, while
// this thread refills the play buffer as the program does. For each note-on: from its due time on
// the play clock to the end of its fluid_synth_handle_midi_event call (median, 99th percentile,
// largest, in microseconds; aim: 99th percentile at most 2 ms). Every refill of the play buffer
// during the run is timed too (aim: 1 ms for 1,024 entries). The first run after the score was
// loaded is cold, the second warm. This thread waits asleep in the event loop, as the program's
// window does, and the process's CPU share while the score plays is set against that of
// FluidSynth's own program (fluidsynth -n -i) playing the mirror's MIDI file on the same
// soundfont, settings and kind of output beside each play, over the same time, which starts once
// it plays: its start-up is not counted, as the engine's is not (aim: at most 1.0 times it). The
// engine's share is also split into FluidSynth's rendering threads, this thread and the others
// (the multimedia timer's).
// And the refill alone: the mirror's play state filling 1,024
// entries, the first fill after the state was made (cold) and the next ones (warm).
//
// The audio export: the same mirror written as a Standard MIDI File and rendered by "Soundfont A"'s
// writer into a WAV file with TimGM6mb, beside FluidSynth's own program (fluidsynth -n -i -F)
// rendering that file with the same soundfont and settings, on as many synthesiser threads as the
// writer uses and on one; CPU time of the process and of the child (aim: the writer at most 1.1 x
// FluidSynth's program). And that mirror's raw render encoded to MP3 with the stored preferences
// (aim: faster than 20 x real time, CPU time).
// The "Audio Units" device's built-in chain: one render cycle of 512 frames pulled by the default
// output from the GM instrument (the program's soundfont) while 32 notes sound (aim: at most 2 ms;
// a cycle lasts 11.6 ms).
// Not a test: it reports figures.

#include "Benchmarks/FluidSynthHandled.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/MidiLocation.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "MIDI/Timer/TimerNotices.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinMultimedia.h"
#include "Mac/MacOthers/System/AudioUnit.h"
#include "Mac/MacOthers/System/MacAudioComponent.h"
#include "Playback/AudioUnits/BuiltInAudioUnits.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Engine/MidiPlayState.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiState.h"
#include "Playback/Export/FluidSynthFileWriter.h"
#include "Playback/Export/MP3Encoder.h"
#include "Support/BenchmarkMusic.h"
#include "Support/EventLoop.h"
#include "Support/FakeMidiDevice.h"
#include "Support/MirroredScore.h"
#include "Support/SoundSettingsOwner.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Clock::time_point>* g_pStarts = nullptr;

void RecordStart(uintptr_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    g_pStarts->push_back(Clock::now());
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The process pinned to one core while it lives (the timer's thread, started meanwhile,
// inherits it); the cores it had before given back after, so the benchmarks that follow in the
// same run keep them.
class PinnedToOneCore
{
public:
    PinnedToOneCore()
    {
        CPU_ZERO(&m_before);
        m_bKept = sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        const long nCores = sysconf(_SC_NPROCESSORS_ONLN);
        const char* pszCpu = std::getenv("VQ_BENCH_CPU");
        const int nCpu = pszCpu != nullptr ? std::atoi(pszCpu) : static_cast<int>(nCores - 1);
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(nCpu, &set);
        sched_setaffinity(0, sizeof set, &set);
    }
    ~PinnedToOneCore()
    {
        if (m_bKept)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    PinnedToOneCore(const PinnedToOneCore&) = delete;
    PinnedToOneCore& operator=(const PinnedToOneCore&) = delete;

private:
    cpu_set_t m_before;
    bool m_bKept = false;
};

void BM_MultimediaTimerIntervals(benchmark::State& state)
{
    const auto nPeriod = static_cast<uint32_t>(state.range(0));
    const PinnedToOneCore pinned;
    std::vector<Clock::time_point> starts;
    starts.reserve(20000);
    g_pStarts = &starts;
    double dCpu = 0.0;
    for (auto _ : state) {
        const double dCpuBefore = ProcessCpuSeconds();
        const uintptr_t nID = vq::timeSetEvent(nPeriod, 0, &RecordStart, 0, vq::kTimePeriodic);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        vq::timeKillEvent(nID);
        dCpu = ProcessCpuSeconds() - dCpuBefore;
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
    // What the timer's waking alone costs, its callback doing next to nothing: the least a tick
    // of that period can cost on this machine.
    state.counters["cpu_pct"] = 100.0 * dCpu / 10.0;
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

namespace {

constexpr int kStaves = 16;
constexpr int kMeasures = 400;
constexpr int kPlayMs = 30000;

std::unique_ptr<vq::test::MirroredScore> BenchmarkScore()
{
    vq::test::WholeScoreBuilder whole;
    vq::test::BenchmarkMusic::Write(whole, kStaves, kMeasures, {.pszName = "Band"});
    return vq::test::LoadMirrored(whole);
}

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The benchmark mirror as the export writes it, once per run, in a folder of the run.
const std::string& BenchmarkMidiFile()
{
    static QTemporaryDir s_dir;
    static const std::string path = [] {
        const std::string midi = s_dir.filePath(QStringLiteral("band.mid")).toStdString();
        auto pMirrored = BenchmarkScore();
        vq::CMidiFileWriter writer(&pMirrored->Midi());
        writer.WriteToMIDIFile(vq::kMidiPlayTime, vq::CString(midi));
        return midi;
    }();
    return path;
}

// CPU time in seconds from a /proc "stat" file of a process or a thread (after the command's name
// in parentheses: user and system time are fields 14 and 15); negative when it cannot be read.
double StatCpuSeconds(const std::string& statPath)
{
    std::ifstream stat(statPath);
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t nClose = line.rfind(')');
    if (nClose == std::string::npos || nClose + 2 > line.size())
        return -1.0;
    std::istringstream fields(line.substr(nClose + 2));
    std::string field;
    for (int i = 3; i < 14; ++i)
        fields >> field;
    long nUser = -1;
    long nSystem = -1;
    fields >> nUser >> nSystem;
    if (nUser < 0 || nSystem < 0)
        return -1.0;
    return static_cast<double>(nUser + nSystem) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string ThreadName(const std::string& taskPath)
{
    std::ifstream comm(taskPath + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// FluidSynth's file driver renders on a timer thread of its own, which FluidSynth names so.
constexpr const char* kFluidSynthDriverThread = "timer";

// The CPU time of this process's threads, split into FluidSynth's audio-driver threads (the
// devices' rendering), this thread (the event loop) and the others (the multimedia timer's thread).
struct ThreadCpu
{
    double dRender = 0.0;
    double dThis = 0.0;
    double dOther = 0.0;

    static ThreadCpu Now()
    {
        ThreadCpu cpu;
        const std::string task = "/proc/" + std::to_string(getpid()) + "/task/";
        const QStringList tids = QDir(QString::fromStdString(task)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& tid : tids) {
            const std::string path = task + tid.toStdString();
            const double dCpu = std::max(StatCpuSeconds(path + "/stat"), 0.0);
            if (tid.toInt() == getpid())
                cpu.dThis += dCpu;
            else if (ThreadName(path) == kFluidSynthDriverThread)
                cpu.dRender += dCpu;
            else
                cpu.dOther += dCpu;
        }
        return cpu;
    }
};

// FluidSynth's own program playing the file in real time with the devices' settings to the
// devices' kind of output, beside the engine's play, so that both meet the same load on a shared
// machine. Its CPU is read from its /proc entry.
class FluidSynthPlaying
{
public:
    ~FluidSynthPlaying()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Returns once the program plays: its audio driver's thread runs, and a moment later, so that
    // the soundfont's load and the file's parse lie before what is measured, as the engine's own
    // set-up lies before its window. False when it did not get that far.
    bool Start(const std::string& midi)
    {
        vq::CFluidSynthSettingsManager settings = vq::CFluidSynthSettingsManager::Defaults(8364);
        vq::CFluidSynthSettingsManager output(8364);
        output.Parse(kRenderToNothing);
        for (const auto& [key, value] : output.GetSettings())
            settings.Set(key, value);
        QStringList arguments{QStringLiteral("-n"), QStringLiteral("-i"), QStringLiteral("-q")};
        for (const auto& [key, value] : settings.GetSettings())
            arguments << QStringLiteral("-o") << QString::fromStdString(key + "=" + value);
        arguments << QStringLiteral(VQ_TEST_SOUNDFONT) << QString::fromStdString(midi);
        m_process.start(QStringLiteral(VQ_FLUIDSYNTH), arguments);
        if (!m_process.waitForStarted())
            return false;
        const std::string task = "/proc/" + std::to_string(m_process.processId()) + "/task/";
        const auto playing = [&] {
            const QStringList tids = QDir(QString::fromStdString(task)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            return std::any_of(tids.begin(), tids.end(), [&](const QString& tid) {
                return ThreadName(task + tid.toStdString()) == kFluidSynthDriverThread;
            });
        };
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (!playing()) {
            if (Clock::now() > deadline || m_process.state() != QProcess::Running)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
        return CpuSeconds() >= 0.0;
    }

    // Its CPU time so far; negative when it has stopped.
    double CpuSeconds() const
    {
        if (m_process.state() != QProcess::Running)
            return -1.0;
        return StatCpuSeconds("/proc/" + std::to_string(m_process.processId()) + "/stat");
    }

private:
    static constexpr int kSettleMs = 500;
    QProcess m_process;
};

// Every instrument of the mirror plays on "Soundfont A", the core's device 1.
void OnSoundfontA(vq::CMidi& midi)
{
    for (int p = 0; p < midi.GetNumParts(); ++p) {
        vq::CMidiPart* pPart = midi.GetPart(p);
        for (unsigned int t = 0; t < unsigned(pPart->GetNumTracks(false)); ++t) {
            const vq::CMidiTrack* pTrack = pPart->GetTrack(t);
            for (vq::CMidiTrackEvent* pEvent = pTrack->GetNextEvent(nullptr); pEvent;
                 pEvent = pTrack->GetNextEvent(pEvent)) {
                if (auto* pNote = dynamic_cast<vq::CMidiNote*>(pEvent); pNote && pNote->GetInstrument())
                    pNote->GetInstrument()->SetDevice(1);
            }
        }
    }
}

double Percentile(std::vector<double> values, double dShare)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(dShare * static_cast<double>(values.size() - 1))];
}

// Stands between the core's notices and the controller: the due tick of every note-on taken, in
// the order the core took them, and the time of every refill the controller makes.
class TimingSink : public vq::ITimerNoticeSink
{
public:
    TimingSink(vq::ITimerNoticeSink* pReal, vq::CMidiState& state) : m_pReal(pReal), m_state(state) {}
    vq::ITimerNoticeSink* Real() const { return m_pReal; }
    void OnPeriod(uint64_t wParam, int64_t lParam) override { m_pReal->OnPeriod(wParam, lParam); }
    void OnTakenEvent(uint64_t wParam, int64_t lParam) override
    {
        if (const auto* pLocation = reinterpret_cast<const vq::CMidiLocation*>(lParam)) {
            if (vq::CMidiTrackEvent* pEvent = pLocation->GetEvent()) {
                const uint32_t dwWord = pEvent->GetShortMessage(pLocation->GetTag());
                // The tempo the core plays with is in force now; a stop resets it.
                if ((dwWord & 0xF0) == 0x90 && ((dwWord >> 16) & 0x7F) != 0)
                    m_dueMs.push_back(vq::TicksToMs16(static_cast<int64_t>(wParam)));
            }
        }
        m_pReal->OnTakenEvent(wParam, lParam);
    }
    void OnBufferEmpty(uint64_t wParam, int64_t lParam) override
    {
        const vq::HCIRCBUFFER16 hBuffer = m_state.GetPlayState() ? m_state.GetPlayState()->GetBuffer() : 0;
        const uint32_t nBefore = hBuffer != 0 ? vq::GetBufferCounts16(hBuffer).nForward : 0;
        const int64_t nStart = vq::test::SteadyMicroseconds();
        m_pReal->OnBufferEmpty(wParam, lParam);
        const int64_t nEnd = vq::test::SteadyMicroseconds();
        const uint32_t nAfter = hBuffer != 0 ? vq::GetBufferCounts16(hBuffer).nForward : 0;
        if (nAfter > nBefore) {
            m_refillUs.push_back(static_cast<double>(nEnd - nStart));
            m_refillEntries.push_back(static_cast<double>(nAfter - nBefore));
        }
    }
    void OnInputEvent(uint64_t wParam, int64_t lParam) override { m_pReal->OnInputEvent(wParam, lParam); }
    void OnEventTime(uint64_t wParam, int64_t lParam) override { m_pReal->OnEventTime(wParam, lParam); }
    void OnEventData(uint64_t wParam, int64_t lParam) override { m_pReal->OnEventData(wParam, lParam); }

    std::vector<int64_t> m_dueMs; // on the play clock
    std::vector<double> m_refillUs;
    std::vector<double> m_refillEntries;

private:
    vq::ITimerNoticeSink* m_pReal;
    vq::CMidiState& m_state;
};

// The core's clock in milliseconds of the steady clock, so that a due time on the play clock is
// a point of the steady clock.
uint64_t SteadyMilliseconds()
{
    return static_cast<uint64_t>(vq::test::SteadyMicroseconds() / 1000);
}

// Runs 1 (cold, the first play after the load) and 2 (warm) of one process.
void BM_PlayTheBenchmarkScoreThroughSoundfontA(benchmark::State& state)
{
    vq::test::SoundSettingsOwner settings(false);
    settings.SetDevice(0, kRenderToNothing, VQ_TEST_SOUNDFONT);
    // More than 15 melodic staves spread over "Soundfont B".
    settings.SetDevice(1, kRenderToNothing, VQ_TEST_SOUNDFONT);
    vq::GlobalEventFilter filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    vq::CNativeSoundsPlayer::RegisterProcedures();
    if (!vq::CMidiTimerDll::LoadDLL(nullptr, nullptr)) {
        state.SkipWithError("the timer core did not load");
        return;
    }
    delete vq::CMidiInstrumentManager::m_pInstance;
    vq::CMidiInstrumentManager::GetInstance().SetDeviceMask(0b110);
    if (vq::CNativeSoundsPlayer::GetInstance()->GetDevice(0) == nullptr
        || vq::CNativeSoundsPlayer::GetInstance()->GetDevice(1) == nullptr) {
        state.SkipWithError("Soundfont A or B did not open");
        return;
    }
    vq::SetTimerClockForTest(&SteadyMilliseconds);
    auto pPlayback = std::make_unique<vq::CMidiPlayback>();
    auto pMirrored = BenchmarkScore();
    vq::CMidi& midi = pMirrored->Midi();
    OnSoundfontA(midi);
    const std::string& midiFile = BenchmarkMidiFile();
    int nRun = 0;
    for (auto _ : state) {
        ++nRun;
        // The same music played by FluidSynth's program over the same time.
        state.PauseTiming();
        FluidSynthPlaying theirs;
        const bool bTheirsPlay = theirs.Start(midiFile);
        state.ResumeTiming();
        midi.SetPlayRange(0, kMeasures - 1, false, false);
        vq::test::RecordHandledNoteOns(true);
        midi.StartPlayback();
        auto* pState = dynamic_cast<vq::CMidiState*>(midi.GetState());
        if (pState == nullptr || !pPlayback->IsPlaying()) {
            state.SkipWithError("the score did not start");
            break;
        }
        TimingSink sink(vq::GetTimerNoticeSink(), *pState);
        vq::SetTimerNoticeSink(&sink);
        // Asleep between the notices, as the program's window waits.
        const double dTheirsBefore = bTheirsPlay ? theirs.CpuSeconds() : -1.0;
        const ThreadCpu threadsBefore = ThreadCpu::Now();
        const double dCpuBefore = ProcessCpuSeconds();
        const Clock::time_point playStart = Clock::now();
        vq::test::RunEventLoopFor(kPlayMs);
        const double dEngineCpu = ProcessCpuSeconds() - dCpuBefore;
        const ThreadCpu threadsAfter = ThreadCpu::Now();
        const double dTheirsAfter = dTheirsBefore >= 0.0 ? theirs.CpuSeconds() : -1.0;
        const double dPlayWall = std::chrono::duration<double>(Clock::now() - playStart).count();
        const double dTheirCpu = dTheirsAfter >= 0.0 ? dTheirsAfter - dTheirsBefore : -1.0;
        const int64_t nPlayOffsetMs = vq::liTimePlayOffset;
        vq::test::RecordHandledNoteOns(false);
        vq::SetTimerNoticeSink(sink.Real());
        midi.StopPlayback();
        vq::test::RunEventLoopFor(200);
        const size_t nHandled = vq::test::HandledNoteOnCount();
        // The k-th note-on FluidSynth handled is the k-th the core took: the core sends in the
        // order it takes.
        const size_t nPaired = std::min(nHandled, sink.m_dueMs.size());
        std::vector<double> latencies;
        for (size_t k = 0; k < nPaired; ++k) {
            const int64_t nDueUs = (nPlayOffsetMs + sink.m_dueMs[k]) * 1000;
            latencies.push_back(static_cast<double>(vq::test::HandledNoteOnEnd(k) - nDueUs));
        }
        const std::string run = nRun == 1 ? "cold_" : "warm_";
        state.counters[run + "note_ons"] = static_cast<double>(nPaired);
        state.counters[run + "handled"] = static_cast<double>(nHandled);
        state.counters[run + "taken"] = static_cast<double>(sink.m_dueMs.size());
        state.counters[run + "p50_us"] = Percentile(latencies, 0.5);
        state.counters[run + "p99_us"] = Percentile(latencies, 0.99);
        state.counters[run + "max_us"] = Percentile(latencies, 1.0);
        state.counters[run + "refills"] = static_cast<double>(sink.m_refillUs.size());
        state.counters[run + "refill_entries_p50"] = Percentile(sink.m_refillEntries, 0.5);
        state.counters[run + "refill_p50_us"] = Percentile(sink.m_refillUs, 0.5);
        state.counters[run + "refill_p99_us"] = Percentile(sink.m_refillUs, 0.99);
        state.counters[run + "refill_max_us"] = Percentile(sink.m_refillUs, 1.0);
        const auto percent = [&](double dCpu) { return 100.0 * dCpu / dPlayWall; };
        state.counters[run + "engine_cpu_pct"] = percent(dEngineCpu);
        state.counters[run + "engine_render_cpu_pct"] = percent(threadsAfter.dRender - threadsBefore.dRender);
        state.counters[run + "engine_loop_cpu_pct"] = percent(threadsAfter.dThis - threadsBefore.dThis);
        state.counters[run + "engine_other_cpu_pct"] = percent(threadsAfter.dOther - threadsBefore.dOther);
        state.counters[run + "fluidsynth_cpu_pct"] = percent(dTheirCpu);
        state.counters[run + "cpu_ratio"] = dTheirCpu > 0.0 ? dEngineCpu / dTheirCpu : -1.0;
    }
    pPlayback.reset();
    pMirrored.reset();
    vq::SetTimerClockForTest(nullptr);
    delete vq::CMidiInstrumentManager::m_pInstance;
    vq::CMidiTimerDll::DisableSound();
    vq::CMidiTimerDll::SetCustomProcedures({});
    QCoreApplication::instance()->removeEventFilter(&filter);
}
BENCHMARK(BM_PlayTheBenchmarkScoreThroughSoundfontA)->Iterations(2)->Unit(benchmark::kSecond);

// The play state of the mirror filling the play buffer (the whole score takes about 50 fills),
// its entries taken out between fills as the timer would take them.
void BM_RefillThePlayBufferOfTheBenchmarkScore(benchmark::State& state)
{
    vq::test::FakeMidiDevice devices(1);
    vq::CMidiTimerDll::LoadDLL(nullptr, nullptr);
    delete vq::CMidiInstrumentManager::m_pInstance;
    vq::CMidiInstrumentManager::GetInstance().SetDeviceMask(0b10);
    auto pMirrored = BenchmarkScore();
    vq::CMidi& midi = pMirrored->Midi();
    OnSoundfontA(midi);
    auto pState = std::make_unique<vq::CMidiState>(&midi);
    pState->CreatePlayState();
    vq::CMidiPlayState& play = *pState->GetPlayState();
    pState->Reset();
    pState->SetStarted(true);
    const int64_t nColdStart = vq::test::SteadyMicroseconds();
    play.OnStart();
    const int64_t nColdUs = vq::test::SteadyMicroseconds() - nColdStart;
    const uint32_t nColdEntries = vq::GetBufferCounts16(play.GetBuffer()).nForward;
    std::vector<double> entries;
    vq::TimerEvent16 event{};
    for (auto _ : state) {
        state.PauseTiming();
        while (vq::CMidiTimerDll::GetEvent(play.GetBuffer(), &event)) {
            if (event.dwForwardData != 0)
                play.OnEventPlayed(reinterpret_cast<const vq::CMidiLocation*>(event.dwForwardData));
        }
        state.ResumeTiming();
        if (!play.FillBuffer()) {
            state.SkipWithError("the music ended");
            break;
        }
        state.PauseTiming();
        entries.push_back(static_cast<double>(vq::GetBufferCounts16(play.GetBuffer()).nForward));
        state.ResumeTiming();
    }
    state.counters["cold_fill_us"] = static_cast<double>(nColdUs);
    state.counters["cold_fill_entries"] = static_cast<double>(nColdEntries);
    state.counters["entries_per_fill"] = Percentile(entries, 0.5);
    pState.reset();
    pMirrored.reset();
    delete vq::CMidiInstrumentManager::m_pInstance;
    vq::DisableSound16();
    QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_RefillThePlayBufferOfTheBenchmarkScore)->Iterations(40)->Unit(benchmark::kMicrosecond);

struct Cost
{
    double dCpu = -1.0; // negative when it failed
    double dWall = 0.0;
};

// FluidSynth's own program on the file with the device's default settings.
Cost FluidSynthProgram(const std::string& midi, const std::string& output, int nCores)
{
    QStringList arguments{
        QStringLiteral("-n"),    QStringLiteral("-i"),           QStringLiteral("-q"),
        QStringLiteral("-F"),    QString::fromStdString(output), QStringLiteral("-r"),
        QStringLiteral("44100"), QStringLiteral("-o"),           QStringLiteral("synth.cpu-cores=%1").arg(nCores)};
    const vq::CFluidSynthSettingsManager defaults = vq::CFluidSynthSettingsManager::Defaults(8364);
    for (const auto& [key, value] : defaults.GetSettings())
        arguments << QStringLiteral("-o") << QString::fromStdString(key + "=" + value);
    arguments << QStringLiteral(VQ_TEST_SOUNDFONT) << QString::fromStdString(midi);
    const double dBefore = ChildrenCpuSeconds();
    const Clock::time_point start = Clock::now();
    QProcess fluidsynth;
    fluidsynth.start(QStringLiteral(VQ_FLUIDSYNTH), arguments);
    if (!fluidsynth.waitForFinished(600000) || fluidsynth.exitCode() != 0)
        return {};
    return {ChildrenCpuSeconds() - dBefore, std::chrono::duration<double>(Clock::now() - start).count()};
}

// Argument 0: the writer's own choice of synthesiser threads; 1: the device's settings name the
// setting, which then keeps FluidSynth's one thread.
void BM_RenderTheBenchmarkMirrorToWav(benchmark::State& state)
{
    const bool bOneCore = state.range(0) == 1;
    vq::test::SoundSettingsOwner settings(false);
    settings.SetDevice(0, bOneCore ? "synth.cpu-cores:1" : "", VQ_TEST_SOUNDFONT);
    QTemporaryDir dir;
    const std::string& midi = BenchmarkMidiFile();
    const std::string ours = dir.filePath(QStringLiteral("ours.wav")).toStdString();
    const std::string theirs = dir.filePath(QStringLiteral("theirs.wav")).toStdString();
    const int nCores = bOneCore ? 1
                                : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                             vq::CFluidSynthFileWriter::kMostCpuCores);
    Cost ourCost;
    Cost theirCost;
    for (auto _ : state) {
        const double dBefore = ProcessCpuSeconds();
        const Clock::time_point start = Clock::now();
        vq::CFluidSynthFileWriter writer(8364, 8363, vq::CString(ours));
        writer.SetMidFilePath(vq::CString(midi));
        writer.ThreadProc(nullptr);
        ourCost = {ProcessCpuSeconds() - dBefore, std::chrono::duration<double>(Clock::now() - start).count()};
        state.PauseTiming();
        theirCost = FluidSynthProgram(midi, theirs, nCores);
        state.ResumeTiming();
    }
    // 44-byte header, two channels of 16 bits.
    const double dAudio = static_cast<double>(QFileInfo(QString::fromStdString(ours)).size() - 44) / (44100.0 * 4.0);
    state.counters["audio_s"] = dAudio;
    state.counters["cores"] = nCores;
    state.counters["ours_cpu_s"] = ourCost.dCpu;
    state.counters["ours_wall_s"] = ourCost.dWall;
    state.counters["fluidsynth_cpu_s"] = theirCost.dCpu;
    state.counters["fluidsynth_wall_s"] = theirCost.dWall;
    state.counters["cpu_ratio"] = theirCost.dCpu > 0.0 ? ourCost.dCpu / theirCost.dCpu : -1.0;
    state.counters["realtime_x"] = ourCost.dWall > 0.0 ? dAudio / ourCost.dWall : 0.0;
}
BENCHMARK(BM_RenderTheBenchmarkMirrorToWav)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_EncodeTheRawRenderToMp3(benchmark::State& state)
{
    vq::test::SoundSettingsOwner settings(false);
    settings.SetDevice(0, "synth.cpu-cores:1", VQ_TEST_SOUNDFONT);
    // The program's visible settings, which do not declare the MP3 preferences: their fallbacks.
    settings.InitializeProperties(false);
    QTemporaryDir dir;
    const std::string raw = dir.filePath(QStringLiteral("band.raw")).toStdString();
    const std::string mp3 = dir.filePath(QStringLiteral("band.mp3")).toStdString();
    {
        vq::CFluidSynthFileWriter writer(8364, 8363, vq::CString(raw));
        writer.SetMidFilePath(vq::CString(BenchmarkMidiFile()));
        writer.ThreadProc(nullptr);
    }
    const double dAudio = static_cast<double>(QFileInfo(QString::fromStdString(raw)).size()) / (44100.0 * 4.0);
    double dCpu = 0.0;
    for (auto _ : state) {
        const double dBefore = ProcessCpuSeconds();
        vq::MP3Encoder encoder(vq::MP3BitOrder{1});
        if (!encoder.LoadParametersFromProperties()) {
            state.SkipWithError("LAME refused the stored parameters");
            return;
        }
        encoder.Encode(nullptr, raw, mp3, 0);
        dCpu = ProcessCpuSeconds() - dBefore;
    }
    state.counters["audio_s"] = dAudio;
    state.counters["cpu_s"] = dCpu;
    state.counters["realtime_x"] = dCpu > 0.0 ? dAudio / dCpu : 0.0;
    state.counters["mp3_MB"] = static_cast<double>(QFileInfo(QString::fromStdString(mp3)).size()) / 1e6;
}
BENCHMARK(BM_EncodeTheRawRenderToMp3)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_RenderACycleOfTheBuiltInChainWith32Notes(benchmark::State& state)
{
    vq::CBuiltInAudioUnits::Register();
    const std::unique_ptr<vq::CAudioUnit> pInstrument =
        vq::CMacAudioComponent(vq::CBuiltInAudioUnits::GetInstrument()).CreateUnit();
    const std::unique_ptr<vq::CAudioUnit> pOutput =
        vq::CMacAudioComponent(vq::CBuiltInAudioUnits::GetOutput()).CreateUnit();
    if (!pInstrument->Connect(*pOutput, 0, 0) || !pInstrument->Initialize() || !pOutput->Initialize()) {
        state.SkipWithError("the built-in chain does not load");
        return;
    }
    // 32 held notes on two channels of strings, which sustain for as long as the cycles run.
    pInstrument->SendMidiEvent(0xC0, 48, 0);
    pInstrument->SendMidiEvent(0xC1, 48, 0);
    for (uint32_t i = 0; i < 32; ++i)
        pInstrument->SendMidiEvent(0x90 | (i % 2), 48 + i, 100);
    std::vector<float> samples(vq::CBuiltInAudioUnits::kFramesPerCycle * vq::CBuiltInAudioUnits::kChannels);
    vq::AudioBufferList list{1, {{2, static_cast<uint32_t>(samples.size() * sizeof(float)), samples.data()}}};
    const vq::AudioTimeStamp timeStamp{0.0, 0, 0};
    for (auto _ : state) {
        vq::AudioUnitRenderActionFlags nFlags = 0;
        pOutput->GetInstance()->Render(&nFlags, &timeStamp, 0, vq::CBuiltInAudioUnits::kFramesPerCycle, &list);
        benchmark::DoNotOptimize(samples.data());
    }
    pOutput->Uninitialize();
    pInstrument->Uninitialize();
}
BENCHMARK(BM_RenderACycleOfTheBuiltInChainWith32Notes)->Iterations(2000)->Unit(benchmark::kMicrosecond);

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
