#pragma once
// A chord symbol as the MusicXML writer puts it into a "harmony" element; data only.

#include <string>

namespace vq {

struct MusicXmlHarmony
{
    std::string rootStep;
    int rootAlter = 0;
    std::string bassStep;
    int bassAlter = 0;
    std::string kind;
    std::string kindText;
    bool parenthesesDegrees = false;
    int degreeValue = 0;
    int degreeAlter = 0;
    bool plusMinus = false;
    bool degreePrintObject = true;
    // No degree is written while it is empty.
    std::string degreeType;
};

} // namespace vq
