/*
 * Gives form-based MIDI views their runtime class and constructors, and registers the shared MIDI
 * view commands with CMidiFormView as the class they act on.
 */
#include "UI/MidiViews/MidiFormView.h"

#include "UI/MidiViews/MidiViewCommands.h"

namespace vq {

IMPLEMENT_DYNAMIC(CMidiFormView, CFormView)

CMidiFormView::CMidiFormView(uint32_t nIDTemplate) : CMidiViewOf<CFormView>(nIDTemplate) {}

CMidiFormView::CMidiFormView(const char* lpszTemplateName) : CMidiViewOf<CFormView>(lpszTemplateName) {}

CMidiFormView::~CMidiFormView() = default;

void CMidiFormView::RegisterActions()
{
    RegisterMidiViewCommands<CMidiFormView>();
}

} // namespace vq
