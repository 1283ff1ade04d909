#pragma once
// Palettes do not exist on this platform; the object is accepted and does nothing.

#include "Mac/MacMFC/GDI/GdiObject.h"

namespace vq {

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
};

} // namespace vq
