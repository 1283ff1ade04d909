#pragma once
// The application object's start-up step that gives every window its colours: it asks the
// appearance once, makes the dark or the light theme and installs the application palette
// filled from it, and the style of the styled combo boxes, before any window exists.

#include <memory>

namespace vq {

class CTheme;

// The new theme, for the application object to own; the application palette already follows
// it. The application calls it once per run: a later change of appearance waits for the next
// start.
std::unique_ptr<CTheme> CreateApplicationTheme();

} // namespace vq
