#pragma once
// A checked downcast for the paths that look at every object of a score (connecting, finishing),
// where a dynamic_cast walks the class graph and compares type names each time.

#include "Score/File/ScoreObject.h"

#include <typeinfo>

namespace vq {

// The object as a T, or null. Only for a class T whose objects, and those of every class derived
// from it, carry T::kTag: an object with another tag is no T at once, one of exactly class T is
// taken as it is, and only another class with that tag (a placeholder) is asked the long way.
template <class T>
T* TagCast(CScoreObject* pObject)
{
    if (!pObject || pObject->GetTag() != T::kTag)
        return nullptr;
    if (typeid(*pObject) == typeid(T))
        return static_cast<T*>(pObject);
    return dynamic_cast<T*>(pObject);
}

template <class T>
const T* TagCast(const CScoreObject* pObject)
{
    return TagCast<T>(const_cast<CScoreObject*>(pObject));
}

// The object as a Base, for a base class that many tags share: an object of one of the Likely
// classes (the ones a caller mostly meets) is taken at once, any other is asked the long way.
template <class Base, class... Likely>
Base* LikelyCast(CScoreObject* pObject)
{
    if (!pObject)
        return nullptr;
    const std::type_info& type = typeid(*pObject);
    Base* pFound = nullptr;
    if (((type == typeid(Likely) && (pFound = static_cast<Likely*>(pObject)) != nullptr) || ...))
        return pFound;
    return dynamic_cast<Base*>(pObject);
}

} // namespace vq
