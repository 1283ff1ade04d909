#pragma once
// Free functions of the window layer that work on widgets, and its start-up.

class QWidget;

namespace vq {

// Connects the layers below to the windows: message boxes and the progress dialogs then show
// on screen. The application and the window layer's tests call it once at start.
void AfxInstallWindowLayer();

// The window title decoded from UTF-8; an empty title for a null text.
void AfxSetWindowText(QWidget* hWndCtrl, const char* lpszNew);
bool _AfxIsComboBoxControl(QWidget* hWnd, unsigned int nStyle);
// Closes the drop-down of a combo box that has the focus when another window is about to take
// a button press; the receiving window is left alone.
void AfxCancelModes(QWidget* hWndRcvr);
// Class names are not available on this platform, so only an empty name matches.
bool _AfxCompareClassName(QWidget* hWnd, const char* lpszClassName);

} // namespace vq
