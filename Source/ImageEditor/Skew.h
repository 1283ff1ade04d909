#pragma once
// How far a scanned page is turned (its skew, in degrees) and turning it back. The black pixels
// are projected onto an axis turned by a trial angle; the angle at which the projection piles
// them into the fewest, fullest bins wins, found by bracketing and Brent's minimisation. A page
// turned clockwise on screen by t degrees has the skew t; turning it by the skew (positive:
// counter-clockwise) straightens it.

#include "ImageEditor/ImgStruct.h"

#include <cstdint>

namespace vq {

// The answer of FindSkewing when no angle could be found.
constexpr double kNoSkew = -1000.0;

// The black pixels of a black-and-white image, row by row from the top.
struct ptimg
{
    struct row
    {
        int32_t count = 0;
        // count x positions in increasing order; null when count is 0.
        uint16_t* positions = nullptr;
    };
    int32_t width = 0;
    int32_t height = 0;
    row* rows = nullptr;
};

// The widest image a point image holds: its x positions are 16 bits.
constexpr int kMaxPtimgWidth = 65536;

// Fills the point image from a black-and-white image: 0 when a black pixel was found, 1 when
// none, -1 when memory runs out, -4 for another kind or an image wider than kMaxPtimgWidth.
int img2ptimg(ptimg* pPoints, const IMGSTRUCT* pImg);
void FreePtimg(ptimg* pPoints);
// The score of an angle (smaller is better): minus the weighted mean fill of the projection's
// bins, the fullest weighing most. Not a number without black pixels; -1 when memory runs out.
double VertHistoAngle(const ptimg* pPoints, double dAngle);
// Brent's minimisation of VertHistoAngle within the bracket (ax, bx, cx), fbx the score at bx:
// the score at the minimum, whose angle goes to *pxMin.
double brent(double ax, double bx, double cx, double fbx, const ptimg* pPoints, double dTolerance, double* pxMin);
double FMAX(double a, double b);

// The skew of a black-and-white or grey image: 0 without black pixels, kNoSkew on failure.
double FindSkewing(const IMGSTRUCT* pImg);
// The source turned back by its skew into the target (Rotate in mode 1; skews below 0.01
// degrees turn by 0): the rotation's code, or -1 when no skew was found.
int Deskew(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource);
// Deskew in place: 0, or -1 with the image unchanged.
int DeskewImg(IMGSTRUCT* pImg);

} // namespace vq
