#pragma once
// The scroll-info record of the Windows scroll bars and the bits of its mask.

#include <cstdint>

namespace vq {

struct tagSCROLLINFO
{
    uint32_t cbSize;
    uint32_t fMask;
    int32_t nMin;
    int32_t nMax;
    uint32_t nPage;
    int32_t nPos;
    int32_t nTrackPos;
    int32_t nLineStep; // read and written only with kSifLineStep
};

constexpr uint32_t kSifRange = 0x01;
constexpr uint32_t kSifPage = 0x02;
constexpr uint32_t kSifPos = 0x04;
constexpr uint32_t kSifDisableNoScroll = 0x08;
constexpr uint32_t kSifTrackPos = 0x10;
constexpr uint32_t kSifLineStep = 0x20;
constexpr uint32_t kSifAll = kSifRange | kSifPage | kSifPos | kSifTrackPos;

// The scroll codes of scroll bars (SB_) and sliders (TB_), which share their numbers.
constexpr uint32_t kSbLineUp = 0;
constexpr uint32_t kSbLineDown = 1;
constexpr uint32_t kSbPageUp = 2;
constexpr uint32_t kSbPageDown = 3;
constexpr uint32_t kSbThumbPosition = 4;
constexpr uint32_t kSbThumbTrack = 5;
constexpr uint32_t kSbTop = 6;
constexpr uint32_t kSbBottom = 7;
constexpr uint32_t kSbEndScroll = 8;

// The scroll-code of a Qt slider action (QAbstractSlider::SliderAction); kSbEndScroll for
// no action and unknown values.
uint32_t ScrollCodeForSliderAction(int nAction);

} // namespace vq
