#include "UI/Console/MidiConsole.h"

namespace vq {

void CMidiConsole::UpdateData(CDocument*, int64_t, CObject*) {}

void CMidiConsole::Close()
{
    m_bVisible = false;
}

} // namespace vq
