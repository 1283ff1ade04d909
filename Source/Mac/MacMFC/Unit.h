#pragma once
// Lengths between pixels, inches and metres, and the sizes of the standard page forms.

#include "Mac/MacMFC/Rect.h"

#include <string>

namespace vq {

enum EnumPageForm
{
    kPageFormLetter = 0,
    kPageFormA4 = 1,
    kPageFormLegal = 2,
    kPageFormLetterOther = 3,
};

class CUnit
{
public:
    // Kinds of unit; a conversion between pixels and a length takes the resolution in pixels
    // per that length.
    static constexpr int kPixels = 0;
    static constexpr int kInches = 1;
    static constexpr int kMetres = 2;
    static constexpr double kMetresPerInch = 0.0254;

    // 0 for a pair of kinds it does not know, and for pixels at resolution 0. Resolutions convert with the inverse factor:
    // pixels per metre to pixels per inch is Convert(ppm, kInches, kMetres, 0).
    static double Convert(double value, int nFromKind, int nToKind, int nResolution);
    // The form's size in inches; 0 for a form that is not one of the four.
    static double PageFormWidth(EnumPageForm nForm);
    static double PageFormHeight(EnumPageForm nForm);
    // In pixels at the resolution, truncated.
    static int PageFormWidth(EnumPageForm nForm, int nResolution);
    static int PageFormHeight(EnumPageForm nForm, int nResolution);
};

// "CRect( left, top, right, bottom )", for logging while debugging.
std::string Print(const CRect& rect);

} // namespace vq
