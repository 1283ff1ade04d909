#pragma once
// A horizontal slider drawn wholly from the theme's pictures: a track stretched over the
// control and a thumb the user drags with the left button. It is bound to a command: each
// change of value is reported through ValueChanged and triggers the command's action, and the
// release of the thumb triggers the action once more.

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtWidgets/QWidget>

#include <cstdint>

class QAction;

namespace vq {

class CVQToolBoxSlider : public QWidget, public CWnd
{
    Q_OBJECT

public:
    enum ThumbImage
    {
        kThumbNormal = 0,
        kThumbHover = 1,
        kThumbDisabled = 2,
        kThumbPressed = 3,
    };
    enum TrackImage
    {
        kTrackEnabled = 0,
        kTrackDisabled = 1,
    };

    explicit CVQToolBoxSlider(QWidget* pParent);
    ~CVQToolBoxSlider() override;
    CVQToolBoxSlider(const CVQToolBoxSlider&) = delete;
    CVQToolBoxSlider& operator=(const CVQToolBoxSlider&) = delete;

    int Create(int nID, const CSize& thumbSize, const CSize& size);
    void LoadBitmaps();
    void FreeBitmaps();

    // The pointer's x taken as the thumb's centre, and back. An empty range maps to the
    // minimum, and so does a control no wider than its thumb.
    int PixelToValue(int x) const;
    int ValueToPixel(int nValue) const;
    // The thumb's left edge for the current value.
    int ThumbLeft() const;

    void ChangeValue(int nValue, bool bSilent);
    bool IsChecked() const { return m_bChecked; }
    virtual int GetID() const { return m_nID; }

    int GetValue() const { return m_nValue; }
    bool IsHovered() const { return m_bHover; }
    const CSize& GetThumbSize() const { return m_thumbSize; }
    // The picture paintEvent draws for the thumb in the present state.
    ThumbImage CurrentThumbImage() const;

    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnMouseLeave() override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;

    // The owner may set the range directly; the value is clamped at its next change.
    int32_t m_nMin = 0;
    int32_t m_nMax = 100;

signals:
    void ValueChanged(int nOldValue, int nNewValue);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // Steps 2 and 3 of a change, under the guard the caller holds.
    void ApplyValue(int nValue, bool bSilent);
    void TriggerAction();

    CSize m_thumbSize{29, 20};
    CBitmap m_thumbBitmaps[4];
    CBitmap m_trackBitmaps[2];
    bool m_bChanging = false;
    int32_t m_nID = 0;
    bool m_bChecked = false;
    bool m_bHover = false;
    int32_t m_nValue = 50;
    QAction* m_pAction = nullptr; // the action manager's
};

} // namespace vq
