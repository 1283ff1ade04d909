#include "UI/Setup/GuchMainDlg.h"

namespace vq {

CGuitarChordChunk CGuchMainDlg::m_lastguch;

void CGuchMainDlg::MarkLastChordUnset()
{
    CGuitarChunkData& data = m_lastguch.GetData();
    CGuitarChunkData::SetChordDataString(data.addition, kUnsetMark, sizeof(data.addition));
}

} // namespace vq
