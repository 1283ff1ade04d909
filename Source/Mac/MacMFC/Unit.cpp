#include "Mac/MacMFC/Unit.h"

#include <array>

namespace vq {

namespace {

struct FormSize
{
    double width;
    double height;
};

// The A4 form holds 8.284 by 11.716 inches, slightly more than 210 by 297 mm, as printers
// have always been given.
constexpr std::array<FormSize, 4> kForms = {{{8.5, 11.0}, {8.284, 11.716}, {8.5, 14.0}, {8.5, 11.0}}};

const FormSize* FormOf(EnumPageForm nForm)
{
    const int index = static_cast<int>(nForm);
    return index >= 0 && index < static_cast<int>(kForms.size()) ? &kForms[static_cast<size_t>(index)] : nullptr;
}

} // namespace

double CUnit::Convert(double value, int nFromKind, int nToKind, int nResolution)
{
    const auto known = [](int nKind) { return nKind == kPixels || nKind == kInches || nKind == kMetres; };
    if (!known(nFromKind) || !known(nToKind))
        return 0;
    if (nFromKind == nToKind)
        return value;
    if (nFromKind == kInches && nToKind == kMetres)
        return value * kMetresPerInch;
    if (nFromKind == kMetres && nToKind == kInches)
        return value / kMetresPerInch;
    if (nFromKind == kPixels)
        return nResolution != 0 ? value / nResolution : 0;
    return value * nResolution;
}

double CUnit::PageFormWidth(EnumPageForm nForm)
{
    const FormSize* pForm = FormOf(nForm);
    return pForm ? pForm->width : 0;
}

double CUnit::PageFormHeight(EnumPageForm nForm)
{
    const FormSize* pForm = FormOf(nForm);
    return pForm ? pForm->height : 0;
}

int CUnit::PageFormWidth(EnumPageForm nForm, int nResolution)
{
    return static_cast<int>(nResolution * PageFormWidth(nForm));
}

int CUnit::PageFormHeight(EnumPageForm nForm, int nResolution)
{
    return static_cast<int>(nResolution * PageFormHeight(nForm));
}

std::string Print(const CRect& rect)
{
    return "CRect( " + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right)
           + ", " + std::to_string(rect.bottom) + " )";
}

} // namespace vq
