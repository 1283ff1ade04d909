#pragma once
// The floating magnifier "Scan View Window" that the score view drives. The thin form keeps
// the state the main frame and the score view reach (active flag, active view, options) and a
// hidden tool window; the magnifier itself comes with the score view's zoom window.

#include <cstdint>
#include <memory>

class QWidget;

namespace vq {

class CView;
class CWnd;

class CZoomWnd
{
public:
    // 50 %, image view, following the mouse.
    static constexpr uint32_t kInitialOptions = 0x10102;

    explicit CZoomWnd(CWnd* pParent = nullptr);
    ~CZoomWnd();
    CZoomWnd(const CZoomWnd&) = delete;
    CZoomWnd& operator=(const CZoomWnd&) = delete;

    // Makes the (hidden) modeless window.
    bool Create(int nDialogID, CWnd* pParent);
    QWidget* GetWindow() const { return m_pWindow.get(); }

    void SetActiveView(CView* pView) { m_pActiveView = pView; }
    CView* GetActiveView() const { return m_pActiveView; }
    void SetActive(bool bActive) { m_bActive = bActive; }
    bool IsActive() const { return m_bActive; }
    uint32_t GetOptions() const { return m_nOptions; }

private:
    CView* m_pActiveView = nullptr;
    bool m_bActive = false;
    uint32_t m_nOptions = kInitialOptions;
    std::unique_ptr<QWidget> m_pWindow;
};

} // namespace vq
