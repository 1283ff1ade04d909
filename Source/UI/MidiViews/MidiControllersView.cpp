#include "UI/MidiViews/MidiControllersView.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiControllersView, CMidiViewBase)

CMidiControllersView::CMidiControllersView()
{
    m_bPerTrack = true;
}

CMidiControllersView::~CMidiControllersView() = default;

} // namespace vq
