#pragma once
// The jukebox's now-playing window: the file that plays and the one that follows, a notice while
// the next file is being opened, and Pause/Resume and Cancel. Showing it starts the jukebox;
// Cancel stops it and brings the playlist back. The window has no title bar of its own to speak
// of: it is dragged by any point of its face.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "UI/Console/Jukebox.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

// The window's buttons hand the space bar to the window, which pauses or resumes.
class CJukeboxButton : public CButton
{
    DECLARE_DYNAMIC(CJukeboxButton)

public:
    static constexpr uint32_t kSpace = 32;
    void OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override;
};

class CJukeboxFloating : public CDialog, public CJukeboxListener
{
    DECLARE_DYNAMIC(CJukeboxFloating)

public:
    static constexpr uint32_t kDialogID = 365;
    static constexpr int kIdPause = 4;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdNext = 2141;
    static constexpr int kIdCurrent = 2142;
    static constexpr int kIdLoading = 2143;
    static constexpr uint32_t kCmdJukebox = 22445;
    static constexpr unsigned kIdsResume = 57355;
    static constexpr unsigned kIdsPause = 24615;
    static constexpr const char* kNoFile = "----";

    // The one live window, or none.
    static inline CJukeboxFloating* sInstance = nullptr;

    // The window; with bCreate a new (hidden) one under the parent when none exists. None when
    // its creation failed.
    static CJukeboxFloating* GetInstance(bool bCreate = false, CWnd* pParent = nullptr);

    explicit CJukeboxFloating(CWnd* pParent = nullptr);
    // A window that goes without its Cancel stops the jukebox for itself, so that no notice
    // reaches it afterwards.
    ~CJukeboxFloating() override;
    CJukeboxFloating(const CJukeboxFloating&) = delete;
    CJukeboxFloating& operator=(const CJukeboxFloating&) = delete;

    bool OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;

    void OnJukeboxStarted() override {}
    void OnJukeboxStopped() override {}
    void OnJukeboxPaused() override {}
    void OnJukeboxNextFile() override { OnJukeboxNext(); }
    void OnJukeboxLoadingStarted() override { OnJukeboxLoadingStart(); }
    void OnJukeboxLoadingStopped() override { OnJukeboxLoadingStop(); }

    void OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override;
    virtual void OnJukeboxNext();
    virtual void OnJukeboxLoadingStart();
    virtual void OnJukeboxLoadingStop();
    virtual void OnPause();
    void OnShowWindow(bool bShow, uint32_t nStatus) override;

    // The names of the playing and the following file from the jukebox.
    void FillNamesFromJukebox();
    const CString& GetCurrentName() const { return m_strCurrent; }
    const CString& GetNextName() const { return m_strNext; }

private:
    VQQtDialog* CreateQtDialog();

    CString m_strCurrent{kNoFile};
    CString m_strNext{kNoFile};
    CJukeboxButton m_btnPause;
    CJukeboxButton m_btnCancel;
    CStatic m_loading;
    CPoint m_ptDrag{0, 0};
    bool m_bStopped = false;
};

} // namespace vq
