// The pitch list of the set-up dialogs, built here beside the controls so that the score
// library needs no control header.

#include "MIDI/Events/MidiNote.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Score/Setup/MidiInstruments.h"

namespace vq {

void CMidiInstruments::CreatePitchCombo(CComboBox* pComboBox, bool bDrumNames, int nDrumSet)
{
    for (int n = kNumberCount - 1; n >= 0; --n) {
        CString strName;
        if (!bDrumNames)
            strName = CMidiNote::GetReadableNote(n);
        else if (nDrumSet == DRUM_CUSTOM)
            strName = m_DrumCustom[n];
        else
            strName = GetInstrName(n, nDrumSet);
        const int nIndex = pComboBox->AddString(strName);
        pComboBox->SetItemData(nIndex, static_cast<uint64_t>(n));
    }
    pComboBox->SetCurSel(0);
}

} // namespace vq
