#pragma once
// The pop-up list that undoes or redoes several steps at once: the names of the steps undo (or
// redo) would reach, newest first; moving down the list highlights the steps from the first
// one, a label counts them, and letting go takes them all.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Rect.h"
#include "UI/MenuListBox.h"

#include <cstdint>
#include <functional>

namespace vq {

class CUndoManager;
class VQQtDialog;

class CDialogUndoRedo : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 25003;
    static constexpr int kIdList = 35018;
    static constexpr int kIdCount = 35019;
    // The commands it serves: the framework's undo and redo.
    static constexpr uint32_t kUndoCommand = 57643;
    static constexpr uint32_t kRedoCommand = 57644;

    // The history of the active document and what follows the steps taken (the view arranges
    // its pages and updates its views).
    explicit CDialogUndoRedo(uint32_t nCommand = kUndoCommand, CUndoManager* pHistory = nullptr,
                             std::function<void()> afterSteps = {}, CWnd* pParent = nullptr);
    ~CDialogUndoRedo() override;
    CDialogUndoRedo(const CDialogUndoRedo&) = delete;
    CDialogUndoRedo& operator=(const CDialogUndoRedo&) = delete;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // A move over the dialog: inside the step list (or above it, while the list holds the
    // pointer) it goes on to the list in list coordinates. From the list, x -1 and y the last
    // highlighted row set the count; the point (0, 0) with no flags clears it.
    virtual void OnMouseMove(uint32_t nFlags, CPoint point);
    // The user let go of the step list; the list's GetNumOfSelected names the last step, -1 none.
    virtual void OnLbnSelchangeListUndoredo();

    uint32_t GetCommand() const { return m_nCommand; }
    CMenuListBox& GetList() { return m_list; }

private:
    VQQtDialog* CreateQtDialog();

    CMenuListBox m_list;
    uint32_t m_nCommand;
    CUndoManager* m_pHistory;
    std::function<void()> m_afterSteps;
};

} // namespace vq
