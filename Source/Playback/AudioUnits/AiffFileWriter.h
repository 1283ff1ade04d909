#pragma once
// Records what the "Audio Units" output plays into an AIFF file (44,100 Hz, stereo, 16-bit
// big-endian) while a document plays: every render cycle of the output reaches the writer through
// a render notification, which converts the float samples and queues them for the file's writer
// thread, leaving out the silence before the first sound. A progress job follows the playback and
// ends with it. A cancelled job only marks the writer: the partial file is deleted when the writer
// is destroyed, once the device has removed the notification, so no render call still writes.

#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Threads/CriticalSection.h"
#include "Mac/MacOthers/System/AudioComponentRegistry.h"
#include "Playback/Export/AudioFileWriter.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace vq {

class CAiffFile;
class CMacAudioConverter;
class CProgressInterface;

class CAiffFileWriter : public CAudioFileWriter
{
public:
    static constexpr unsigned int kSavingMessage = 63068;
    static constexpr int kProgressSteps = 1000;
    static constexpr int kPollMilliseconds = 200;

    // Deletes any old file at the path and creates the new one; without its folder there is no
    // file, and the writer writes nothing.
    explicit CAiffFileWriter(const CString& strPath);
    ~CAiffFileWriter() override;

    void ThreadProc(CProgressInterface* pProgress) override;
    static OSStatus AURenderProc(void* pRefCon, AudioUnitRenderActionFlags* pActionFlags,
                                 const AudioTimeStamp* pTimeStamp, uint32_t nBusNumber, uint32_t nNumberFrames,
                                 AudioBufferList* pData);
    void OnAUPostRender(const AudioTimeStamp* pTimeStamp, uint32_t nBusNumber, uint32_t nNumberFrames,
                        AudioBufferList* pData);

    bool isProgressThreadRunning();
    bool isFinished();
    bool HasFile() const { return m_pFile != nullptr; }
    bool IsStarted() const { return m_bStarted.load(); }
    bool IsCancelled() const { return m_bCancelled.load(); }
    const CString& GetPath() const { return m_strPath; }

    static const AudioStreamBasicDescription kRenderFormat;
    static const AudioStreamBasicDescription kFileFormat;

private:
    CString m_strPath;
    std::unique_ptr<CAiffFile> m_pFile;
    std::unique_ptr<CMacAudioConverter> m_pConverter;
    std::atomic<bool> m_bStarted{false};
    bool m_bFinished = false;
    bool m_bRunning = false;
    // Set by a cancelled job; the render notification then writes nothing more.
    std::atomic<bool> m_bCancelled{false};
    CCriticalSection m_lock;
    CProgressInterface* m_pProgress = nullptr;
    int32_t m_nLastPosition = 0;
    int64_t m_nEndTime = 1;
};

} // namespace vq
