#pragma once
// A scroll-bar control on a QScrollBar. The widget's slider actions become Windows scroll
// codes, emitted in scrollActionTriggered; hosts connect it to their OnHScroll or OnVScroll.
// Changes made through the Windows interface run with the widget's signals blocked, so they
// never produce scroll notifications.

#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

class QAbstractSlider;

namespace vq {

struct tagSCROLLINFO;

class CScrollBar : public QObject, public CWnd
{
    Q_OBJECT
    DECLARE_DYNAMIC(CScrollBar)

public:
    // The vertical style bit; without it the bar is horizontal.
    static constexpr uint32_t kSbsVert = 0x0001;
    static constexpr int kCreatedPage = 100;
    // The thickness and least length CreateMacView gives the rectangle.
    static constexpr int kThickness = 15;
    static constexpr int kMinLength = 30;

    // The style sheets drawn from bitmaps that the console's bars and sliders take. The
    // interface layer, which holds the bitmap table, installs the builders when it starts;
    // until then the sheets are empty.
    using FourBitmapSheet = QString (*)(unsigned int, unsigned int, unsigned int, unsigned int);
    using FiveBitmapSheet = QString (*)(unsigned int, unsigned int, unsigned int, unsigned int, unsigned int);
    struct BitmapSheetBuilders
    {
        FourBitmapSheet scrollBarHorizontal = nullptr;
        FourBitmapSheet scrollBarVertical = nullptr;
        FourBitmapSheet sliderHorizontal = nullptr;
        FourBitmapSheet sliderVertical = nullptr;
        FiveBitmapSheet slider = nullptr;
    };
    static void SetBitmapSheetBuilders(const BitmapSheetBuilders& builders);

    CScrollBar();
    ~CScrollBar() override;

    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    using CWnd::Create;
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;
    void SetControlAction() override;

    // The rectangle CreateMacView makes of the one it is given.
    static CRect MacAdjustRect(const CRect& rect, uint32_t dwStyle);

    void ReconnectScrollActions(QAbstractSlider* pSlider);
    void DisconnectScrollActions();
    void sliderActionHandler(int action);

    int GetScrollPos() const;
    int SetScrollPos(int nPos, bool bRedraw = true);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, bool bRedraw = true);
    int SetScrollInfo(const tagSCROLLINFO* lpScrollInfo, bool bRedraw = true);
    int GetScrollInfo(tagSCROLLINFO* lpScrollInfo, uint32_t nMask = 0x17);
    int GetScrollLimit();
    void ShowScrollBar(bool bShow = true);
    int EnableScrollBar(uint32_t nArrowFlags = 0);

    // The widget's style sheet from bitmap ids: a slider's groove, handle and handle states
    // (SetBitmaps), or the four images of a bar or slider lying either way; a widget the sheet
    // is not for gets an empty one.
    void SetBitmaps(unsigned int nGroove, unsigned int nHandle, unsigned int nPressed, unsigned int nHover,
                    unsigned int nDisabled);
    void SetHorizontalBitmaps(unsigned int n1, unsigned int n2, unsigned int n3, unsigned int n4);
    void SetVerticalBitmaps(unsigned int n1, unsigned int n2, unsigned int n3, unsigned int n4);

    // A bar bound into a dialog reports the user's scrolling to the dialog as the window's
    // OnVScroll or OnHScroll, by the way the bar lies; binding again does not report twice.
    void MacNotifyParentOfActions();

    // Direct notifications to the notification target (the parent window on first use).
    void OnUp();
    void OnDown();
    void OnPageUp();
    void OnPageDown();
    void OnIndicator();

signals:
    void scrollActionTriggered(uint32_t nCode, uint32_t nPos, vq::CScrollBar* pScrollBar);

private:
    QAbstractSlider* MacSlider() const;
    void MacRefreshScrollArea();
    void MacNotify(uint32_t nCode);
    // Vertical by the widget's orientation; without a slider, by the window style.
    bool IsVertical() const;
    void SetFourBitmapSheet(FourBitmapSheet pScrollBar, FourBitmapSheet pSlider, unsigned int n1, unsigned int n2,
                            unsigned int n3, unsigned int n4);

    int32_t m_nPage = 0;
    CWnd* m_pNotificationTarget = nullptr;
    std::vector<QMetaObject::Connection> m_connections;
    QMetaObject::Connection m_parentConnection;
};

} // namespace vq
