#pragma once
// The floating magnifier "Scan View Window", a modeless tool dialog. While the mouse moves over
// a score pane it shows, enlarged around the place under the mouse, the scanned page the music
// there was recognised from (image view) or the score drawn at that scan's scale (score view).
// The score view feeds it the centre, chooses its zoom and view through the commands below and
// paints it. Its options word and its place are kept in the settings store from one show to
// the next.

#include "ImageEditor/Gear.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/Rect.h"
#include "ResourceTables/CommandIds.h"

#include <cstdint>
#include <string>

class QWidget;

namespace vq {

class CDC;
class CMenu;
class CVelzaQuorn4View;
class VQQtDialog;

class CZoomWnd : public CDialog
{
public:
    // 50 %, image view, following the mouse.
    static constexpr uint32_t kInitialOptions = 0x10102;
    static constexpr uint32_t kZoomMask = 0xFF;
    static constexpr uint32_t kViewMask = 0xFF00;
    static constexpr uint32_t kImageView = 0x100;
    static constexpr uint32_t kScoreView = 0x200;
    // The next Update or option change only clears this bit.
    static constexpr uint32_t kSkip = 0x8000;
    static constexpr uint32_t kMouseMask = 0xFF0000;
    static constexpr uint32_t kFollowMouse = 0x10000;
    // "Settings\nZoomWndFlags\n65796" and "Settings\nZoomWndRect\n0".
    static constexpr unsigned int kIdsOptions = 296;
    static constexpr unsigned int kIdsRect = 297;
    // The commands of the window's menu and the score view's command table.
    static constexpr uint32_t kCmdZoomNormal = cmd::kZoomWndNormal;
    static constexpr uint32_t kCmdZoom50 = cmd::kZoomWnd50;
    static constexpr uint32_t kCmdZoom25 = cmd::kZoomWnd25;
    static constexpr uint32_t kCmdShow = cmd::kZoomWndShow;
    static constexpr uint32_t kCmdImageView = cmd::kZoomWndImageView;
    static constexpr uint32_t kCmdZazView = cmd::kZoomWndZazView;
    // The window's pop-up menu.
    static constexpr uint32_t kMenuPopup = 380;
    // The first place: this square at the desktop's right edge, this far below its top.
    static constexpr int kDefaultSide = 256;
    static constexpr int kDefaultTop = 100;
    // Light yellow behind the image or where there is none (0x00BBGGRR).
    static constexpr uint32_t kBackground = 0xC0FFFF;

    struct MenuEntry
    {
        uint32_t nClear;
        uint32_t nSet;
        uint32_t nSysMenu;
        uint32_t nCommand;
    };
    static const MenuEntry m_arrMenu[4];

    explicit CZoomWnd(CWnd* pParent = nullptr);
    ~CZoomWnd() override;
    CZoomWnd(const CZoomWnd&) = delete;
    CZoomWnd& operator=(const CZoomWnd&) = delete;

    // Makes the (hidden) modeless tool window.
    bool Create(int nDialogID, CWnd* pParent);
    QWidget* GetWindow() const { return m_hWnd; }
    bool OnInitDialog() override;
    void InstallHandlers() override;

    void SetActiveView(CVelzaQuorn4View* pView) { m_pActiveView = pView; }
    CVelzaQuorn4View* GetActiveView() const { return m_pActiveView; }
    void SetActive(bool bActive) { m_bActive = bActive; }
    bool IsActive() const { return m_bActive; }
    uint32_t GetOptions() const { return m_nOptions; }
    // Shows or hides the window as it is (the commands decide when).
    void ShowZoomWindow(bool bShow);
    // The size of the area the window paints.
    CSize GetClientSize() const;

    // The table entry of a system-menu value or a menu command; -1 for none.
    static int FindSysCmd(int nValue);
    static int FindMenuCmd(int nCommand);
    // Applies an entry of the table and repaints; the index, or -1 above 3.
    int SetZoomWndOpt(int nIndex);
    uint32_t GetZoomWndMode(int nIndex) const;
    // A new centre (or none) and hint, repainted at once; false when the skip bit ate it.
    bool Update(const CPoint* pPoint, int64_t nHint, bool bErase);
    // The page image of a file (null: none) and its page, counted from 1; true when a new
    // image was loaded. A file and page already shown load nothing.
    bool AssignImage(const char* pszFile, int nPage);
    const CGear* GetImage() const { return m_gear.HasPixels() ? &m_gear : nullptr; }
    const std::string& GetImageFile() const { return m_strImageFile; }
    int GetImagePage() const { return m_nImagePage; }
    // The image scaled to the zoom percent as black on transparent; rebuilt only for another
    // zoom or a new image. Null without an image.
    CBitmap* GetBitmap(int nZoom);
    // How often an image was read and a bitmap built (for the checks on their reuse).
    int GetImageLoads() const { return m_nImageLoads; }
    int GetBitmapBuilds() const { return m_nBitmapBuilds; }

    int GetZoom() const;
    void SetZoom(unsigned int nZoom);
    uint32_t GetView() const { return m_nOptions & kViewMask; }
    void SetView(uint32_t nMask, uint32_t nValue);
    uint32_t GetMouse() const { return m_nOptions & kMouseMask; }
    void SetMouse(unsigned int nMouse);
    CPoint GetCenterPoint() const { return m_ptCenter; }
    int64_t GetHint() const { return m_nHint; }

    // The commands as the score view runs them once its panes are settled: 288 hides a visible
    // window; a zoom is applied, and opens a hidden window as 288 does. False when nothing ran.
    bool RunCommand(uint32_t nCommand);
    // "&Image View" or "&Zaz View": the view bits, then a repaint; false for other commands.
    bool ChangeView(uint32_t nCommand);

    // Paints the window: the active view paints it; nothing without one.
    void OnDraw(CDC* pDC) override;
    // The image view: the light-yellow client area with the bitmap placed so that the centre
    // comes to the middle.
    void PaintImageView(CDC& dc, int nWidth, int nHeight);
    // The window's close button: the active view hides the window; without one it stays.
    void OnClose() override;
    // Hidden: the place and options go into the settings store. Shown: they come back from it,
    // the place moved fully onto the desktop.
    void OnShowWindow(bool bShow, uint32_t nStatus) override;
    // The pop-up menu of the window's commands at the point.
    void OnRButtonDown(uint32_t nFlags, CPoint point) override;
    // Checks the zoom entries of the window's menu that the options word has.
    void OnInitMenu(CMenu* pMenu) override;
    void OnSysCommand() {}
    // The rectangle a shown window takes on the desktop, from the stored one or the default.
    static CRect PlaceOnDesktop(const CRect& desktop, const CRect* pStored);
    // Paints so far, for the checks on repainting.
    int GetPaints() const { return m_nPaints; }

private:
    VQQtDialog* CreateQtDialog();
    void Repaint();
    QWidget* PaintFrame() const;

    CVelzaQuorn4View* m_pActiveView = nullptr;
    bool m_bActive = false;
    uint32_t m_nOptions = kInitialOptions;
    // Any length: a scan may lie deep in the user's folders.
    std::string m_strImageFile;
    int m_nImagePage = 0;
    CGear m_gear;
    int m_nBitmapZoom = 0;
    CBitmap m_bitmap;
    CPoint m_ptCenter{0, 0};
    int64_t m_nHint = 0;
    int m_nImageLoads = 0;
    int m_nBitmapBuilds = 0;
    int m_nPaints = 0;
};

} // namespace vq
