#include "Mac/MacMFC/GDI/Palette.h"

namespace vq {

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

} // namespace vq
