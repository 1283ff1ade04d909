#include "UI/MidiDialogs/MidiPlayRangeDialog.h"

namespace vq {

void CMidiPlayRangeDialog::UpdateMidi(CMidi*) {}

void CMidiPlayRangeDialog::OnClose() {}

} // namespace vq
