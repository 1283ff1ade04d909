#include "UI/MidiViews/MidiOverView.h"

#include "ResourceTables/CommandIds.h"
#include "UI/Dialogs/General/TaskDlg.h"
#include "UI/VelzaQuorn4App.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiOverView, CMidiViewBase)

CMidiOverView::CMidiOverView() = default;

CMidiOverView::~CMidiOverView() = default;

int CMidiOverView::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CMidiViewBase::OnCreate(lpCreateStruct) != 0)
        return -1;
    CTaskDlg::CloseTaskDlg();
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    if (pApp != nullptr && (pApp->m_nAppFlags & CVelzaQuorn4App::kFlagConvertNextMidi) != 0) {
        pApp->m_nAppFlags &= ~CVelzaQuorn4App::kFlagConvertNextMidi;
        // Posted, so that it runs once the window holds its document and is the active one.
        PostMessageA(kMsgCommand, cmd::kConvertMidiToZaz, 0);
    }
    return 0;
}

} // namespace vq
