#pragma once
// The "number" attribute of spans open at the same time (ties, slurs, tuplets, ...): six slots,
// each free (0) or holding the id of an open span; the lowest free one is always used.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vq {

class CMusicXmlNumberManager
{
public:
    static constexpr int kSlots = 6;

    CMusicXmlNumberManager() { Zero(); }
    void Zero() { m_slots.fill(0); }
    // The number (slot + 1) now holding the id, or 0 when all are taken.
    int Assign(uint32_t id)
    {
        for (int i = 0; i < kSlots; ++i) {
            if (m_slots[static_cast<size_t>(i)] == 0) {
                m_slots[static_cast<size_t>(i)] = id;
                return i + 1;
            }
        }
        return 0;
    }
    int Find(uint32_t id) const
    {
        for (int i = 0; i < kSlots; ++i) {
            if (m_slots[static_cast<size_t>(i)] == id)
                return i + 1;
        }
        return 0;
    }
    int Remove(uint32_t id)
    {
        const int number = Find(id);
        if (number != 0)
            m_slots[static_cast<size_t>(number - 1)] = 0;
        return number;
    }

private:
    std::array<uint32_t, kSlots> m_slots{};
};

} // namespace vq
