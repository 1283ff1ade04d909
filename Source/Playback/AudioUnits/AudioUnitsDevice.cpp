/*
 * Connects the playback device interface to the plug-in host: start, stop and MIDI messages are
 * passed on, while the device itself owns the recording writer and builds editor windows.
 * Initialize has to succeed before a writer is made, because the host accepts none while its chain
 * is empty.
 */
#include "Playback/AudioUnits/AudioUnitsDevice.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Mac/MacOthers/System/AudioUnit.h"
#include "Playback/AudioUnits/AiffFileWriter.h"
#include "Playback/AudioUnits/AudioUnitWnd.h"
#include "Playback/AudioUnits/AudioUnitsPlaybackSetupDialog.h"

namespace vq {

CAudioUnitsDevice::CAudioUnitsDevice() : CNativeSoundsDevice(kAudioUnits) {}

CAudioUnitsDevice::~CAudioUnitsDevice()
{
    // Editors close before the units they show are destroyed; m_host is a member and goes after
    // this body.
    ClearEditors();
    DeletePlaybackWriter();
}

bool CAudioUnitsDevice::Initialize()
{
    return m_host.Initialize() && m_host.StartEngine();
}

bool CAudioUnitsDevice::Finalize()
{
    ClearEditors();
    // The chain goes with the writer's notification; the writer itself stays the caller's to delete.
    return m_host.StopEngine() && m_host.Finalize();
}

bool CAudioUnitsDevice::Reset()
{
    return m_host.StopEngine() && m_host.StartEngine();
}

void CAudioUnitsDevice::CreatePlaybackWriter(const CString& strPath)
{
    // The host holds a plain pointer, so the old writer is detached before its object is replaced.
    DeletePlaybackWriter();
    m_pWriter = std::make_unique<CAiffFileWriter>(strPath);
    m_host.SetPlaybackWriter(m_pWriter.get());
}

void CAudioUnitsDevice::DeletePlaybackWriter()
{
    if (m_pWriter == nullptr)
        return;
    // After Finalize the host has already dropped the writer, and just the object is left to
    // delete.
    if (m_host.GetPlaybackWriter() == m_pWriter.get())
        m_host.SetPlaybackWriter(nullptr);
    m_pWriter.reset();
}

CAudioFileWriter* CAudioUnitsDevice::GetPlaybackWriter()
{
    return m_host.GetPlaybackWriter();
}

bool CAudioUnitsDevice::OnMidiMessage(uint32_t nMessage)
{
    return m_host.OnMidiMessage(nMessage);
}

std::unique_ptr<CWnd> CAudioUnitsDevice::CreateEditor(uint32_t nEditorId)
{
    auto pEditor = std::make_unique<CAudioUnitWnd>(nullptr, false);
    // The editor ID is the unit's index in the chain. An unknown index creates no window, and the
    // result is null.
    if (const CAudioUnit* pUnit = m_host.GetUnit(static_cast<int>(nEditorId)))
        pEditor->Create(*pUnit, AfxGetMainWnd());
    if (pEditor->m_hWnd == nullptr)
        return nullptr;
    pEditor->SetListener(this);
    pEditor->ShowWindow(0);
    return pEditor;
}

void CAudioUnitsDevice::OnWindowHidden()
{
    if (CAudioUnitsPlaybackSetupDialog::sm_instance != nullptr)
        CAudioUnitsPlaybackSetupDialog::sm_instance->OnPluginWindowHidden();
}

} // namespace vq
