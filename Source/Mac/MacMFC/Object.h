#pragma once
// Root of the framework's class tree: run-time class records, kind tests and creation by
// record.

#include <cstdint>

namespace vq {

class CArchive;
class CObject;
struct AFX_CLASSINIT;

// One static record per class. The fields are in the framework's order; the record of a
// serializable class is linked into the module's class list at static initialisation.
struct CRuntimeClass
{
    const char* m_lpszClassName;
    int32_t m_nObjectSize;
    uint32_t m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;
    const AFX_CLASSINIT* m_pClassInit;

    static constexpr uint32_t kNotSerializable = 0xFFFF;

    CObject* CreateObject();
    bool IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Classes are never looked up by name: every form answers null.
    static CObject* CreateObject(const char* lpszClassName);
    static CObject* CreateObject(const wchar_t* lpszClassName);
    static CRuntimeClass* FromName(const char* lpszClassName);
    static CRuntimeClass* FromName(const wchar_t* lpszClassName);

    void Store(CArchive& ar) const;
    static CRuntimeClass* Load(CArchive& ar, uint32_t* pwSchemaNum);
};

// Registration object of a serializable class; constructing it links the record in.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

void AfxClassInit(CRuntimeClass* pNewClass);

class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = 0;
    virtual void Serialize(CArchive& ar);
    virtual bool IsView() const;

    bool IsKindOf(const CRuntimeClass* pClass) const;
    bool IsSerializable() const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
CObject* AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject);

} // namespace vq

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static ::vq::CRuntimeClass class##class_name;                                                                      \
    ::vq::CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static ::vq::CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define VQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, creator, init)                                  \
    ::vq::CRuntimeClass class_name::class##class_name =                                                                \
        {#class_name, static_cast<int32_t>(sizeof(class_name)), schema,                                                \
         creator,     RUNTIME_CLASS(base_class_name),           nullptr,                                               \
         init};                                                                                                        \
    ::vq::CRuntimeClass* class_name::GetRuntimeClass() const                                                           \
    {                                                                                                                  \
        return RUNTIME_CLASS(class_name);                                                                              \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                                 \
    VQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                               \
    ::vq::CObject* class_name::CreateObject()                                                                          \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    VQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject, nullptr)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                                         \
    ::vq::CObject* class_name::CreateObject()                                                                          \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    extern ::vq::AFX_CLASSINIT _init_##class_name;                                                                     \
    VQ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject, &_init_##class_name)     \
    ::vq::AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));
