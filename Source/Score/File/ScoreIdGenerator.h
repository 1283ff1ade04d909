#pragma once
// The document's id counter. A new id is the counter plus one, which the counter then keeps,
// so no id is handed out twice while the document is open; id 0 names no object.

#include <cstdint>

namespace vq {

class CScoreIdGenerator
{
public:
    CScoreIdGenerator() = default;

    void Reset() { m_nCounter = 0; }
    uint32_t GetNewID() { return ++m_nCounter; }
    uint32_t GetCounter() const { return m_nCounter; }

private:
    uint32_t m_nCounter = 0;
};

} // namespace vq
