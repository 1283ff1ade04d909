/*
 * Keeps scan options in namespace-level variables that the setters overwrite, while the calls that
 * would scan give fixed answers: no scanner, no image, not cancelled, nothing added.
 */
#include "ImageEditor/ScanSettings.h"

namespace vq {

int showui = 1;
int autobright = 1;
int scanres = 300;
int threshold = 128;
int brightness = 0;
int forceGray = 0;
QWidget* window = nullptr;

void ScanShowUI(int nShow)
{
    showui = nShow;
}

void ScanBrightness(int nBrightness)
{
    brightness = nBrightness;
}

void ScanAutoBright(int nAuto)
{
    autobright = nAuto;
}

void ScanResolution(int nDpi)
{
    scanres = nDpi;
}

void ScanThreshold(int nThreshold)
{
    threshold = nThreshold;
}

void ScanInGray()
{
    // One-way switch: no function here puts the value back to 0.
    forceGray = 1;
}

int ScanInit(QWidget* pWindow, int)
{
    window = pWindow;
    return 0;
}

void ScanSelect(QWidget*) {}

void ScanEnd() {}

int ScanAvailable()
{
    return 0;
}

IMGSTRUCT* ScanImg()
{
    return nullptr;
}

int WasScanCancelled()
{
    return 0;
}

int ScanAndAddImage(tagSETOFIMGSTRUCT*)
{
    return 0;
}

} // namespace vq
