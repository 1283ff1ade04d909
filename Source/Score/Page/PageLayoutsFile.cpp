#include "Score/Page/PageLayoutsFile.h"

#include "Mac/MacMFC/EncodingConversion.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

#include <algorithm>
#include <string_view>

namespace vq {

namespace {

constexpr std::string_view kVersion = "VER 008";
// The stream version the records are read as: the name's encoding byte and all four fit
// changes are there.
constexpr int kRecordVersion = 586;
// A record with an empty name: six lengths, paper, orientation, the name's encoding and length,
// the position and four fit changes.
constexpr size_t kMinRecordSize = 46;

} // namespace

PageLayoutsReadResult ReadPageLayouts(std::span<const uint8_t> bytes)
{
    PageLayoutsReadResult result;
    constexpr size_t kHeaderSize = 1 + 2 + kVersion.size() + 1;
    if (bytes.size() < kHeaderSize) {
        result.error = PageLayoutsReadError::kTooShort;
        return result;
    }
    CZAZLoader loader(CZAZLoader::InPlace{}, bytes, nullptr);
    loader.SetVersion(kRecordVersion);
    const std::string version = loader.GetString(CEncodingConversion::kUtf8);
    if (loader.HasFailed() || version != kVersion) {
        result.error = PageLayoutsReadError::kWrongVersion;
        return result;
    }
    uint8_t nCount = 0;
    loader.GetNumber(nCount);
    if (loader.HasFailed()) {
        result.error = PageLayoutsReadError::kTooShort;
        return result;
    }
    if (size_t{nCount} * kMinRecordSize > loader.GetLength() - loader.GetPosition()) {
        result.error = PageLayoutsReadError::kRecordsPastEnd;
        return result;
    }
    for (int i = 0; i < nCount; ++i) {
        CPageInfo info;
        info.Load(loader, false);
        // The loader stops at the end of the bytes: a record cut there fails the stream.
        if (loader.HasFailed()) {
            result.layouts.clear();
            result.error = PageLayoutsReadError::kRecordsPastEnd;
            return result;
        }
        result.layouts.push_back(std::move(info));
    }
    return result;
}

void WritePageLayouts(CZAZSaver& saver, const std::list<CPageInfo>& layouts)
{
    const size_t nCount = std::min(layouts.size(), kMaxPageLayouts);
    saver.AddString(std::string(kVersion), CEncodingConversion::kUtf8);
    saver.AddNumber(static_cast<uint8_t>(nCount));
    size_t nWritten = 0;
    for (const CPageInfo& info : layouts) {
        if (nWritten++ == nCount)
            break;
        info.Save(saver, false);
    }
}

} // namespace vq
