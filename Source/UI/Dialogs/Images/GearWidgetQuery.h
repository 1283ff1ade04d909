#pragma once
// The imaging library measures the windows it fits and scrolls images in through a query the
// program installs: a window's client rectangle and its scroll positions, taken from the
// window's widget and its window object.

namespace vq {

void InstallGearWidgetQuery();

} // namespace vq
