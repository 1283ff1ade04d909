#pragma once
// The items of the pages that the program preferences and every document share ("Systems",
// "Score symbols", "Page numbers"), with their defaults.

#include "UI/PropertyProbe.h"

#include <vector>

namespace vq::test {

inline std::vector<PropertyRow> SharedPropertyRows()
{
    return {
        Int(8240, 5),     Bool(8241, true), Int(8242, 1),      Int(8243, 2),
        Int(8254, 0),     Int(8247, 0),     Int(8248, 0),      Bool(8352, true),
        Bool(8252, true), Int(8208, 0),     Bool(8209, false), String(8213, "Times New Roman"),
        Int(8214, 100),   Bool(8225, true), Int(8244, 2),      Int(8245, 2),
        Int(8246, 1),     Int(8300, 1),
    };
}

} // namespace vq::test
