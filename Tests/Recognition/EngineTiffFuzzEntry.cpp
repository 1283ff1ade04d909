/*
 * Runs the given bytes through the TIFF reader twice over an in-memory file. The first pass goes
 * page by page: each page whose size is in bounds is decoded into a raw buffer, then into an image
 * whose size and channel count must match the description. The second pass opens the same bytes
 * through a symbolic link, so that the image loader sees a .tif name. Both the path and the link
 * lead to the memory file's descriptor, so that object has to outlive both passes.
 */
#include "Recognition/EngineTiffFuzzEntry.h"

#include "Recognition/Image.h"
#include "Recognition/TiffRW.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace vq::test {

namespace {

// The largest raw page the entry reads: far beyond its inputs, small beside a fuzzer's memory.
constexpr size_t kMaxRawBytes = size_t{64} << 20;

// Owns the descriptor; path() leads to the bytes only inside this process and while the object
// lives.
class MemoryFile
{
public:
    MemoryFile(const uint8_t* pData, size_t nSize) : m_fd(::memfd_create("engine-tiff", 0))
    {
        if (m_fd < 0)
            return;
        size_t written = 0;
        while (written < nSize) {
            const ssize_t n = ::write(m_fd, pData + written, nSize - written);
            // Leaves written short of nSize, so m_ok stays false. An empty input never enters the
            // loop and counts as ok.
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        m_ok = written == nSize;
    }
    ~MemoryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool ok() const { return m_ok; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
    bool m_ok = false;
};

// A folder of this process for the .tif name, removed at exit.
const std::string& LinkFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/vq-engine-tiff-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        std::string result = made ? made : "";
        return result;
    }();
    static const bool cleaned = [] {
        // Registered after the string is built, so at exit it runs before the string is destroyed.
        // rmdir removes only an empty folder, which is why each link is unlinked after its use.
        std::atexit([] { ::rmdir(LinkFolder().c_str()); });
        return true;
    }();
    (void)cleaned;
    return folder;
}

// Size of a decoded page without row padding: a mono row of 10 pixels takes (10 + 7) / 8 = 2
// bytes. The caller must rule out negative sides first, as they would turn into huge values in the
// cast.
size_t RawBytes(const kestrin::TiffRW::Info& info)
{
    const size_t width = static_cast<size_t>(info.width);
    size_t row = 0;
    switch (info.format) {
    case kestrin::TiffRW::Mono_MinIsWhite:
    case kestrin::TiffRW::Mono_MinIsBlack:
        row = (width + 7) / 8;
        break;
    case kestrin::TiffRW::Grayscale:
    case kestrin::TiffRW::Grayscale_MinIsWhite:
        row = width;
        break;
    case kestrin::TiffRW::Rgb24:
        row = 3 * width;
        break;
    case kestrin::TiffRW::Argb32:
        row = 4 * width;
        break;
    }
    return row * static_cast<size_t>(info.height);
}

} // namespace

bool FuzzEngineTiff(const uint8_t* pData, size_t nSize)
{
    const MemoryFile file(pData, nSize);
    if (!file.ok())
        return true;
    const std::string path = file.path();
    bool sound = true;
    {
        const kestrin::TiffRW reader(path.c_str(), kestrin::TiffRW::Read);
        const int pages = reader.GetNImages();
        // A count of -1 is within bounds too; it just skips the loop below.
        if (pages < -1 || pages > kestrin::TiffRW::kMaxPages)
            return false;
        for (int page = 0; page < pages; ++page) {
            kestrin::TiffRW::Info info;
            if (!reader.GetImageInfo(page, info))
                continue;
            if (info.width >= 0 && info.height >= 0 && info.width <= kestrin::TiffRW::kMaxSide
                && info.height <= kestrin::TiffRW::kMaxSide) {
                const size_t bytes = RawBytes(info);
                if (bytes <= kMaxRawBytes) {
                    // The spare byte gives the reader a real address even for a page of 0 bytes.
                    std::vector<unsigned char> buffer(bytes + 1);
                    reader.ReadImage(page, buffer.data());
                    // Three bytes a pixel can be 24 times the raw size of a mono page, so the
                    // image needs its own bound.
                    if (static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 3 <= kMaxRawBytes) {
                        const std::shared_ptr<kestrin::Image> image = reader.ReadImage(page);
                        // A missing image is no failure. One channel is expected exactly when the
                        // page is Grayscale.
                        if (image
                            && (image->getWidth() != info.width || image->getHeight() != info.height
                                || (info.format == kestrin::TiffRW::Grayscale) != (image->getSpectrum() == 1)))
                            sound = false;
                    }
                }
            }
        }
    }
    const std::string& folder = LinkFolder();
    if (!folder.empty()) {
        const std::string link = folder + "/page.tif";
        ::unlink(link.c_str());
        if (::symlink(path.c_str(), link.c_str()) == 0) {
            try {
                const kestrin::Image image(link.c_str());
                (void)image.isNull();
            } catch (const std::exception&) {
                // The image library's loader reports a damaged file by its exception.
            }
            ::unlink(link.c_str());
        }
    }
    return sound;
}

} // namespace vq::test
