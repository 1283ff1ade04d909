#pragma once
// Weak pointers to an object that no shared pointer owns, for tasks posted to it. The factory
// is a member of the object; destroying it first in the owner's destructor makes every weak
// pointer it handed out expire.

#include <memory>

namespace vq {

template <class T>
class WeakPtrFactory
{
public:
    explicit WeakPtrFactory(T* pOwner) : m_spOwner(pOwner, [](T*) {}) {}
    WeakPtrFactory(const WeakPtrFactory&) = delete;
    WeakPtrFactory& operator=(const WeakPtrFactory&) = delete;

    std::weak_ptr<T> GetWeakPtr() const { return m_spOwner; }

private:
    std::shared_ptr<T> m_spOwner;
};

} // namespace vq
