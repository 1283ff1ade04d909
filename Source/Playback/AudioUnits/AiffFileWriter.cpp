/*
 * Turns the float output of a playing document into a 16-bit AIFF file, with three parties sharing
 * one writer object. The render notification skips leading silence, converts each rendered buffer
 * and appends it to the file. The progress job polls the playback engine, reports the position and
 * records a cancellation. The destructor asks the job to finish, waits for it and then closes the
 * file, keeping it unless the job was cancelled. The running and finished flags are guarded by the
 * lock, while the started and cancelled flags are atomics, so the render path never takes that
 * lock.
 */
#include "Playback/AudioUnits/AiffFileWriter.h"

#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Mac/MacOthers/System/MacAudioConverter.h"
#include "Playback/AudioUnits/AiffFile.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiState.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <chrono>
#include <thread>

namespace vq {

// Interleaved stereo: 2 channels of 4-byte floats make 8 bytes a frame, all in a single buffer.
// OnAUPostRender relies on that when it turns away lists with another buffer count.
const AudioStreamBasicDescription CAiffFileWriter::kRenderFormat = {
    44100.0, kAudioFormatLinearPCM, kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked, 8, 1, 8, 2, 32, 0};
const AudioStreamBasicDescription CAiffFileWriter::kFileFormat = {
    44100.0,
    kAudioFormatLinearPCM,
    kAudioFormatFlagIsBigEndian | kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked,
    4,
    1,
    4,
    2,
    16,
    0};

namespace {

// Holds the critical section for a scope, so that early returns and breaks release it too.
class CScopedLock
{
public:
    explicit CScopedLock(CCriticalSection& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CScopedLock() { m_lock.Unlock(); }
    CScopedLock(const CScopedLock&) = delete;
    CScopedLock& operator=(const CScopedLock&) = delete;

private:
    CCriticalSection& m_lock;
};

} // namespace

CAiffFileWriter::CAiffFileWriter(const CString& strPath) : m_strPath(strPath)
{
    // An old file at the path stays until the new recording is whole.
    const QString path = QString::fromUtf8(strPath.GetString());
    // The folder must be spelled out: "take.aiff" without a slash leaves the name empty and gives
    // no file, as does a path ending in a slash. "/take.aiff" has an empty folder part, which is
    // checked as the root.
    const qsizetype nSlash = path.lastIndexOf(QLatin1Char('/'));
    const QString directory = nSlash >= 0 ? path.left(nSlash) : path;
    const QString name = nSlash >= 0 ? path.mid(nSlash + 1) : QString();
    if (name.isEmpty() || !QFileInfo(directory.isEmpty() ? QStringLiteral("/") : directory).isDir())
        return;
    m_pConverter = std::make_unique<CMacAudioConverter>(&kRenderFormat, &kFileFormat);
    m_pFile = CAiffFile::Create(path.toStdString(), static_cast<uint16_t>(kFileFormat.mChannelsPerFrame),
                                static_cast<uint16_t>(kFileFormat.mBitsPerChannel), kFileFormat.mSampleRate);
}

CAiffFileWriter::~CAiffFileWriter()
{
    {
        // The lock is released before the wait below, since the job needs it to see the flag and
        // to report its own end.
        CScopedLock lock(m_lock);
        m_bFinished = true;
    }
    while (isProgressThreadRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    m_pConverter.reset();
    // The job has ended by now, so its verdict on cancelling is final.
    if (m_pFile != nullptr) {
        // A cancelled recording leaves an old file as it was.
        m_pFile->Close(!m_bCancelled.load());
        m_pFile.reset();
    }
}

bool CAiffFileWriter::isProgressThreadRunning()
{
    CScopedLock lock(m_lock);
    return m_bRunning;
}

bool CAiffFileWriter::isFinished()
{
    CScopedLock lock(m_lock);
    return m_bFinished;
}

OSStatus CAiffFileWriter::AURenderProc(void* pRefCon, AudioUnitRenderActionFlags* pActionFlags,
                                       const AudioTimeStamp* pTimeStamp, uint32_t nBusNumber, uint32_t nNumberFrames,
                                       AudioBufferList* pData)
{
    if (pRefCon == nullptr || pActionFlags == nullptr || (*pActionFlags & kAudioUnitRenderAction_PostRender) == 0)
        return noErr;
    auto* pWriter = static_cast<CAiffFileWriter*>(pRefCon);
    // Silent cycles are dropped just until the first sound. After that silence is recorded as
    // well, which keeps pauses within the piece at their length.
    if (!pWriter->m_bStarted.load()) {
        if ((*pActionFlags & kAudioUnitRenderAction_OutputIsSilence) != 0)
            return noErr;
        pWriter->m_bStarted.store(true);
    }
    pWriter->OnAUPostRender(pTimeStamp, nBusNumber, nNumberFrames, pData);
    return noErr;
}

void CAiffFileWriter::OnAUPostRender(const AudioTimeStamp*, uint32_t, uint32_t nNumberFrames, AudioBufferList* pData)
{
    if (m_bCancelled.load() || pData == nullptr || m_pConverter == nullptr || nNumberFrames == 0 || m_pFile == nullptr
        || pData->mNumberBuffers != 1)
        return;
    const AudioBufferList* pConverted = m_pConverter->ConvertBuffer(pData);
    // The length comes from the converted buffer, not from the frame count: 512 frames are 4096
    // bytes as floats but 2048 in the file. Append copies them, so the converter's buffer need not
    // outlive this call.
    if (pConverted != nullptr && pConverted->mNumberBuffers == 1)
        m_pFile->Append(pConverted->mBuffers[0].mData, pConverted->mBuffers[0].mDataByteSize);
}

void CAiffFileWriter::ThreadProc(CProgressInterface* pProgress)
{
    if (pProgress == nullptr || m_pFile == nullptr)
        return;
    {
        CScopedLock lock(m_lock);
        m_bRunning = true;
    }
    m_pProgress = pProgress;
    pProgress->SetMessage(kSavingMessage);
    pProgress->BeginSubproces(kProgressSteps);
    m_nLastPosition = 0;
    // Stays 1 without a document or a positive play time, so the division below never meets a
    // zero.
    m_nEndTime = 1;
    // The engine is read, not made: a worker thread makes no window.
    CMidiPlayback* pEngine = CMidiPlayback::m_pInstance;
    if (pEngine != nullptr && pEngine->GetMidi() != nullptr && pEngine->GetMidi()->GetPlayEndTime() > 0)
        m_nEndTime = pEngine->GetMidi()->GetPlayEndTime();
    // Ends on a cancel, on the destructor's request, or when playback stops or its engine or state
    // is absent.
    while (!pProgress->WasCancel()) {
        if (isFinished())
            break;
        const CMidiState* pState = pEngine != nullptr ? pEngine->GetMidiState() : nullptr;
        if (pEngine == nullptr || !pEngine->IsPlaying() || pState == nullptr)
            break;
        // Thousandths of the piece, matching kProgressSteps: time 30000 of 120000 gives 250.
        // Working in doubles keeps the product from overflowing and the quotient from being cut to
        // 0 too early.
        const auto nPosition = static_cast<int32_t>(static_cast<double>(pState->GetCurrentPlayTime()) * 1000.0
                                                    / static_cast<double>(m_nEndTime));
        if (nPosition != m_nLastPosition) {
            pProgress->SetSubprogressPos(nPosition);
            m_nLastPosition = nPosition;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    }
    pProgress->EndSubproces();
    // Asked again after the loop, so a cancel that arrives while the loop ends for another reason
    // still counts. It is stored before the running flag falls, because the destructor reads it as
    // soon as its wait is over.
    if (pProgress->WasCancel())
        m_bCancelled.store(true);
    CScopedLock lock(m_lock);
    m_bRunning = false;
}

} // namespace vq
