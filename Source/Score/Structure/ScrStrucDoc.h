#pragma once
// The descriptions of the documents the score-structure editor asks for: each document with its
// score parts, each score part with its parts (staves) and each part with its voices. A derived
// item names where it comes from in an open score; an item without a source score is new.

#include "Mac/MacMFC/List.h"
#include "Mac/MacMFC/String.h"

namespace vq {

class CScore;

// A list of owned entries over the framework's list; destroying it frees every entry.
template <class T>
class CMyList : public CList<T*, T*>
{
public:
    explicit CMyList(int nBlockSize = 10) : CList<T*, T*>(nBlockSize) {}
    ~CMyList() override { FreeAll(); }
    CMyList(const CMyList&) = delete;
    CMyList& operator=(const CMyList&) = delete;

    void FreeAll()
    {
        while (!this->IsEmpty())
            delete this->RemoveHead();
    }
};

struct CScrStrucVoice
{
    int nVoice = 0;
};

struct CScrStrucPart
{
    CString strName;
    // Whether the staff takes the name (a derived staff keeps its own unless renamed).
    bool bRename = false;
    // The staff of the source score part (its index among the normal staves); -1 for a new one.
    int nSourceStaff = -1;
    CMyList<CScrStrucVoice> voices;
};

struct CScrStrucScorePart
{
    CString strName;
    // The source score and its part; none for a new score part.
    CScore* pSourceScore = nullptr;
    int nSourcePart = -1;
    CMyList<CScrStrucPart> parts;

    bool IsNew() const { return pSourceScore == nullptr; }
};

struct CScrStrucDoc
{
    CString strName;
    CMyList<CScrStrucScorePart> scoreParts;
};

} // namespace vq
