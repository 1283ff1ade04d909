/*
 * Maps Qt's slider actions onto Windows scroll codes with a plain switch that keeps no state, so
 * it can be called at any time.
 */
#include "Mac/MacMFC/Controls/ScrollInfo.h"

#include <QtWidgets/QAbstractSlider>

namespace vq {

uint32_t ScrollCodeForSliderAction(int nAction)
{
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepAdd:
        // Adding raises the value, which Windows calls down; horizontal bars use the same number
        // for right.
        return kSbLineDown;
    case QAbstractSlider::SliderSingleStepSub:
        return kSbLineUp;
    case QAbstractSlider::SliderPageStepAdd:
        return kSbPageDown;
    case QAbstractSlider::SliderPageStepSub:
        return kSbPageUp;
    case QAbstractSlider::SliderToMinimum:
        return kSbTop;
    case QAbstractSlider::SliderToMaximum:
        return kSbBottom;
    case QAbstractSlider::SliderMove:
        return kSbThumbTrack;
    default:
        return kSbEndScroll;
    }
}

} // namespace vq
