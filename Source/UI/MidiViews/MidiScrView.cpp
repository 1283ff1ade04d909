/*
 * Registers the commands shared by the scrolling MIDI views and allows play times only where the
 * document has both a MIDI model and a score.
 */
#include "UI/MidiViews/MidiScrView.h"

#include "UI/MidiViews/MidiViewCommands.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

IMPLEMENT_DYNAMIC(CMidiScrView, CScrView)

CMidiScrView::CMidiScrView() = default;

CMidiScrView::~CMidiScrView() = default;

void CMidiScrView::RegisterActions()
{
    RegisterMidiViewCommands<CMidiScrView>();
}

bool CMidiScrView::CanShowActualPlayback() const
{
    // Without a document, or with one of another class, the cast gives null and the answer is no.
    const auto* pDocument = dynamic_cast<const CVelzaQuorn4Doc*>(GetDocument());
    return pDocument != nullptr && pDocument->HasMidi() && pDocument->HasScore();
}

} // namespace vq
