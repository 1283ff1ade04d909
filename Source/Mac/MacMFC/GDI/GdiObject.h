#pragma once
// Base of the framework's drawing objects. A created object's handle is the object itself:
// every successful creation attaches the object's own address. Deleting the object as a GDI
// object only clears the handle; its Qt contents stay, so it still draws as before.

#include "Mac/MacMFC/Object.h"

namespace vq {

class CHandleMap;

class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)

public:
    CGdiObject() = default;
    ~CGdiObject() override = default;

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    int Attach(CGdiObject* hObject);
    CGdiObject* Detach();
    // TRUE when there was a handle.
    int DeleteObject();

    CGdiObject* GetSafeHandle() const { return m_hObject; }
    operator CGdiObject*() const { return m_hObject; }
    static CGdiObject* FromHandle(CGdiObject* hObject) { return hObject; }

    bool operator==(const CGdiObject& obj) const { return m_hObject == obj.m_hObject; }
    bool operator!=(const CGdiObject& obj) const { return m_hObject != obj.m_hObject; }

    int UnrealizeObject() { return 1; }
    int GetObjectType() const { return 0; }

    virtual int GetObject(int nCount, void* lpObject) const;
    virtual int CreateStockObject(int nIndex);

protected:
    CGdiObject* m_hObject = nullptr;
};

// There is no handle map of drawing objects.
CHandleMap* afxMapHGDIOBJ(int bCreate = 0);

} // namespace vq
