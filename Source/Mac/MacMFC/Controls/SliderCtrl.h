/*
 * Declares an object that is a CWnd to the dialog code and a QObject to Qt, which lets it both
 * receive the slider's signal and emit its own. After creation, user actions flow from the widget
 * through sliderActionHandler to sliderActionTriggered, while the position and range methods act
 * on the widget directly.
 */
#pragma once
// A slider (track-bar) control on a QSlider. The widget's slider actions become Windows
// scroll codes, emitted in sliderActionTriggered; changes through the Windows interface run
// with the widget's signals blocked. Tick marks, selections, buddies and tool tips have no Qt
// counterpart and do nothing.

#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include <cstdint>

class QSlider;

namespace vq {

class CToolTipCtrl;

// QObject has to be the first base, as Qt's moc requires. The CWnd part therefore lies at a
// different address from the object, so a pointer made by reinterpret_cast from a CSliderCtrl
// pointer does not equal its CWnd pointer.
class CSliderCtrl : public QObject, public CWnd
{
    Q_OBJECT
    DECLARE_DYNAMIC(CSliderCtrl)

public:
    static constexpr uint32_t kIndicatorCommand = 11028;

    CSliderCtrl();
    ~CSliderCtrl() override;

    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    using CWnd::Create;
    virtual bool CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    using CWnd::CreateEx;
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;
    void SetControlAction() override;

    void sliderActionHandler(int action);
    void OnIndicator();

    int GetPos() const;
    void SetPos(int nPos);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRange(int nMin, int nMax, bool bRedraw = false);
    void SetRangeMin(int nMin, bool bRedraw = false);
    void SetRangeMax(int nMax, bool bRedraw = false);
    int SetPageSize(int nSize);
    int GetPageSize() const;

    int GetLineSize() const;
    int SetLineSize(int nSize);
    void GetSelection(int& nMin, int& nMax) const;
    void SetSelection(int nMin, int nMax);
    void ClearSel(bool bRedraw = false);
    void GetChannelRect(tagRECT* lprc) const;
    void GetThumbRect(tagRECT* lprc) const;
    void ClearTics(bool bRedraw = false);
    unsigned int GetNumTics() const;
    uint32_t* GetTicArray() const;
    int GetTic(int nTic) const;
    int GetTicPos(int nTic) const;
    bool SetTic(int nTic);
    void SetTicFreq(int nFreq);
    int SetTipSide(int nLocation);
    void SetToolTips(CToolTipCtrl* pWndTip);
    CWnd* GetBuddy(bool fLocation = true) const;
    CWnd* SetBuddy(CWnd* pWndBuddy, bool fLocation = true);
    CToolTipCtrl* GetToolTips() const;

    DECLARE_MESSAGE_MAP()

signals:
    // The last parameter is the sender. Its type is written with the namespace because moc records
    // signal signatures as text.
    void sliderActionTriggered(uint32_t nCode, uint32_t nPos, vq::CSliderCtrl* pSlider);

private:
    QSlider* MacSlider() const;

    // Kept so that the link can be cut before a new one is made and again in the destructor; a
    // default-constructed value means not connected.
    QMetaObject::Connection m_connection;
};

} // namespace vq
