#pragma once
// A ruler of the score view: a band of kBand pixels along the top (kind 0) or the left edge
// (kind 1) of the view, marked in the display unit at the view's zoom.

#include <cstdint>

namespace vq {

class CDC;
class CVelzaQuorn4View;

class CVQRuler
{
public:
    static constexpr int kBand = 20;
    static constexpr uint32_t kFace = 0xF0F0F0;
    static constexpr uint32_t kInk = 0x505050;

    explicit CVQRuler(int nKind) : m_nKind(nKind) {}

    void Initialize(CVelzaQuorn4View* pView) { m_pView = pView; }
    int GetKind() const { return m_nKind; }
    // Draws the band in client coordinates (the context's origin at the client's corner).
    void Draw(CDC* pDC);

private:
    int m_nKind = 0;
    CVelzaQuorn4View* m_pView = nullptr;
};

} // namespace vq
