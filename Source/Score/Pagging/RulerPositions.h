#pragma once
// The marker list of one ruler as the editing controller fills it. The rulers themselves live
// in the window layer; the controller sees only this.

#include <cstdint>

namespace vq {

class IRulerPositions
{
public:
    // Marker colours, 0x00BBGGRR.
    struct Colors
    {
        uint32_t fill;
        uint32_t shadow;
        uint32_t highlight;
    };

    virtual ~IRulerPositions() = default;
    virtual bool IsVertical() const = 0;
    virtual void RemoveAllPositions() = 0;
    // A position below 1 is stored as 0; without colours the ruler's own three greens.
    virtual void AddPosition(int nPos, int nCode, bool bSide, bool bTab) = 0;
    virtual void AddPosition(int nPos, int nCode, bool bSide, bool bTab, const Colors& colors) = 0;
};

} // namespace vq
