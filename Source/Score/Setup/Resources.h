#pragma once
// Built-in texts of the score set-up that are chosen by the interface language.

#include "Mac/MacMFC/String.h"

namespace vq::Resources {

// Settings section and entry of the chosen interface language (its display name), and the
// name that selects German.
inline constexpr const char* kLanguageSection = "Language";
inline constexpr const char* kLanguageEntry = "Language";
inline constexpr const char* kGermanLanguageName = "Deutsch";

// Whether the stored interface language is German.
bool IsGermanInterface();

// The built-in voice template in the voice-table text format (UTF-8), German when the
// interface language is German, English otherwise.
CString getInstempDat();

} // namespace vq::Resources
