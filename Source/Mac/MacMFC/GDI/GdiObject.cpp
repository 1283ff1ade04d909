/*
 * Keeps a drawing object's handle as a plain pointer that Attach sets and Detach clears, with base
 * versions of the virtual calls that report failure.
 */
#include "Mac/MacMFC/GDI/GdiObject.h"

namespace vq {

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

int CGdiObject::Attach(CGdiObject* hObject)
{
    // A null handle is refused and the current one stays.
    if (hObject == nullptr)
        return 0;
    m_hObject = hObject;
    return 1;
}

CGdiObject* CGdiObject::Detach()
{
    CGdiObject* hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

int CGdiObject::DeleteObject()
{
    return Detach() != nullptr ? 1 : 0;
}

int CGdiObject::GetObject(int, void*) const
{
    return 0;
}

int CGdiObject::CreateStockObject(int)
{
    return 0;
}

CHandleMap* afxMapHGDIOBJ(int)
{
    return nullptr;
}

} // namespace vq
