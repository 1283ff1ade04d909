/*
 * Gives the sound devices their names, a note-on path that shapes loudness by expression, and the
 * keeping of their editor windows. SendShortMessage feeds the derived class's OnMidiMessage, once
 * or twice per message. Editors sit in a map by id: OpenEditor makes one through the virtual
 * CreateEditor, CloseEditor only hides it, and ClearEditors or the destructor destroys them. The
 * map has no lock and the windows are Qt widgets, so the editor methods belong on the GUI thread.
 */
#include "Playback/Devices/NativeSoundsDevice.h"

#include "Mac/MacMFC/Profile.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <vector>

namespace vq {

namespace {

// Both name tables are indexed by the device kind, so their order must follow the Device
// enumeration.
constexpr const char* kCapabilitiesNames[CNativeSoundsDevice::kDeviceKinds] = {
    "Soundfont A", "Soundfont B", "Soundfont C", "Soundfont D", "Audio Units"};
constexpr const char* kLogNames[CNativeSoundsDevice::kDeviceKinds] = {
    "FluidSynth Device", "FluidSynth Device 2", "FluidSynth Device 3", "FluidSynth Device 4", "Audio Units Device"};

constexpr uint32_t kNoteOn = 0x90;
constexpr uint32_t kControlChange = 0xB0;
constexpr uint32_t kExpressionController = 11;
// Velocities above this keep their value on the expression path.
constexpr uint32_t kLoudVelocity = 90;
// SWP_NOSIZE | SWP_NOZORDER, SW_HIDE, SW_SHOW, SM_CXVSCROLL.
constexpr uint32_t kMoveOnly = 5;
constexpr int kHide = 0;
constexpr int kShow = 5;
constexpr int kScrollBarWidthMetric = 32;

// The device owns its editor windows whole: a window that was only attached to its widget keeps
// the widget alive through its own close, so the widget goes here with it. Closing calls every
// window's close handler, in id order, before any window goes.
void DestroyEditors(std::map<uint32_t, std::unique_ptr<CWnd>>& editors, bool bClose)
{
    // The widgets are noted before the windows go, as m_hWnd goes with its window. A QPointer
    // turns null when its widget is deleted, so a widget that went with its window is not deleted
    // twice.
    std::vector<QPointer<QWidget>> widgets;
    widgets.reserve(editors.size());
    for (auto& [nId, pEditor] : editors)
        widgets.emplace_back(pEditor->m_hWnd);
    if (bClose)
        for (auto& [nId, pEditor] : editors)
            pEditor->OnClose();
    editors.clear();
    for (const QPointer<QWidget>& pWidget : widgets)
        delete pWidget.data();
}

} // namespace

CNativeSoundsDevice::CNativeSoundsDevice(Device kind) : m_kind(kind) {}

CNativeSoundsDevice::~CNativeSoundsDevice()
{
    // No close handlers run here: the derived part of the device is already destroyed.
    // ClearEditors is the way to have them called.
    DestroyEditors(m_editors, false);
}

const char* CNativeSoundsDevice::GetCapabilitiesName(int nKind)
{
    return nKind >= 0 && nKind < kDeviceKinds ? kCapabilitiesNames[nKind] : "";
}

const char* CNativeSoundsDevice::GetLogName(int nKind)
{
    return nKind >= 0 && nKind < kDeviceKinds ? kLogNames[nKind] : "";
}

// The message packs the status in its lowest byte, then the two data bytes. CFluidSynthDevice
// overrides this method and passes note-ons on unshaped.
bool CNativeSoundsDevice::SendShortMessage(uint32_t nMessage)
{
    if ((nMessage & 0xF0) != kNoteOn)
        return OnMidiMessage(nMessage);
    const uint32_t nChannel = nMessage & 0x0F;
    // The velocity byte stays where it is and becomes the controller's value. Note-on 0x00503C91
    // (channel nibble 1, key 60, velocity 80) gives 0x00500BB1, controller 11 set to 80.
    const uint32_t nExpression = (nMessage & 0xFFFF0000) | (kExpressionController << 8) | kControlChange | nChannel;
    // The expression must be in force before the note starts; if it cannot be set, the note is not
    // sent.
    if (!OnMidiMessage(nExpression))
        return false;
    // Integer arithmetic rounds down: 80 becomes 560 / 9 = 62, so the note above goes out as
    // 0x003E3C91. The top of the range, 90, becomes 70, while 91 stays 91.
    uint32_t nVelocity = (nMessage >> 16) & 0xFF;
    if (nVelocity <= kLoudVelocity)
        nVelocity = nVelocity * 7 / 9;
    return OnMidiMessage((nMessage & 0xFF00FFFF) | (nVelocity << 16));
}

std::unique_ptr<CWnd> CNativeSoundsDevice::CreateEditor(uint32_t)
{
    return nullptr;
}

bool CNativeSoundsDevice::OpenEditor(uint32_t nEditorId, const int* pTop)
{
    auto it = m_editors.find(nEditorId);
    if (it == m_editors.end()) {
        std::unique_ptr<CWnd> pEditor = CreateEditor(nEditorId);
        // An editor without a window is dropped and not stored, so the next opening tries to
        // create it again.
        if (pEditor == nullptr || pEditor->m_hWnd == nullptr)
            return false;
        it = m_editors.emplace(nEditorId, std::move(pEditor)).first;
    }
    CWnd& editor = *it->second;
    if (pTop != nullptr) {
        CRect desktop;
        GetDesktopRect(desktop);
        CRect window;
        editor.GetWindowRect(&window);
        // A scroll bar's width is kept free at the right: with a desktop edge at 1920, a scroll
        // bar of 16 and a window of 600, the left edge is 1304.
        const int nLeft = desktop.right - (GetSystemMetrics(kScrollBarWidthMetric) + window.Width());
        editor.SetWindowPos(nullptr, nLeft, *pTop, 0, 0, kMoveOnly);
    }
    editor.ShowWindow(kShow);
    return true;
}

bool CNativeSoundsDevice::CloseEditor(uint32_t nEditorId)
{
    const auto it = m_editors.find(nEditorId);
    if (it == m_editors.end())
        return false;
    it->second->ShowWindow(kHide);
    return true;
}

bool CNativeSoundsDevice::IsEditorOpen(uint32_t nEditorId) const
{
    const auto it = m_editors.find(nEditorId);
    // A hidden editor is still in the map, so visibility decides, not presence.
    return it != m_editors.end() && it->second->IsWindowVisible();
}

void CNativeSoundsDevice::ClearEditors()
{
    DestroyEditors(m_editors, true);
}

uint32_t CNativeSoundsDevice::FindEditor(const QObject* pObject) const
{
    // The null test keeps a null object from matching an editor whose widget pointer is null.
    for (const auto& [nId, pEditor] : m_editors)
        if (pObject != nullptr && static_cast<const QObject*>(pEditor->m_hWnd) == pObject)
            return nId;
    return kNoEditor;
}

} // namespace vq
