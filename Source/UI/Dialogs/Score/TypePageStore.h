#pragma once
// The transpose dialog's last settings, kept in hidden properties 784 to 789 between openings.

#include <cstdint>

namespace vq {

class CTransposeDlg;

class CTypePageStore
{
public:
    // The checks, one bit each from "Enharmonicaly" to "Move rests" ("Adjust Stems" and
    // "Transpose Symbols" by default).
    static constexpr uint32_t kPropChecks = 784;
    static constexpr uint32_t kPropStrategy = 785;
    static constexpr uint32_t kPropType = 786;
    static constexpr uint32_t kPropHalfSteps = 787;
    static constexpr uint32_t kPropOctaves = 788;
    static constexpr uint32_t kPropDirection = 789;

    void StoreFromProfile();
    void RestoreToProfile() const;
    // Into the dialog, and out of it.
    void Restore(CTransposeDlg& dialog) const;
    void Store(const CTransposeDlg& dialog);

    int m_nType = 2;
    int m_nHalfSteps = 0;
    int m_nOctaves = 0;
    int m_nDirection = 0;
    int m_nStrategy = 0;
    uint32_t m_nChecks = 0;
};

} // namespace vq
