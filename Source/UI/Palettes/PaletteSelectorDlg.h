#pragma once
// The "Symbol Selection" tool window: fourteen symbol categories in a list and, beside it, the
// page of the chosen category with a button for each of its palette commands. The buttons run
// their commands and show their state; the window comes back where it was last closed.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

namespace detail {
class VQQtPageWidget;
}

class CPaletteSelectorDlg : public CDialog
{
public:
    enum Page : int32_t
    {
        kAccidentals = 0,
        kArticulations,
        kBarlinesAndRepeats,
        kClefs,
        kDynamics,
        kExpressions,
        kKeySignatures,
        kNotes,
        kOttavas,
        kRests,
        kTempo,
        kTextAndTools,
        kTimeSignatures,
        kTuplets,
        kNoPage,
    };
    static constexpr int kPages = kNoPage;
    // Hidden setting: the last geometry, four little-endian int32 left, top, right, bottom.
    static constexpr uint32_t kPropGeometry = 8378;

    explicit CPaletteSelectorDlg(CWnd* pParent);
    ~CPaletteSelectorDlg() override;

    bool OnInitDialog() override;
    void OnShowWindow(bool bShow, uint32_t nStatus) override;

    void SetCurrentPageForCommand(uint32_t nID);
    detail::VQQtPageWidget* GetPageWidget(Page page) const;
    void SetCurrentPage(Page page);
    Page GetCurrentPage() const;
    Page GetPageForWidget(const detail::VQQtPageWidget* pWidget) const;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
