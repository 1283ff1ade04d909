#pragma once

#include <utility>
#include <vector>

namespace vq {

// Lists that work run for every note of a score (organising an event, timing a measure) gives
// back to its thread, their room kept for the next borrower, so that a large conversion does not
// allocate them anew each time. Borrowers may nest: an inner one takes a list of its own.
template <class T>
std::vector<std::vector<T>>& SpareLists()
{
    thread_local std::vector<std::vector<T>> spare;
    return spare;
}

// An empty list, with the room of one given back before.
template <class T>
std::vector<T> BorrowList()
{
    std::vector<std::vector<T>>& spare = SpareLists<T>();
    if (spare.empty())
        return {};
    std::vector<T> list = std::move(spare.back());
    spare.pop_back();
    return list;
}

template <class T>
void GiveBackList(std::vector<T>& list)
{
    list.clear();
    SpareLists<T>().push_back(std::move(list));
}

// A borrowed list given back when it goes out of scope.
template <class T>
class CBorrowedList
{
public:
    CBorrowedList() : m_list(BorrowList<T>()) {}
    ~CBorrowedList() { GiveBackList(m_list); }
    CBorrowedList(const CBorrowedList&) = delete;
    CBorrowedList& operator=(const CBorrowedList&) = delete;

    std::vector<T>& operator*() { return m_list; }
    const std::vector<T>& operator*() const { return m_list; }
    std::vector<T>* operator->() { return &m_list; }

private:
    std::vector<T> m_list;
};

} // namespace vq
