#pragma once
// Style sheets of controls whose look is made of bitmaps: tool buttons, check-box indicators,
// scroll bars, sliders, labels and the close buttons of tab bars. Each builder turns the old
// bitmap ids into the resource paths of the bitmap table, fills fixed rules with them and
// returns the sheet for QWidget::setStyleSheet; the style-sheet engine draws the images.
//
// The first id of a builder is always looked up, also when it is 0, so its rule reads url()
// when the id has no path; a further id of 0 means no image and leaves its rule out, or gives
// a zero-size rule for scroll-bar arrows and slider pages. The builders keep nothing, but a
// lookup leaves an entry without a path in the table for an id it did not know.

#include <QtCore/QString>

namespace vq {

QString QToolButtonEmptyStyleSheet();
// Rules in the order normal, hover, checked and pressed (both the checked image), disabled:
// a checked button under the mouse shows the checked image, a disabled one the disabled image.
QString QToolButtonStyleSheet(unsigned int nNormal, unsigned int nChecked, unsigned int nHover, unsigned int nDisabled);
// One line; there is no rule for a pressed indicator.
QString QCheckBoxStyleSheet(unsigned int nUnchecked, unsigned int nChecked, unsigned int nHover,
                            unsigned int nDisabled);
// The handle's rule carries the size of its image as minimum size; no handle id, no rule.
QString QScrollBarVerticalStyleSheet(unsigned int nBackground, unsigned int nHandle, unsigned int nAddLine,
                                     unsigned int nSubLine);
QString QScrollBarHorizontalStyleSheet(unsigned int nBackground, unsigned int nHandle, unsigned int nAddLine,
                                       unsigned int nSubLine);
QString QSliderVerticalStyleSheet(unsigned int nGroove, unsigned int nHandle, unsigned int nAddPage,
                                  unsigned int nSubPage);
QString QSliderHorizontalStyleSheet(unsigned int nGroove, unsigned int nHandle, unsigned int nAddPage,
                                    unsigned int nSubPage);
// The horizontal sheet of groove and handle without pages, then the handle's state images.
QString QSliderStyleSheet(unsigned int nGroove, unsigned int nHandle, unsigned int nPressed, unsigned int nHover,
                          unsigned int nDisabled);
QString QLabelStyleSheet(unsigned int nImage);
// One line.
QString QTabBarStyleSheet(unsigned int nNormal, unsigned int nHover);

// Lets the framework's scroll bars and sliders take their bitmap sheets from these builders.
void InstallBitmapSheetBuilders();

} // namespace vq
