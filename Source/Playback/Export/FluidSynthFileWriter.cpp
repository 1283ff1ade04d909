#include "Playback/Export/FluidSynthFileWriter.h"

#include "Mac/MacMFC/IO/ReplacingFile.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Mac/MacMFC/WinApi/WinFiles.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"
#include "Playback/Export/FluidMidiPlayer.h"
#include "Playback/Export/PlaybackDocument.h"
#include "Playback/PlaybackLogging.h"

#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

namespace vq {

namespace {

constexpr const char* kCpuCores = "synth.cpu-cores";
// The progress dialog is told at most this often; its cost stays out of the rendering loop.
constexpr auto kProgressInterval = std::chrono::nanoseconds(201'000'000);
// The Windows-sized name buffer the ".mid" rule keeps to.
constexpr std::size_t kNameBuffer = 260;

} // namespace

CFluidSynthFileWriter::CFluidSynthFileWriter(uint32_t nSettingsPropertyId, uint32_t nSoundfontPropertyId,
                                             const CString& strOutputPath)
    : m_nSettingsPropertyId(nSettingsPropertyId), m_nSoundfontPropertyId(nSoundfontPropertyId),
      m_strOutputPath(strOutputPath)
{}

CFluidSynthFileWriter::~CFluidSynthFileWriter() = default;

CString CFluidSynthFileWriter::MidiFileName(const CString& strTempName)
{
    if (static_cast<std::size_t>(strTempName.GetLength()) + 5 <= kNameBuffer - 1)
        return strTempName + ".mid";
    return strTempName;
}

std::string CFluidSynthFileWriter::FileTypeFor(const CString& strPath)
{
    const std::string path = strPath.GetString();
    const std::size_t nSlash = path.find_last_of('/');
    const std::size_t nDot = path.find_last_of('.');
    if (nDot == std::string::npos || (nSlash != std::string::npos && nDot < nSlash))
        return "raw";
    std::string extension = path.substr(nDot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "raw" ? "raw" : "auto";
}

bool CFluidSynthFileWriter::OnStart(IPlaybackDocument* pDocument)
{
    char szFolder[kNameBuffer] = {};
    if (GetTempPath(kNameBuffer, szFolder) == 0)
        return false;
    char szName[PATH_MAX] = {};
    if (GetTempFileNameA(szFolder, "mid", 0, szName) == 0)
        return true;
    const CString strName = MidiFileName(CString(szName));
    if (pDocument == nullptr)
        return false;
    // A document that writes nothing would render silence and call it a success.
    if (!pDocument->WriteMidiFile(strName)) {
        qCWarning(lcPlayback, "The audio export could not write the MIDI file \"%s\"", strName.GetString());
        return false;
    }
    m_strMidiPath = strName;
    return true;
}

bool CFluidSynthFileWriter::OnEnd(IPlaybackDocument*)
{
    return true;
}

void CFluidSynthFileWriter::ThreadProc(CProgressInterface* pProgress)
{
    if (!m_strMidiPath.IsEmpty() && !m_strOutputPath.IsEmpty())
        ConvertMidToRawFile(pProgress);
}

std::unique_ptr<fluid::MidiPlayer> CFluidSynthFileWriter::CreateMidiPlayer() const
{
    CFluidSynthSoundfontsManager soundfonts(m_nSoundfontPropertyId);
    soundfonts.Load();
    const std::string soundfont = soundfonts.Count() > 0
                                      ? soundfonts.GetSoundfont(0)
                                      : std::string(CFluidSynthDevice::GetDefaultSoundfontPath(
                                                        CString(CFluidSynthSoundfontsManager::kDefaultSoundfont))
                                                        .GetString());
    CFluidSynthSettingsManager settings(m_nSettingsPropertyId);
    settings.Load();
    int nCpuCores = 0;
    if (!settings.Exists(kCpuCores))
        nCpuCores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostCpuCores);
    auto pPlayer = std::make_unique<fluid::MidiPlayer>(m_strMidiPath.GetString(), soundfont, nCpuCores);
    for (const auto& [key, value] : settings.GetSettings()) {
        switch (pPlayer->GetType(key)) {
        case FLUID_NUM_TYPE:
            pPlayer->Set(key, std::atof(value.c_str()));
            break;
        case FLUID_INT_TYPE:
            pPlayer->Set(key, std::atoi(value.c_str()));
            break;
        case FLUID_STR_TYPE:
            pPlayer->Set(key, value);
            break;
        default:
            break;
        }
    }
    return pPlayer;
}

bool CFluidSynthFileWriter::ConvertMidToRawFile(CProgressInterface* pProgress) const
{
    // FluidSynth writes its file in place: it renders into a sibling that replaces the old file
    // only once the whole render reached the disk.
    CReplacingFile output(m_strOutputPath.GetString());
    const auto fail = [pProgress, this](const char* pszWhat) {
        qCWarning(lcPlayback, "The audio export %s \"%s\"; the old file is unchanged", pszWhat,
                  m_strOutputPath.GetString());
        if (pProgress != nullptr)
            pProgress->Cancel();
        return false;
    };
    if (!output.IsOpen())
        return fail("cannot make a file beside");
    std::unique_ptr<fluid::MidiPlayer> pPlayer = CreateMidiPlayer();
    if (!pPlayer->Render(output.GetTemporaryPath(), FileTypeFor(m_strOutputPath)))
        return fail("could not render into");
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    bool bSubprocess = false;
    bool bCancelled = false;
    bool bWriteFailed = false;
    // Counted in rendered frames, so that the limit is the sound's own time, not the machine's.
    const int nBlock = std::max(1, pPlayer->GetBlockSize());
    const double dFramesAfterEnd = kSecondsAfterEnd * pPlayer->GetSampleRate();
    double dRenderedAfterEnd = 0.0;
    // Known once the player has loaded the file, in its first block.
    int nTotalTicks = 0;
    while (pPlayer->IsPlaying()) {
        if (pProgress != nullptr && Clock::now() - last >= kProgressInterval) {
            if (pProgress->WasCancel()) {
                bCancelled = true;
                break;
            }
            const fluid::MidiPlayer::Ticks ticks = pPlayer->GetTicks();
            if (!bSubprocess) {
                pProgress->BeginSubproces(ticks.nTotal);
                bSubprocess = true;
            }
            pProgress->SetSubprogressPos(ticks.nCurrent);
            last = Clock::now();
        }
        // A block that cannot be written (a full disk) ends the render as a failure.
        if (!pPlayer->ProcessBlock()) {
            bWriteFailed = true;
            break;
        }
        if (nTotalTicks <= 0)
            nTotalTicks = pPlayer->GetTicks().nTotal;
        // The player goes on while a voice sounds, and for its own short grace after the last
        // one; a note that never ends would keep it playing for ever.
        if (nTotalTicks > 0 && pPlayer->GetCurrentTick() >= nTotalTicks) {
            dRenderedAfterEnd += nBlock;
            if (dRenderedAfterEnd >= dFramesAfterEnd)
                break;
        }
    }
    pPlayer->Stop();
    // Closes the renderer's file.
    pPlayer->Join();
    if (bSubprocess)
        pProgress->EndSubproces();
    // A render the user cancelled keeps what was rendered.
    if (bCancelled) {
        output.Commit();
        return false;
    }
    if (bWriteFailed)
        return fail("could not write all of");
    if (!output.Commit())
        return fail("could not store");
    return true;
}

} // namespace vq
