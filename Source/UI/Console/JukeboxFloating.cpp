#include "UI/Console/JukeboxFloating.h"

namespace vq {

CJukeboxFloating* CJukeboxFloating::GetInstance(bool, CWnd*)
{
    return nullptr;
}

void CJukeboxFloating::BringWindowToTop() {}

} // namespace vq
