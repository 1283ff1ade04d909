#pragma once
// The custom colours the Windows colour chooser remembers between uses.

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/NoTrackObject.h"

namespace vq {

struct _AFX_COLOR_STATE : public CNoTrackObject
{
    static constexpr int kCustomColorCount = 16;
    static constexpr COLORREF kWhite = 0x00FFFFFF;

    _AFX_COLOR_STATE()
    {
        for (COLORREF& colour : m_crSavedCustom)
            colour = kWhite;
    }

    COLORREF m_crSavedCustom[kCustomColorCount];
};

} // namespace vq
