#pragma once
// The scanner interface the imaging library declares. Scanning itself goes through the scanner
// device manager; these functions only keep the settings they are given, which nothing reads.

class QWidget;

namespace vq {

struct IMGSTRUCT;
struct tagSETOFIMGSTRUCT;

extern int showui;     // 1
extern int autobright; // 1
extern int scanres;    // 300
extern int threshold;  // 128
extern int brightness; // 0
extern int forceGray;  // 0
extern QWidget* window;

void ScanShowUI(int nShow);
void ScanBrightness(int nBrightness);
void ScanAutoBright(int nAuto);
void ScanResolution(int nDpi);
void ScanThreshold(int nThreshold);
void ScanInGray();
// Keeps the window; 0.
int ScanInit(QWidget* pWindow, int nFlags);
void ScanSelect(QWidget* pWindow);
void ScanEnd();
// No scanner here: 0.
int ScanAvailable();
// No image: null.
IMGSTRUCT* ScanImg();
int WasScanCancelled();
// Adds nothing; 0.
int ScanAndAddImage(tagSETOFIMGSTRUCT* pSet);

} // namespace vq
