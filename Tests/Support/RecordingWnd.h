/*
 * The handlers format their arguments into one line, the mouse and key ones mostly through Mouse
 * and Key, and end in Record, which stores the line and then decides about the event.
 * OnMouseActivate is the exception: it logs nothing and returns 0. Set m_bPass before the events
 * are sent, since Record reads it on each call.
 */
#pragma once
// A window object that writes every input handler call it receives into a log, and either
// lets the Qt event go on (as the default handlers do) or consumes it.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vq::test {

class RecordingWnd : public CWnd
{
public:
    RecordingWnd() = default;
    explicit RecordingWnd(QWidget* hWnd) : CWnd(hWnd) {}

    // True: the handlers call their base and the event goes on to Qt.
    bool m_bPass = true;
    // Oldest first; it grows until the test clears it.
    std::vector<std::string> m_calls;

    void OnLButtonDown(uint32_t nFlags, CPoint point) override { Mouse("LButtonDown", nFlags, point); }
    void OnLButtonUp(uint32_t nFlags, CPoint point) override { Mouse("LButtonUp", nFlags, point); }
    void OnLButtonDblClk(uint32_t nFlags, CPoint point) override { Mouse("LButtonDblClk", nFlags, point); }
    void OnRButtonDown(uint32_t nFlags, CPoint point) override { Mouse("RButtonDown", nFlags, point); }
    void OnRButtonUp(uint32_t nFlags, CPoint point) override { Mouse("RButtonUp", nFlags, point); }
    void OnRButtonDblClk(uint32_t nFlags, CPoint point) override { Mouse("RButtonDblClk", nFlags, point); }
    void OnMButtonDown(uint32_t nFlags, CPoint point) override { Mouse("MButtonDown", nFlags, point); }
    void OnMButtonUp(uint32_t nFlags, CPoint point) override { Mouse("MButtonUp", nFlags, point); }
    void OnMButtonDblClk(uint32_t nFlags, CPoint point) override { Mouse("MButtonDblClk", nFlags, point); }
    void OnMouseMove(uint32_t nFlags, CPoint point) override { Mouse("MouseMove", nFlags, point); }
    // Formats its own line because the wheel delta stands between flags and point: "MouseWheel 0x8
    // -120 (10,20)". It returns true in both modes, so m_bPass acts only through Record.
    bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint point) override
    {
        char sz[96];
        std::snprintf(sz, sizeof(sz), "MouseWheel %#x %d (%d,%d)", nFlags, zDelta, point.x, point.y);
        Record(sz);
        return true;
    }
    void OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override
    {
        Key("KeyDown", nChar, nRepCnt, nFlags);
    }
    void OnKeyUp(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override { Key("KeyUp", nChar, nRepCnt, nFlags); }
    void OnChar(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override { Key("Char", nChar, nRepCnt, nFlags); }
    int OnMouseActivate(CWnd*, uint32_t, uint32_t) override { return 0; }
    void OnClose() override { Record("Close"); }
    // Logged as type and then size, for example "Size 0 640x480".
    void OnSize(uint32_t nType, int cx, int cy) override
    {
        Record("Size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    // The window pointer is not logged. As with the wheel, the return value is true whatever
    // m_bPass says.
    bool OnSetCursor(CWnd*, uint32_t nHitTest, uint32_t message) override
    {
        Record("SetCursor " + std::to_string(nHitTest) + " " + std::to_string(message));
        return true;
    }
    void OnTimer(uint64_t nIDEvent) override { Record("Timer " + std::to_string(nIDEvent)); }

    // The calls whose name starts with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& strPrefix) const
    {
        std::vector<std::string> found;
        // A call shorter than the prefix does not match, and an empty prefix returns all calls.
        // "Key" finds both KeyDown and KeyUp, so add the following space to ask for one name only.
        for (const std::string& call : m_calls)
            if (call.compare(0, strPrefix.size(), strPrefix) == 0)
                found.push_back(call);
        return found;
    }

private:
    // The call is stored in either mode. With m_bPass false the handler result is left as it was,
    // and that is what consumes the event.
    void Record(const std::string& strCall)
    {
        m_calls.push_back(strCall);
        if (m_bPass)
            SetHandlerResult(false);
    }
    void Mouse(const char* pszName, uint32_t nFlags, CPoint point)
    {
        // The longest name with the widest numbers stays well below 96 characters, and snprintf
        // would cut a longer line instead of overrunning. %#x writes 0 without the prefix, so no
        // flags reads "LButtonDown 0 (10,20)".
        char sz[96];
        std::snprintf(sz, sizeof(sz), "%s %#x (%d,%d)", pszName, nFlags, point.x, point.y);
        Record(sz);
    }
    // Only the character code is hex; repeat count and flags are decimal, as in "KeyDown 0x41 1
    // 0".
    void Key(const char* pszName, uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags)
    {
        char sz[96];
        std::snprintf(sz, sizeof(sz), "%s %#x %u %u", pszName, nChar, nRepCnt, nFlags);
        Record(sz);
    }
};

} // namespace vq::test
