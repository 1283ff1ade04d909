#pragma once
// A software sound device: a sound engine that the timer core reaches like a MIDI output port,
// through the player's output procedures. It keeps its editor windows (a plug-in's editor) and
// the file writer the score view's audio export records through, and gives the short-message
// path for engines that shape a note's loudness by the expression controller.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class QObject;

namespace vq {

class CAudioFileWriter;
class CWnd;

class CNativeSoundsDevice
{
public:
    // The device kinds, which are also their output device numbers and their places in the
    // player's table.
    enum Device : int
    {
        kSoundfontA = 0,
        kSoundfontB = 1,
        kSoundfontC = 2,
        kSoundfontD = 3,
        kAudioUnits = 4,
    };
    static constexpr int kDeviceKinds = 5;
    static constexpr uint32_t kNoEditor = 0xFFFFFFFF;

    explicit CNativeSoundsDevice(Device kind);
    virtual ~CNativeSoundsDevice();
    CNativeSoundsDevice(const CNativeSoundsDevice&) = delete;
    CNativeSoundsDevice& operator=(const CNativeSoundsDevice&) = delete;

    Device GetType() const { return m_kind; }
    // "Soundfont A" to "Soundfont D", "Audio Units"; empty beyond the kinds.
    static const char* GetCapabilitiesName(int nKind);
    // How the log names the device; empty beyond the kinds.
    static const char* GetLogName(int nKind);

    virtual bool Initialize() = 0;
    virtual bool Finalize() = 0;
    virtual bool Reset() = 0;
    // The volume, or none when the device cannot tell.
    virtual std::optional<uint32_t> GetVolume() const = 0;
    virtual bool SetVolume(uint32_t nVolume) = 0;
    // A note-on first sets the channel's expression to its velocity and then sounds with the
    // softer velocities compressed (v <= 90 becomes v x 7 / 9); every other message is played
    // as it is.
    virtual bool SendShortMessage(uint32_t nMessage);
    // Replaces the device's writer by a new one for the path.
    virtual void CreatePlaybackWriter(const CString&) {}
    virtual void DeletePlaybackWriter() {}
    virtual CAudioFileWriter* GetPlaybackWriter() { return nullptr; }
    virtual bool OnMidiMessage(uint32_t nMessage) = 0;
    // The editor window of that id; none on the base.
    virtual std::unique_ptr<CWnd> CreateEditor(uint32_t nEditorId);

    // Shows the editor, made on first use; with a top coordinate, its right edge at the
    // desktop's right edge and its top there.
    bool OpenEditor(uint32_t nEditorId, const int* pTop);
    // Hides the editor, which is kept for the next opening.
    bool CloseEditor(uint32_t nEditorId);
    bool IsEditorOpen(uint32_t nEditorId) const;
    void ClearEditors();
    // The id of the first editor whose widget is the object; kNoEditor when none.
    uint32_t FindEditor(const QObject* pObject) const;

private:
    Device m_kind;
    std::map<uint32_t, std::unique_ptr<CWnd>> m_editors;
};

} // namespace vq
