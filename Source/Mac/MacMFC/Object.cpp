#include "Mac/MacMFC/Object.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Exception.h"

namespace vq {

CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<int32_t>(sizeof(CObject)), CRuntimeClass::kNotSerializable, nullptr, nullptr, nullptr,
    nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

CObject::~CObject() = default;

void CObject::Serialize(CArchive&) {}

bool CObject::IsView() const
{
    return false;
}

bool CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    if (pClass == nullptr)
        return false;
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

bool CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != CRuntimeClass::kNotSerializable;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (pBaseClass == nullptr)
        return false;
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return true;
    }
    return false;
}

CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    CObject* pObject = nullptr;
    AFX_EXCEPTION_LINK link;
    try {
        pObject = (*m_pfnCreateObject)();
    } catch (CException* e) {
        link.m_pException = e;
    }
    AfxTryCleanup();
    return pObject;
}

CObject* CRuntimeClass::CreateObject(const char*)
{
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(const wchar_t*)
{
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(const char*)
{
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(const wchar_t*)
{
    return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    AfxClassInit(pNewClass);
}

void AfxClassInit(CRuntimeClass* pNewClass)
{
    AfxGetModuleState()->m_classList.AddHead(pNewClass);
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    if (pObject != nullptr && pObject->IsKindOf(pClass))
        return pObject;
    return nullptr;
}

CObject* AfxStaticDownCast(CRuntimeClass*, CObject* pObject)
{
    return pObject;
}

} // namespace vq
