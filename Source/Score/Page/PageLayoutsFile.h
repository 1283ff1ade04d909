#pragma once
// The user's library of named page layouts as it is stored in "pages.vqp": the version string
// "VER 008", a one-byte count and that many page templates in their record form. A file that does
// not read whole is no library: its reader names why and gives back nothing, and the caller takes
// the built-in layouts instead.

#include "Score/Page/PageInfoManager.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <span>

namespace vq {

class CZAZSaver;

// The count is one byte: a library never grows past what the file can tell.
constexpr size_t kMaxPageLayouts = 255;

enum class PageLayoutsReadError
{
    kNone,
    // Fewer bytes than the version string and the count take.
    kTooShort,
    // The first string is not "VER 008".
    kWrongVersion,
    // The count promises more records than the bytes hold, or a record runs past the end.
    kRecordsPastEnd,
};

struct PageLayoutsReadResult
{
    std::list<CPageInfo> layouts;
    PageLayoutsReadError error = PageLayoutsReadError::kNone;
};

PageLayoutsReadResult ReadPageLayouts(std::span<const uint8_t> bytes);
// Writes the first kMaxPageLayouts layouts, in library order.
void WritePageLayouts(CZAZSaver& saver, const std::list<CPageInfo>& layouts);

} // namespace vq
