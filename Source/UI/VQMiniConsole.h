#pragma once
// The mini console: the small transport of the main window. Three buttons (back to the start,
// play or pause, stop), a spring-loaded tempo slider, a measure slider and a measure box, shown
// either as two panels docked in the main window's tool tabs or as a floating tool window with
// a panel of its own. The buttons act on the active view's score document, the measure controls
// on the attached MIDI document, the tempo slider on whatever the timer core plays. Playback
// calls it on every period and whenever it starts, stops or is reset, so that the controls
// follow the playing position.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Dialog/VQQtFormWidget.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <vector>

class QSpinBox;

namespace vq {

class CCmdUI;
class CDocument;
class CMidi;
class CObject;
class CVelzaQuorn4Doc;
class CVQToolBoxSlider;
class CVQToolBtn;
class VQQtDialog;

// One copy of the controls. Changes the user makes are reported through the three signals;
// positions shown by the console never emit them.
class CVQMiniConsoleWidget : public VQQtFormWidget
{
    Q_OBJECT

public:
    explicit CVQMiniConsoleWidget(QWidget* pParent = nullptr);
    ~CVQMiniConsoleWidget() override;

    int GetTempoMinimum() const;
    int GetTempoMaximum() const;
    void SetTempoRange(int nMin, int nMax);
    // The measure slider's range, in MIDI ticks.
    int GetMeasureMinimum() const;
    int GetMeasureMaximum() const;
    void SetMeasureTimeRange(int nFirst, int nLast);
    // The measure box's range, measures counted from 1.
    void SetMeasureNumberRange(int nFirst, int nLast);
    // The panel is visible exactly when the console does not float.
    void OnMiniConsoleFloat(bool bFloating);
    // Shows a position without emitting any signal.
    void OnMeasureUpdate(int nTick, int nNumber);

    CVQToolBtn* GetButton(uint32_t nCommandID) const;
    CVQToolBoxSlider* GetTempoSlider() const { return m_pTempoSlider; }
    CVQToolBoxSlider* GetMeasureSlider() const;
    QSpinBox* GetMeasureBox() const;

signals:
    void tempoChanged(int nValue);
    void measureTimeChanged(int nTick);
    void measureNumberChanged(int nNumber);

private:
    CVQToolBoxSlider* m_pTempoSlider = nullptr;
};

class CVQMiniConsole : public CDialog
{
public:
    // The hidden settings of the floating window: its rectangle (left, top, right, bottom as
    // four 32-bit little-endian integers, right and bottom inclusive) and whether it floats.
    static constexpr uint32_t kPropFloatingRect = 8361;
    static constexpr uint32_t kPropFloating = 8362;
    // The play, stop and rewind commands, in the order of their buttons.
    static constexpr uint32_t kWidgetCommands[] = {1171, 1173, 1172};
    static constexpr uint32_t kCmdRewind = 1171;
    static constexpr uint32_t kCmdStop = 1172;
    static constexpr uint32_t kCmdPlay = 1173;
    static constexpr uint32_t kTempoSliderID = 1175;
    static constexpr uint32_t kMeasureSliderID = 64712;
    // The playback state's hint for a change of the play state.
    static constexpr int64_t kHintPlayState = 13;
    // The first word of the timer core's tempo ratio: multiplier << 12, then the divisor.
    static constexpr uint32_t kTempoRatioWord = 0x9D000000;

    explicit CVQMiniConsole(CWnd* pParent = nullptr);
    ~CVQMiniConsole() override;
    CVQMiniConsole(const CVQMiniConsole&) = delete;
    CVQMiniConsole& operator=(const CVQMiniConsole&) = delete;

    // Makes the (hidden) floating window.
    bool Create(int nDialogID, CWnd* pParent);
    bool OnInitDialog() override;
    void OnShowWindow(bool bShow, uint32_t nStatus) override;

    // A docked panel under the parent, connected to the console.
    CVQMiniConsoleWidget* CreateWidget(QWidget* pParent);
    const std::vector<QPointer<CVQMiniConsoleWidget>>& GetWidgets() const { return m_widgets; }
    // The floating window and its panel; null until Create.
    QWidget* GetFloatingWindow() const { return m_hWnd; }
    CVQMiniConsoleWidget* GetFloatingWidget() const;

    // Shows the floating window (true) or hides it, and the docked panels exactly when it hides.
    void SetFloating(bool bFloating);
    bool IsFloating() const { return m_bFloating; }
    void EnableControls(int nEnable);
    bool AreControlsEnabled() const { return m_nEnabled != 0; }

    // The floating window's rectangle in the stored form.
    void StoreFloatingRect() const;

    // Attaches the main frame's mini console to a MIDI document (none detaches it).
    static void SetMidi(CMidi* pMidi);
    static CMidi* GetMidi();
    int GetCurrentMeasure() const { return m_nCurrentMeasure; }

    virtual void OnBtnPrev();
    virtual void OnBtnStop();
    virtual void OnBtnPlay();
    // Enabled while the active view belongs to a score document and the controls are enabled.
    void OnUpdateCmd(CCmdUI* pCmdUI);

    // The playback state's calls: every timer period, and a change of the play state (hint 13).
    void OnPeriod(CMidi* pMidi);
    void OnUpdateData(CVelzaQuorn4Doc* pDocument, int64_t nHint, CObject* pHint);
    void UpdatePlayRecState(CVelzaQuorn4Doc* pDocument);
    // Shows a MIDI tick in every measure control; the measure, counted from 0.
    int UpdateMeasureControls(int nTick);

    void OnTempoChanged(int nValue);
    void OnMeasureChanged(int nTick);
    void OnMeasureNumberChanged(int nNumber);

private:
    VQQtDialog* CreateQtDialog();
    void ConnectSliders(CVQMiniConsoleWidget* pWidget);
    void AttachMidi(CMidi* pMidi);
    // The panels in the order the console updates them: docked, then floating.
    std::vector<CVQMiniConsoleWidget*> AllWidgets() const;
    // Playback starts at the start of the current measure.
    void JumpToCurrentMeasure();

    std::vector<QPointer<CVQMiniConsoleWidget>> m_widgets;
    bool m_bFloating = false;
    CMidi* m_pMidi = nullptr;
    int m_nCurrentMeasure = 0;
    int m_nEnabled = 0;
};

} // namespace vq
