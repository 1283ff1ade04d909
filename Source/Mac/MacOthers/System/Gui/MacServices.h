#pragma once
// Small desktop services of the window layer: the Caps Lock state, light or dark appearance,
// window tabbing and two text helpers.

#include "Mac/MacMFC/String.h"

namespace vq {

// Whether Caps Lock is on, from the X keyboard state when the program runs on X; false on
// any other windowing system.
bool IsCapslockOn();
// The environment variable that names the appearance: "dark" or "light".
constexpr const char* kAppearanceVariable = "VQ_APPEARANCE";
// Whether the application looks dark: as VQ_APPEARANCE says when it is "dark" or "light",
// else when the palette's window colour is darker than its window text (any other value is
// reported and ignored). The application object picks its theme by it, once per run.
bool IsInDarkMode();
bool IsChromeOS();
void OpenFileThroughGarcon(const char* pszPath);
// Opens the file with the desktop's default application; a failure is logged as a warning
// "Failed to open url <url>". The path is never read as URL syntax.
void Mac_OpenFile(const char* pszPath);
// Automatic window tabbing does not exist here; nothing to switch off.
void DisableAutomaticWindowTabbing();

// Cuts the path at its last "/" (the slash becomes the terminator) and returns the slash's
// index; a path without "/" (or null) is left alone and gives 0.
int PathRemoveFileSpec(char* pszPath);

// Animated trailing dots: a text ending in "." loses all its dots and gets
// (dots + 1) modulo the maximum of them again, at least one. Any other text, or a maximum
// that is not positive, comes back unchanged.
CString IncreaseNumberOfDots(const CString& strText, int nMaximum);

} // namespace vq
