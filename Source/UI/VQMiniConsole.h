#pragma once
// The mini console: the play, stop and rewind controls of the main window, docked in its tool
// tabs or in a floating window of their own. The controls themselves are not built yet; what
// is here keeps the console's state (floating or docked, controls enabled, the attached MIDI
// model) and its floating window, whose place survives a restart.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CCmdUI;
class CDocument;
class CMidi;
class CObject;
class CWnd;

class CVQMiniConsole
{
public:
    // The hidden settings of the floating window: its rectangle (left, top, right, bottom as
    // four 32-bit little-endian integers, right and bottom inclusive) and whether it floats.
    static constexpr uint32_t kPropFloatingRect = 8361;
    static constexpr uint32_t kPropFloating = 8362;

    explicit CVQMiniConsole(CWnd* pParent = nullptr);
    ~CVQMiniConsole();
    CVQMiniConsole(const CVQMiniConsole&) = delete;
    CVQMiniConsole& operator=(const CVQMiniConsole&) = delete;

    // The play, stop and rewind commands, in the order of their buttons.
    static constexpr uint32_t kWidgetCommands[] = {1171, 1173, 1172};

    // Makes the (hidden) floating window.
    bool Create(int nDialogID, CWnd* pParent);
    // A docked copy of the controls: a row of the play, stop and rewind buttons (the sliders
    // come with the console itself), enabled as the console's controls are.
    QWidget* CreateWidget(QWidget* pParent);
    QWidget* GetFloatingWindow() const { return m_pFloating.get(); }

    // Shows the floating window (at its stored place) or hides it (storing its place).
    void SetFloating(bool bFloating);
    bool IsFloating() const { return m_bFloating; }
    void EnableControls(bool bEnable);
    bool AreControlsEnabled() const { return m_bControlsEnabled; }

    // The floating window's rectangle in the stored form.
    void StoreFloatingRect() const;

    static void SetMidi(CMidi* pMidi);
    static CMidi* GetMidi();

    // Play-or-pause, stop and rewind of the active view's score or MIDI file document.
    void OnBtnPlay();
    void OnBtnStop();
    void OnBtnPrev();
    // Enabled with the console's controls while the active view's document is a score or MIDI
    // file document; the record button only when that document can record.
    void OnUpdateCmd(CCmdUI* pCmdUI);
    static constexpr uint32_t kRecordCommand = 1174;

    // Something the console shows changed in a document (hint 13: its recording state): the
    // console's buttons take their commands' present state now, not at the next idle update.
    void OnUpdateData(CDocument* pDocument, int64_t lHint, CObject* pHint);

private:
    std::unique_ptr<QWidget> m_pFloating;
    bool m_bFloating = false;
    bool m_bControlsEnabled = false;
    // The docked widgets; their parents own them.
    std::vector<QPointer<QWidget>> m_widgets;
};

} // namespace vq
