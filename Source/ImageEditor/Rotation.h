#pragma once
// The geometric and cleaning operations of the imaging library: rotation by any angle (exact
// quarter and half turns), rotation in place, cropping to the content, row and column profiles,
// removal of specks and the page orientation (upright, upside down, on either side).
//
// Angles are degrees; a positive angle turns counter-clockwise on screen (picture row 0 at the
// top). Operations with a target fill an empty record whose block, if any, the caller has freed;
// the in-place ones replace the record's contents and leave it unchanged on every failure.
// Images made here take the source's resolution in dots per inch, the palette of their kind as
// allocated and a placement composed from the source's.

#include "ImageEditor/ImgStruct.h"

#include <cstdint>

namespace vq {

// The answer of FindOrientation when a profile cannot be made.
constexpr double kNoOrientation = -1000.0;

// The angle is brought into (-180, 180] once. 0 gives an exact copy; 90, -90 and 180 exact
// turns of black-and-white and 8-bit grey images. Any other angle: a black-and-white source in
// a non-zero mode is turned forward (each black pixel placed, no fill), anything else backward
// (each target pixel fetched; what lies outside the source is white in a non-zero mode, black
// in mode 0). 0, the allocation's code, or -4 for a kind the rotation does not handle.
int Rotate(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, double dAngle, int nMode);
// Rotate in mode 1 in place: 0, or -1 with the record unchanged. Exactly 90 or -90 exchange the
// horizontal and vertical resolutions as well.
int RotateImg(IMGSTRUCT* pImg, double dAngle);
// The three-shear rotation of the record's own pixels in its frame (RotateByAngle); 0 for a
// record without header or pixels.
int RotateImgEx(IMGSTRUCT* pImg, double dAngle, int nFlag);

// The bounding box of the content (grey: any level but 255; black and white: set bits) cut out;
// -4 for an image without content or of another kind.
int AutoCrop(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource);

// Per row from the top (VertHisto) or per column from the left (HorzHisto): the sum of the grey
// levels of an 8-bit grey image or the number of set bits of a black-and-white one. An array
// of the C allocator for FreeHisto; null for other kinds or when memory runs out.
int32_t* VertHisto(const IMGSTRUCT* pImg);
int32_t* HorzHisto(const IMGSTRUCT* pImg);
void FreeHisto(int32_t* pHisto);

// A copy of a black-and-white source without isolated black pixels and tiny specks: a black
// pixel whose 8 neighbours are all white, or whose 5 x 5 window holds at most 3 other black
// pixels, is cleared. The outer two rows and columns are judged only in the four 2 x 2 corners
// (outside counting white). -4 for another kind, or the copy's code.
int Despeckle(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource);

// The turn that puts the page upright, from its profiles: 0, 180, 90 or -90; kNoOrientation
// when a profile cannot be made.
double FindOrientation(const IMGSTRUCT* pImg);
// Turns the page upright in place: 0 (also when it already was), -1 when no orientation was
// found, or the rotation's code.
int FixOrientation(IMGSTRUCT* pImg);

} // namespace vq
