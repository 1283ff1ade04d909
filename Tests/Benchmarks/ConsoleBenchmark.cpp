// What the MIDI console's views cost: the strip host's rebuild of 128 channel strips (64 tracks
// of a Standard MIDI File, each playing on two channels), which runs whenever the console
// re-initialises, also while the document is being edited (aim 150 ms), until the event loop
// has laid out and painted the table again; and the first build on a new table. In process,
// offscreen, with the light theme. Not a test: it reports figures.

#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Support/FileMidiDocument.h"
#include "Support/ScopedTheme.h"
#include "UI/Console/MidiConsoleChannelsWidget.h"
#include "UI/Console/TrPlDlg.h"
#include "UI/Themes/LightTheme.h"
#include "UI/Themes/StyleSheetBuilders.h"

#include <benchmark/benchmark.h>

#include <QtCore/QResource>
#include <QtWidgets/QApplication>

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {
namespace {

constexpr int kTracks = 64;
constexpr int kChannelsPerTrack = 2;

void Push32(std::vector<uint8_t>& bytes, uint32_t n)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(n >> shift));
}

// Format 1 at division 96: a tempo track, then tracks each playing a bar of quarters on two
// channels.
std::vector<uint8_t> Band()
{
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    file.push_back(static_cast<uint8_t>((kTracks + 1) >> 8));
    file.push_back(static_cast<uint8_t>(kTracks + 1));
    file.push_back(0);
    file.push_back(96);
    const auto addTrack = [&file](const std::vector<uint8_t>& body) {
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        Push32(file, static_cast<uint32_t>(body.size() + 4));
        file.insert(file.end(), body.begin(), body.end());
        file.insert(file.end(), {0, 0xFF, 0x2F, 0});
    };
    addTrack({0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20});
    for (int t = 0; t < kTracks; ++t) {
        std::vector<uint8_t> body;
        for (int c = 0; c < kChannelsPerTrack; ++c) {
            const auto nChannel = static_cast<uint8_t>((t * kChannelsPerTrack + c) % 16);
            body.insert(body.end(), {0, static_cast<uint8_t>(0xC0 | nChannel), nChannel});
            for (int n = 0; n < 4; ++n) {
                const auto nKey = static_cast<uint8_t>(48 + (t + n + c * 7) % 36);
                body.insert(body.end(), {0, static_cast<uint8_t>(0x90 | nChannel), nKey, 80});
                body.insert(body.end(), {96, static_cast<uint8_t>(0x80 | nChannel), nKey, 0});
            }
        }
        addTrack(body);
    }
    return file;
}

// The band read into a file document, in the light theme, with an instrument manager.
struct BandDocument
{
    test::ScopedTheme theme{std::make_unique<CLightTheme>()};
    std::unique_ptr<CMidiInstrumentManager> pManager =
        CMidiInstrumentManager::m_pInstance == nullptr ? std::make_unique<CMidiInstrumentManager>() : nullptr;
    test::FileMidiDocument document;

    bool Read(benchmark::State& state)
    {
        const std::vector<uint8_t> bytes = Band();
        CMidiFileReader reader(static_cast<int>(bytes.size()), bytes.data());
        if (reader.ReadFromMemory(&document.Midi()))
            return true;
        state.SkipWithError("the band does not read");
        return false;
    }
};

void BM_RebuildStrips(benchmark::State& state)
{
    BandDocument band;
    if (!band.Read(state))
        return;
    test::FileMidiDocument& document = band.document;
    VQQtMidiConsoleChannelsWidget table;
    table.resize(1000, 600);
    table.show();
    CTrPlDlg host(&document.Midi());
    host.Attach(&table);
    host.OnInitDialog();
    QCoreApplication::processEvents();
    // Each rebuild up to the table laid out and painted again, as the event loop does it.
    for (auto _ : state) {
        host.OnDestroy();
        host.OnInitDialog();
        QCoreApplication::processEvents();
    }
    state.counters["strips"] = static_cast<double>(host.GetStrips().size());
    host.OnDestroy();
}

// The first build on a new table, which has no strip forms to take again: every strip makes
// its widgets.
void BM_FirstBuildOfStrips(benchmark::State& state)
{
    BandDocument band;
    if (!band.Read(state))
        return;
    test::FileMidiDocument& document = band.document;
    for (auto _ : state) {
        state.PauseTiming();
        auto pTable = std::make_unique<VQQtMidiConsoleChannelsWidget>();
        pTable->resize(1000, 600);
        pTable->show();
        CTrPlDlg host(&document.Midi());
        host.Attach(pTable.get());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        host.OnInitDialog();
        QCoreApplication::processEvents();
        state.PauseTiming();
        host.OnDestroy();
        pTable.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RebuildStrips)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstBuildOfStrips)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace vq

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QResource::registerResource(QStringLiteral(VQ_ICONS_RCC));
    vq::InstallBitmapSheetBuilders();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
