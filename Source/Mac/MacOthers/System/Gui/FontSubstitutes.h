#pragma once
// The program names the text faces of its home platform, "Times New Roman" and "Arial". Where
// those faces are missing, the metric-compatible Liberation faces (Debian's fonts-liberation2)
// stand in for them, so that texts keep their widths and line breaks.

namespace vq {

// Registers the stand-ins with Qt's font matching; call once after the application object exists.
void InstallFontSubstitutes();

} // namespace vq
