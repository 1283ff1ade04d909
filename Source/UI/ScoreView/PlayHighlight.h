#pragma once
// The hint object of a playback highlight: the note that starts or stops sounding.

#include "Mac/MacMFC/Object.h"

namespace vq {

class CChunk;

class CPlayHighlight : public CObject
{
public:
    CPlayHighlight(CChunk* pChunk, bool bOn) : m_pChunk(pChunk), m_bOn(bOn) {}

    CChunk* m_pChunk = nullptr;
    // True at the note's start, false at its end.
    bool m_bOn = false;
};

} // namespace vq
