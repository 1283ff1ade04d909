// The score document's performance styles: the swing and random settings of its Playback page
// and the two commands that toggle them, kept in step with the styles of its MIDI mirror.

#include "MIDI/Groups/MidiPerformanceStyles.h"
#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

namespace {

// Inverts a playback setting of the document, then brings its mirror and views along.
void ToggleStyleSetting(CVelzaQuorn4Doc& document, uint32_t nProperty)
{
    if (document.GetMidi() == nullptr)
        return;
    document.SetPropertyValue_bool(nProperty, !document.GetPropertyValue_bool(nProperty));
    document.UpdateMidiStyles();
    document.UpdateAllViews(nullptr, 0);
}

void UpdateStyleCommand(const CVelzaQuorn4Doc& document, uint32_t nProperty, CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    // A MIDI document has no written notes to colour; only a score's own mirror takes styles.
    const bool bOwnMirror = document.HasMidi();
    pCmdUI->Enable(document.HasScore() && bOwnMirror ? 1 : 0);
    pCmdUI->SetCheck(bOwnMirror && document.GetPropertyValue_bool(nProperty) ? 1 : 0);
}

} // namespace

void CVelzaQuorn4Doc::UpdateMidiStyles()
{
    CMidi* pMidi = GetMidi();
    if (pMidi == nullptr)
        return;
    const bool bSwing = GetPropertyValue_bool(kPropSwing);
    const bool bHasSwing = pMidi->GetStyles().GetStyle(kMidiSwingStyle) != nullptr;
    if (bSwing && !bHasSwing)
        pMidi->AddStyle(new CStyleSwing());
    else if (!bSwing && bHasSwing)
        pMidi->RemoveStyle(kMidiSwingStyle);

    const bool bRandom = GetPropertyValue_bool(kPropRandom);
    const auto nTimeRange = static_cast<uint32_t>(GetPropertyValue_int(kPropRandomTimeRange));
    const auto nVelocityRange = static_cast<uint32_t>(GetPropertyValue_int(kPropRandomVelocityRange));
    CMidiStyle* pStyle = pMidi->GetStyles().GetStyle(kMidiRandomStyle);
    if (bRandom && pStyle == nullptr) {
        pMidi->AddStyle(new CMidiRandomStyle(nTimeRange, nVelocityRange));
    } else if (bRandom) {
        if (auto* pRandom = dynamic_cast<CMidiRandomStyle*>(pStyle)) {
            pRandom->SetRanges(nTimeRange, nVelocityRange);
            pMidi->OnStyleChanged();
        }
    } else if (pStyle != nullptr) {
        pMidi->RemoveStyle(kMidiRandomStyle);
    }
}

void CVelzaQuorn4Doc::OnRandomizer()
{
    ToggleStyleSetting(*this, kPropRandom);
}

void CVelzaQuorn4Doc::OnUpdateRandomizer(CCmdUI* pCmdUI)
{
    UpdateStyleCommand(*this, kPropRandom, pCmdUI);
}

void CVelzaQuorn4Doc::OnOptionsSwingPlayback()
{
    ToggleStyleSetting(*this, kPropSwing);
}

void CVelzaQuorn4Doc::OnUpdateOptionsSwingPlayback(CCmdUI* pCmdUI)
{
    UpdateStyleCommand(*this, kPropSwing, pCmdUI);
}

} // namespace vq
