#include "ImageEditor/Scanning/ScannerDeviceManagerPimplSane.h"

#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/Scanning/QImageToImg.h"
#include "ImageEditor/Scanning/ScanningLogging.h"
#include "Mac/MacMFC/FileTools.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QString>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vq {

namespace {

constexpr int kReadBufferSize = 32 * 1024;
// A hand scanner reads to its end, which a broken back end might never reach.
constexpr qsizetype kMaxFrameBytes = CScannerDeviceManagerPimplSane::ImageData::kMaxFrameBytes;
// After a cancel, the back end is read until it says so, but not for ever.
constexpr std::chrono::seconds kCancelDrainLimit{10};
// How long the last read of a frame waits for the back end's own reader threads to leave.
constexpr std::chrono::milliseconds kReaderExitLimit{2000};
// How long a scan process that has said all it has may take to close the device.
constexpr std::chrono::milliseconds kScanProcessEndLimit{2000};
// How long a cancelled or failed scan's process may take to cancel and drain the device. A
// back end thread cancelled inside the allocator never ends, and the back end's cancel waits
// for it for ever; the user's cancel must not.
constexpr std::chrono::milliseconds kStoppedScanEndLimit{3000};
// How often a scan waiting on its process asks whether the user cancelled.
constexpr int kCancelPollMs = 50;
// The scan runs under this thread name, which the threads it starts inherit; it tells the back
// end's readers from every other thread of the process.
constexpr char kScanThreadName[] = "vq-scan";

// Back ends read the device on threads of their own and, once the last byte is taken, cancel
// them asynchronously whatever they are doing (SANE's test back end does so in the read that
// reports the end, in its cancel and at the end of each pass). A thread cancelled inside the C
// library's loader takes the loader's locks with it, and the next thread the process starts,
// or the back end's unloading, waits for ever. So the back end reads pages only in a process of
// its own, forked for the scan: it sends the frames back over a socket and ends, and whatever
// its threads leave behind goes with it. The scan process calls nothing of Qt's and logs
// nothing: another thread of the program may have held their locks when it was forked.
namespace scanprocess {

// One message of the scan process: a header, then its bytes.
struct Header
{
    uint32_t nKind = 0;
    uint32_t nLength = 0;
};

enum Kind : uint32_t
{
    kFrame = 1,      // FrameInfo: a frame starts
    kData = 2,       // the frame's next bytes
    kFrameEnd = 3,   // the back end reported the frame's end
    kFailed = 4,     // int32 SANE status: the scan failed
    kCancelled = 5,  // the scan was cancelled and the device drained
    kDone = 6,       // the last frame was read
    kReadersLate = 7 // int32: reader threads still running after their frame's last byte
};

struct FrameInfo
{
    int32_t nFormat = 0;
    int32_t nDepth = 0;
    int32_t nPixelsPerLine = 0;
    int32_t nBytesPerLine = 0;
    int32_t nLines = 0;
    int32_t bLastFrame = 0;
};

// Writes all of it; false when the other side is gone.
bool SendAll(int nFd, const void* pData, size_t nSize)
{
    const auto* pBytes = static_cast<const char*>(pData);
    while (nSize > 0) {
        const ssize_t nSent = send(nFd, pBytes, nSize, MSG_NOSIGNAL);
        if (nSent < 0 && errno == EINTR)
            continue;
        if (nSent <= 0)
            return false;
        pBytes += nSent;
        nSize -= static_cast<size_t>(nSent);
    }
    return true;
}

bool Send(int nFd, Kind kind, const void* pData = nullptr, uint32_t nLength = 0)
{
    const Header header{kind, nLength};
    return SendAll(nFd, &header, sizeof header) && (nLength == 0 || SendAll(nFd, pData, nLength));
}

bool SendStatus(int nFd, Kind kind, int32_t nValue)
{
    return Send(nFd, kind, &nValue, sizeof nValue);
}

// The threads of this process that the scan started, by the name they inherited; read with
// the system's calls alone.
int CountReaderThreads()
{
    const pid_t nSelf = gettid();
    int nCount = 0;
    DIR* pDir = opendir("/proc/self/task");
    if (pDir == nullptr)
        return 0;
    while (const dirent* pEntry = readdir(pDir)) {
        char* pEnd = nullptr;
        const long nId = std::strtol(pEntry->d_name, &pEnd, 10);
        if (pEnd == pEntry->d_name || *pEnd != '\0' || nId == nSelf)
            continue;
        char szPath[64];
        std::snprintf(szPath, sizeof szPath, "/proc/self/task/%ld/comm", nId);
        const int nFd = open(szPath, O_RDONLY | O_CLOEXEC);
        if (nFd < 0)
            continue;
        char szName[32] = {};
        const ssize_t nRead = read(nFd, szName, sizeof szName - 1);
        close(nFd);
        if (nRead > 0 && szName[nRead - 1] == '\n')
            szName[nRead - 1] = '\0';
        if (std::strcmp(szName, kScanThreadName) == 0)
            ++nCount;
    }
    closedir(pDir);
    return nCount;
}

// Gives the back end's readers time to end on their own once a frame's data is all read,
// before the read that lets the back end cancel them: a clean end keeps the scan process able
// to start the next frame's reader. Tells the scan how many were left when the time ran out.
void WaitForReadersToEnd(int nFd)
{
    const auto deadline = std::chrono::steady_clock::now() + kReaderExitLimit;
    for (;;) {
        const int nLeft = CountReaderThreads();
        if (nLeft == 0)
            return;
        if (std::chrono::steady_clock::now() >= deadline) {
            SendStatus(nFd, kReadersLate, nLeft);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A cancelled back end goes on answering until it reports the cancel; it is read until then,
// within a bound, so that the device is left quiet.
void CancelAndDrain(SANE_Handle hDevice)
{
    sane_cancel(hDevice);
    const auto deadline = std::chrono::steady_clock::now() + kCancelDrainLimit;
    SANE_Byte buffer[kReadBufferSize];
    while (std::chrono::steady_clock::now() < deadline) {
        SANE_Int nLength = 0;
        if (sane_read(hDevice, buffer, kReadBufferSize, &nLength) != SANE_STATUS_GOOD)
            break;
    }
}

// True when the scan asked for a cancel or went away.
bool CancelAsked(int nFd, int nTimeoutMs, int nDeviceFd, bool& bDeviceReady)
{
    pollfd descriptors[2] = {{nFd, POLLIN, 0}, {nDeviceFd, POLLIN, 0}};
    const nfds_t nCount = nDeviceFd >= 0 ? 2 : 1;
    int nReady = 0;
    do
        nReady = poll(descriptors, nCount, nTimeoutMs);
    while (nReady < 0 && errno == EINTR);
    bDeviceReady = nCount == 2 && (descriptors[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    return nReady > 0 && descriptors[0].revents != 0;
}

// What the scan says to its process: start, or cancel.
constexpr char kStartWord = 's';
constexpr char kCancelWord = 'c';

// The scan process: reads every frame of the page from the opened device and sends it, then
// closes the scan and ends. Never returns.
[[noreturn]] void Run(SANE_Handle hDevice, int nFd)
{
    // Should the program end first, the scan process ends with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    pthread_setname_np(pthread_self(), kScanThreadName);
    // A process made ahead of its scan waits for the word to start.
    char cWord = 0;
    ssize_t nWord = 0;
    do
        nWord = recv(nFd, &cWord, 1, 0);
    while (nWord < 0 && errno == EINTR);
    if (nWord != 1 || cWord != kStartWord)
        _exit(0);
    auto stop = [&](Kind kind, int32_t nStatus, bool bDrain) {
        if (kind == kFailed)
            SendStatus(nFd, kFailed, nStatus);
        if (bDrain)
            CancelAndDrain(hDevice);
        else
            sane_cancel(hDevice);
        if (kind == kCancelled)
            Send(nFd, kCancelled);
        _exit(0);
    };

    SANE_Byte buffer[kReadBufferSize];
    for (;;) {
        SANE_Status status = sane_start(hDevice);
        if (status != SANE_STATUS_GOOD)
            stop(kFailed, status, false);
        SANE_Parameters parameters{};
        status = sane_get_parameters(hDevice, &parameters);
        if (status != SANE_STATUS_GOOD)
            stop(kFailed, status, false);
        const FrameInfo info{static_cast<int32_t>(parameters.format),
                             parameters.depth,
                             parameters.pixels_per_line,
                             parameters.bytes_per_line,
                             parameters.lines,
                             parameters.last_frame != SANE_FALSE};
        if (!Send(nFd, kFrame, &info, sizeof info))
            stop(kCancelled, 0, true);

        SANE_Int nDeviceFd = -1;
        const bool bSelectable = sane_get_select_fd(hDevice, &nDeviceFd) == SANE_STATUS_GOOD && nDeviceFd >= 0;
        const int64_t nFrameBytes =
            parameters.lines > 0 ? static_cast<int64_t>(parameters.lines) * parameters.bytes_per_line : 0;
        int64_t nRead = 0;
        bool bReadersAwaited = false;
        for (;;) {
            if (!bReadersAwaited && nFrameBytes > 0 && nRead >= nFrameBytes) {
                WaitForReadersToEnd(nFd);
                bReadersAwaited = true;
            }
            // With a descriptor the back end is waited on together with the scan's cancel;
            // without one its read blocks, and a cancel is seen when it returns.
            bool bDeviceReady = false;
            if (CancelAsked(nFd, bSelectable ? -1 : 0, bSelectable ? nDeviceFd : -1, bDeviceReady))
                stop(kCancelled, 0, true);
            if (bSelectable && !bDeviceReady)
                continue;
            SANE_Int nLength = 0;
            status = sane_read(hDevice, buffer, kReadBufferSize, &nLength);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD)
                stop(kFailed, status, true);
            if (nLength > 0) {
                if (!Send(nFd, kData, buffer, static_cast<uint32_t>(nLength)))
                    stop(kCancelled, 0, true);
                nRead += nLength;
            }
        }
        if (!Send(nFd, kFrameEnd))
            stop(kCancelled, 0, true);
        if (info.bLastFrame)
            break;
    }
    Send(nFd, kDone);
    sane_cancel(hDevice);
    _exit(0);
}

} // namespace scanprocess
} // namespace

// The scan process as the scan sees it: made over one end of a socket pair, told to start,
// asked to cancel, and always waited for (within bounds, then killed) when it goes.
class CScannerDeviceManagerPimplSane::CScanProcess
{
public:
    CScanProcess() = default;
    CScanProcess(const CScanProcess&) = delete;
    CScanProcess& operator=(const CScanProcess&) = delete;
    ~CScanProcess() { End(kStoppedScanEndLimit); }

    bool Start(SANE_Handle hDevice)
    {
        int fds[2] = {-1, -1};
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            return false;
        const pid_t nPid = fork();
        if (nPid < 0) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        if (nPid == 0) {
            close(fds[0]);
            scanprocess::Run(hDevice, fds[1]);
        }
        close(fds[1]);
        m_hDevice = hDevice;
        m_nPid = nPid;
        m_nFd = fds[0];
        return true;
    }

    int Fd() const { return m_nFd; }
    SANE_Handle Device() const { return m_hDevice; }

    bool StartScan() { return m_nFd >= 0 && send(m_nFd, &scanprocess::kStartWord, 1, MSG_NOSIGNAL) == 1; }

    void AskToCancel()
    {
        if (m_nFd >= 0 && !m_bCancelAsked)
            m_bCancelAsked = send(m_nFd, &scanprocess::kCancelWord, 1, MSG_NOSIGNAL) == 1;
    }

    // Waits up to the limit for the process to end, then kills it.
    void End(std::chrono::milliseconds limit)
    {
        if (m_nPid > 0) {
            AskToCancel();
            const auto deadline = std::chrono::steady_clock::now() + limit;
            bool bEnded = false;
            while (!bEnded) {
                int nStatus = 0;
                const pid_t nWaited = waitpid(m_nPid, &nStatus, WNOHANG);
                bEnded = nWaited == m_nPid || (nWaited < 0 && errno != EINTR);
                if (!bEnded && std::chrono::steady_clock::now() >= deadline) {
                    kill(m_nPid, SIGKILL);
                    while (waitpid(m_nPid, &nStatus, 0) < 0 && errno == EINTR) {
                    }
                    bEnded = true;
                } else if (!bEnded) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            m_nPid = -1;
        }
        if (m_nFd >= 0)
            close(m_nFd);
        m_nFd = -1;
    }

private:
    SANE_Handle m_hDevice = nullptr;
    pid_t m_nPid = -1;
    int m_nFd = -1;
    bool m_bCancelAsked = false;
};

namespace {

std::atomic<int64_t> g_stallLimitMs{CScannerDeviceManagerPimplSane::kDefaultStallLimit.count()};

// SANE is one library state for the process, so parts that overlap (Create makes the new one
// before the old one goes) share one sane_init and the last one ends it.
std::mutex g_saneMutex;
int g_nSaneUsers = 0;

bool StartSane()
{
    std::lock_guard lock(g_saneMutex);
    if (g_nSaneUsers == 0) {
        SANE_Int nVersion = 0;
        const SANE_Status status = sane_init(&nVersion, nullptr);
        if (status != SANE_STATUS_GOOD) {
            qCWarning(lcScanning) << "SANE did not start:" << sane_strstatus(status);
            return false;
        }
    }
    ++g_nSaneUsers;
    return true;
}

void StopSane()
{
    std::lock_guard lock(g_saneMutex);
    if (--g_nSaneUsers == 0)
        sane_exit();
}

SANE_Handle Handle(void* hDevice)
{
    return static_cast<SANE_Handle>(hDevice);
}

QString Translate(const char* pszText)
{
    return QCoreApplication::translate("vq::CScannerSignals", pszText);
}

// One device option found by its name.
struct Option
{
    SANE_Int nIndex = -1;
    const SANE_Option_Descriptor* pDescriptor = nullptr;
};

Option FindOption(SANE_Handle hDevice, const char* pszName)
{
    SANE_Int nCount = 0;
    if (sane_control_option(hDevice, 0, SANE_ACTION_GET_VALUE, &nCount, nullptr) != SANE_STATUS_GOOD)
        return {};
    for (SANE_Int i = 1; i < nCount; ++i) {
        const SANE_Option_Descriptor* pDescriptor = sane_get_option_descriptor(hDevice, i);
        if (pDescriptor != nullptr && pDescriptor->name != nullptr && std::strcmp(pDescriptor->name, pszName) == 0
            && SANE_OPTION_IS_ACTIVE(pDescriptor->cap) && SANE_OPTION_IS_SETTABLE(pDescriptor->cap))
            return {i, pDescriptor};
    }
    return {};
}

double FromWord(const SANE_Option_Descriptor& descriptor, SANE_Word word)
{
    return descriptor.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

SANE_Word ToWord(const SANE_Option_Descriptor& descriptor, double dValue)
{
    return descriptor.type == SANE_TYPE_FIXED ? SANE_FIX(dValue) : static_cast<SANE_Word>(std::lround(dValue));
}

bool SetNumber(SANE_Handle hDevice, const char* pszName, double dValue)
{
    const Option option = FindOption(hDevice, pszName);
    if (option.pDescriptor == nullptr
        || (option.pDescriptor->type != SANE_TYPE_INT && option.pDescriptor->type != SANE_TYPE_FIXED))
        return false;
    SANE_Word word = ToWord(*option.pDescriptor, dValue);
    const SANE_Status status = sane_control_option(hDevice, option.nIndex, SANE_ACTION_SET_VALUE, &word, nullptr);
    if (status != SANE_STATUS_GOOD)
        qCWarning(lcScanning) << "Option" << pszName << "refused" << dValue << ":" << sane_strstatus(status);
    return status == SANE_STATUS_GOOD;
}

bool SetString(SANE_Handle hDevice, const char* pszName, const char* pszValue)
{
    const Option option = FindOption(hDevice, pszName);
    if (option.pDescriptor == nullptr || option.pDescriptor->type != SANE_TYPE_STRING)
        return false;
    QByteArray value(pszValue);
    value.resize(std::max<qsizetype>(option.pDescriptor->size, value.size() + 1));
    const SANE_Status status =
        sane_control_option(hDevice, option.nIndex, SANE_ACTION_SET_VALUE, value.data(), nullptr);
    return status == SANE_STATUS_GOOD;
}

bool OffersString(SANE_Handle hDevice, const char* pszName, const char* pszValue)
{
    const Option option = FindOption(hDevice, pszName);
    if (option.pDescriptor == nullptr || option.pDescriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return false;
    for (const SANE_String_Const* pItem = option.pDescriptor->constraint.string_list; *pItem != nullptr; ++pItem)
        if (std::strcmp(*pItem, pszValue) == 0)
            return true;
    return false;
}

// The option's range, when it has one.
std::optional<std::pair<double, double>> RangeOf(const SANE_Option_Descriptor& descriptor)
{
    if (descriptor.constraint_type != SANE_CONSTRAINT_RANGE)
        return std::nullopt;
    return std::make_pair(FromWord(descriptor, descriptor.constraint.range->min),
                          FromWord(descriptor, descriptor.constraint.range->max));
}

// The resolution the device offers nearest to the requested one.
double ChooseResolution(const SANE_Option_Descriptor& descriptor, double dRequested)
{
    double dBelow = 0;
    double dAbove = 0;
    bool bBelow = false;
    bool bAbove = false;
    auto consider = [&](double dValue) {
        if (dValue <= dRequested && (!bBelow || dValue > dBelow)) {
            dBelow = dValue;
            bBelow = true;
        }
        if (dValue >= dRequested && (!bAbove || dValue < dAbove)) {
            dAbove = dValue;
            bAbove = true;
        }
    };
    if (descriptor.constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* pList = descriptor.constraint.word_list;
        for (SANE_Word i = 1; i <= pList[0]; ++i)
            consider(FromWord(descriptor, pList[i]));
    } else if (descriptor.constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range& range = *descriptor.constraint.range;
        const double dMin = FromWord(descriptor, range.min);
        const double dMax = FromWord(descriptor, range.max);
        const double dQuant = FromWord(descriptor, range.quant);
        if (dQuant <= 0) {
            consider(std::clamp(dRequested, dMin, dMax));
        } else {
            const double dSteps = std::floor((std::clamp(dRequested, dMin, dMax) - dMin) / dQuant);
            const double dLow = dMin + dSteps * dQuant;
            consider(dLow);
            if (dLow + dQuant <= dMax)
                consider(dLow + dQuant);
        }
    } else {
        return dRequested;
    }
    return CScannerDeviceManagerPimplSane::NearestResolution(dRequested, dBelow, bBelow, dAbove, bAbove);
}

double UnitToMillimetres(int32_t nUnit, double dValue, double dResolution)
{
    switch (nUnit) {
    case CScannerDeviceCapabilities::kInches:
        return dValue * 25.4;
    case CScannerDeviceCapabilities::kCentimetres:
        return dValue * 10.0;
    case CScannerDeviceCapabilities::kPicas:
        return dValue * 25.4 / 6.0;
    case CScannerDeviceCapabilities::kPoints:
        return dValue * 25.4 / 72.0;
    case CScannerDeviceCapabilities::kTwips:
        return dValue * 25.4 / 1440.0;
    case CScannerDeviceCapabilities::kPixels:
        return dResolution > 0 ? dValue * 25.4 / dResolution : 0.0;
    default:
        return dValue;
    }
}

void SetEdge(SANE_Handle hDevice, const char* pszName, double dMillimetres, double dResolution)
{
    const Option option = FindOption(hDevice, pszName);
    if (option.pDescriptor == nullptr)
        return;
    double dValue = dMillimetres;
    if (option.pDescriptor->unit == SANE_UNIT_PIXEL)
        dValue = dMillimetres / 25.4 * dResolution;
    if (const auto range = RangeOf(*option.pDescriptor))
        dValue = std::clamp(dValue, range->first, range->second);
    SetNumber(hDevice, pszName, dValue);
}

int32_t PaddedRow(int32_t nBits)
{
    return (nBits + 31) / 32 * 4;
}

// The sample of a pixel's channel as 8 bits: the high byte of a 16-bit sample.
uint8_t Sample8(const uint8_t* pLine, int nIndex, int nDepth)
{
    if (nDepth == 16) {
        uint16_t nSample = 0;
        std::memcpy(&nSample, pLine + nIndex * 2, sizeof nSample);
        return static_cast<uint8_t>(nSample >> 8);
    }
    return pLine[nIndex];
}

} // namespace

QImage CScannerDeviceManagerPimplSane::ImageData::CreateImage() const
{
    if (m_url.isValid()) {
        QImage image;
        if (m_url.isLocalFile())
            image.load(m_url.toLocalFile());
        return image;
    }
    if (m_width <= 0 || m_height <= 0 || m_bytesPerRow <= 0
        || m_data.size() < static_cast<qsizetype>(m_height) * m_bytesPerRow)
        return QImage();
    QImage::Format format = QImage::Format_Grayscale8;
    if (m_pixelDataType == kMono)
        format = QImage::Format_Mono;
    else if (m_pixelDataType == kRgb32)
        format = QImage::Format_RGB32;
    return QImage(reinterpret_cast<const uchar*>(m_data.constData()), m_width, m_height, m_bytesPerRow, format);
}

bool CScannerDeviceManagerPimplSane::ImageData::AddFrame(const Frame& frame, const QByteArray& raw, CString& error)
{
    const bool bColour = frame.format != Frame::kGray;
    const int nDepth = frame.depth;
    const bool bSupported = bColour ? (nDepth == 8 || nDepth == 16) : (nDepth == 1 || nDepth == 8 || nDepth == 16);
    const int nChannels = frame.format == Frame::kRgb ? 3 : 1;
    const int nWidth = frame.pixelsPerLine;
    // A line must hold its pixels, or the conversion would read past it.
    const int64_t nLineBytes = (int64_t{nWidth} * nDepth * nChannels + 7) / 8;
    if (!bSupported || nWidth <= 0 || frame.bytesPerLine < nLineBytes || int64_t{nWidth} * 32 > kMaxImgBitmapSize
        || raw.size() > kMaxFrameBytes) {
        error = CString(sane_strstatus(SANE_STATUS_UNSUPPORTED));
        return false;
    }
    const int nLines = static_cast<int>(raw.size() / frame.bytesPerLine);
    const int32_t nBytesPerRow = PaddedRow(bColour ? nWidth * 32 : nWidth * (nDepth == 1 ? 1 : 8));
    if (int64_t{nBytesPerRow} * nLines > kMaxImgBitmapSize) {
        error = CString(Translate("The scanned page is too large"));
        return false;
    }
    const int32_t nType = bColour ? kRgb32 : (nDepth == 1 ? kMono : kGrey);
    if (m_data.isEmpty()) {
        m_width = nWidth;
        m_height = nLines;
        m_pixelDataType = nType;
        m_bytesPerRow = nBytesPerRow;
        m_data = QByteArray(static_cast<qsizetype>(nBytesPerRow) * nLines, '\0');
    } else if (nWidth != m_width || nType != m_pixelDataType) {
        error = CString(sane_strstatus(SANE_STATUS_INVAL));
        return false;
    }

    const int nRows = std::min(nLines, m_height);
    const auto* pRaw = reinterpret_cast<const uint8_t*>(raw.constData());
    auto* pRows = reinterpret_cast<uint8_t*>(m_data.data());
    for (int row = 0; row < nRows; ++row) {
        const uint8_t* pLine = pRaw + static_cast<ptrdiff_t>(row) * frame.bytesPerLine;
        uint8_t* pRow = pRows + static_cast<ptrdiff_t>(row) * m_bytesPerRow;
        if (nDepth == 1) {
            std::memcpy(pRow, pLine, static_cast<size_t>((nWidth + 7) / 8));
        } else if (!bColour) {
            for (int x = 0; x < nWidth; ++x)
                pRow[x] = Sample8(pLine, x, nDepth);
        } else {
            // RGB32 rows hold blue, green, red and an opaque fourth byte.
            for (int x = 0; x < nWidth; ++x) {
                uint8_t* pPixel = pRow + x * 4;
                pPixel[3] = 0xFF;
                if (frame.format == Frame::kRgb) {
                    pPixel[2] = Sample8(pLine, x * 3, nDepth);
                    pPixel[1] = Sample8(pLine, x * 3 + 1, nDepth);
                    pPixel[0] = Sample8(pLine, x * 3 + 2, nDepth);
                } else {
                    const int nChannel = frame.format == Frame::kRed ? 2 : frame.format == Frame::kGreen ? 1 : 0;
                    pPixel[nChannel] = Sample8(pLine, x, nDepth);
                }
            }
        }
    }
    return true;
}

CScannerDeviceManagerPimplSane::CScannerDeviceManagerPimplSane() : m_bSaneStarted(StartSane()) {}

CScannerDeviceManagerPimplSane::~CScannerDeviceManagerPimplSane()
{
    CloseHandle();
    if (m_bSaneStarted)
        StopSane();
}

void CScannerDeviceManagerPimplSane::SetStallLimit(std::chrono::milliseconds limit)
{
    g_stallLimitMs.store(limit.count());
}

std::chrono::milliseconds CScannerDeviceManagerPimplSane::GetStallLimit()
{
    return std::chrono::milliseconds(g_stallLimitMs.load());
}

double CScannerDeviceManagerPimplSane::NearestResolution(double dRequested, double dBelow, bool bHasBelow,
                                                         double dAbove, bool bHasAbove)
{
    if (!bHasBelow && !bHasAbove)
        return dRequested;
    if (!bHasBelow)
        return dAbove;
    if (!bHasAbove)
        return dBelow;
    return dRequested - dBelow < dAbove - dRequested ? dBelow : dAbove;
}

CString CScannerDeviceManagerPimplSane::ScanFolderPath()
{
    return GetDefaultUserDir(kScanFolder);
}

void CScannerDeviceManagerPimplSane::PrepareTmpDir()
{
    const QString path = ScanFolderPath();
    QDir folder(path);
    if (folder.exists() && !folder.removeRecursively())
        qCWarning(lcScanning) << "The scan folder could not be emptied:" << path;
    if (!QDir().mkpath(path))
        qCWarning(lcScanning) << "The scan folder could not be made:" << path;
}

void CScannerDeviceManagerPimplSane::Status(const char* pszText, const CString& detail)
{
    emit m_signals.status(CString(Translate(pszText)) + detail);
}

void CScannerDeviceManagerPimplSane::PostStatus(const char* pszText, const CString& detail)
{
    QMetaObject::invokeMethod(
        &m_signals, [this, pszText, detail] { Status(pszText, detail); }, Qt::QueuedConnection);
}

std::vector<CScannerDeviceProperties> CScannerDeviceManagerPimplSane::GetDevices()
{
    std::vector<CScannerDeviceProperties> devices;
    if (!m_bSaneStarted)
        return devices;
    const SANE_Device** ppList = nullptr;
    const SANE_Status status = sane_get_devices(&ppList, SANE_FALSE);
    if (status != SANE_STATUS_GOOD || ppList == nullptr) {
        qCWarning(lcScanning) << "The scanners could not be listed:" << sane_strstatus(status);
        return devices;
    }
    for (; *ppList != nullptr; ++ppList) {
        const SANE_Device& device = **ppList;
        CScannerDeviceProperties properties;
        properties.m_id = CString(device.name);
        properties.m_name = CString(QString::fromUtf8(device.vendor) + ' ' + QString::fromUtf8(device.model));
        properties.m_location = CString(device.type);
        devices.push_back(properties);
    }
    return devices;
}

bool CScannerDeviceManagerPimplSane::SelectDevice(const CString& id)
{
    emit m_signals.unready();
    if (!m_strDevice.IsEmpty() && m_strDevice == id) {
        if (m_hDevice != nullptr) {
            emit m_signals.ready();
            return true;
        }
    } else {
        CloseSelectedDevice();
        bool bFound = false;
        for (const CScannerDeviceProperties& device : GetDevices())
            bFound = bFound || device.m_id == id;
        if (!bFound) {
            Status("Device not found");
            return false;
        }
        m_strDevice = id;
    }

    emit m_signals.deviceRequested(CScannerSignals::OpenSession);
    Status("Openning session. Waiting for device answer.");
    SANE_Handle hDevice = nullptr;
    const SANE_Status status = sane_open(static_cast<const char*>(id), &hDevice);
    m_hDevice = status == SANE_STATUS_GOOD ? hDevice : nullptr;
    // SANE answers at once; the answer reaches listeners after SelectDevice returns, as a
    // device's answer would.
    const uint64_t nSelection = ++m_nSelection;
    const CString error(sane_strstatus(status));
    const bool bOpened = status == SANE_STATUS_GOOD;
    QMetaObject::invokeMethod(
        &m_signals,
        [this, nSelection, bOpened, error] {
            if (nSelection != m_nSelection)
                return;
            emit m_signals.deviceAnswered(CScannerSignals::OpenSession);
            if (!bOpened) {
                qCCritical(lcScanning) << "Session was not opened:" << static_cast<const char*>(m_strDevice)
                                       << static_cast<const char*>(error);
                Status("Session was not opened. Error: ", error);
                return;
            }
            Status("Session was opened");
            qCInfo(lcScanning).noquote() << "Device is ready:" << static_cast<const char*>(m_strDevice);
            Status("Device is ready");
            m_transferReady = true;
            emit m_signals.ready();
        },
        Qt::QueuedConnection);
    return true;
}

void CScannerDeviceManagerPimplSane::CloseHandle()
{
    m_pPreparedScan.reset();
    if (m_hDevice != nullptr)
        sane_close(Handle(m_hDevice));
    m_hDevice = nullptr;
}

void CScannerDeviceManagerPimplSane::CloseSelectedDevice()
{
    if (m_strDevice.IsEmpty())
        return;
    const bool bWasOpen = m_hDevice != nullptr;
    CloseHandle();
    m_strDevice = CString();
    m_transferReady = false;
    ++m_nSelection;
    if (bWasOpen) {
        QMetaObject::invokeMethod(
            &m_signals,
            [this] {
                emit m_signals.deviceAnswered(CScannerSignals::CloseSession);
                Status("Session was closed");
            },
            Qt::QueuedConnection);
    }
}

void CScannerDeviceManagerPimplSane::InitMultithread()
{
    // The scan's process is forked here, on the interface thread, before the scan's worker
    // starts: a fork copies no thread but the caller, and whatever the others held (an
    // allocator's lock, say) stays held in the copy for ever. Here the interface thread is in
    // no such call.
    m_pPreparedScan.reset();
    if (m_hDevice == nullptr)
        return;
    auto pProcess = std::make_unique<CScanProcess>();
    if (pProcess->Start(Handle(m_hDevice)))
        m_pPreparedScan = std::move(pProcess);
}

CString CScannerDeviceManagerPimplSane::GetSelectedDevice()
{
    return m_strDevice;
}

bool CScannerDeviceManagerPimplSane::IsAvailable() const
{
    return m_bSaneStarted;
}

bool CScannerDeviceManagerPimplSane::IsTransferReady() const
{
    return m_transferReady;
}

bool CScannerDeviceManagerPimplSane::IsDeviceSelected() const
{
    return !m_strDevice.IsEmpty() && m_hDevice != nullptr;
}

bool CScannerDeviceManagerPimplSane::WasTransferCancelled() const
{
    return m_cancelled.load();
}

void CScannerDeviceManagerPimplSane::ApplyCapabilities(const CScannerDeviceCapabilities& capabilities)
{
    // A process made before holds the settings of then.
    m_pPreparedScan.reset();
    if (m_hDevice == nullptr)
        return;
    SANE_Handle hDevice = Handle(m_hDevice);
    switch (capabilities.m_pixelDataType) {
    case CScannerDeviceCapabilities::kBlackAndWhite:
        if (OffersString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_LINEART)) {
            SetString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_LINEART);
        } else {
            SetString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_GRAY);
            SetNumber(hDevice, SANE_NAME_BIT_DEPTH, 1);
        }
        break;
    case CScannerDeviceCapabilities::kGrey:
        SetString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_GRAY);
        break;
    case CScannerDeviceCapabilities::kRgb:
        SetString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_COLOR);
        break;
    default:
        break;
    }
    if (capabilities.m_bitDepth > 0 && capabilities.m_pixelDataType != CScannerDeviceCapabilities::kBlackAndWhite)
        SetNumber(hDevice, SANE_NAME_BIT_DEPTH, capabilities.m_bitDepth);

    const double dRequested = std::trunc(static_cast<double>(capabilities.m_resolution));
    const Option resolution = FindOption(hDevice, SANE_NAME_SCAN_RESOLUTION);
    if (resolution.pDescriptor != nullptr) {
        const double dChosen = ChooseResolution(*resolution.pDescriptor, dRequested);
        if (SetNumber(hDevice, SANE_NAME_SCAN_RESOLUTION, dChosen))
            SetCurrentResolution(static_cast<float>(dChosen));
    }

    const Option threshold = FindOption(hDevice, SANE_NAME_THRESHOLD);
    if (threshold.pDescriptor != nullptr) {
        const double dByte = static_cast<double>(static_cast<int>(capabilities.m_threshold) & 0xFF);
        double dValue = dByte;
        if (const auto range = RangeOf(*threshold.pDescriptor))
            dValue = range->first + dByte / 255.0 * (range->second - range->first);
        SetNumber(hDevice, SANE_NAME_THRESHOLD, dValue);
    }

    const double* pArea = capabilities.m_scanArea;
    if (pArea[0] != 0 || pArea[1] != 0 || pArea[2] != 0 || pArea[3] != 0) {
        const double dResolution = GetCurrentResolution();
        const int32_t nUnit = capabilities.m_measurementUnit;
        SetEdge(hDevice, SANE_NAME_SCAN_TL_X, UnitToMillimetres(nUnit, pArea[0], dResolution), dResolution);
        SetEdge(hDevice, SANE_NAME_SCAN_TL_Y, UnitToMillimetres(nUnit, pArea[1], dResolution), dResolution);
        SetEdge(hDevice, SANE_NAME_SCAN_BR_X, UnitToMillimetres(nUnit, pArea[2], dResolution), dResolution);
        SetEdge(hDevice, SANE_NAME_SCAN_BR_Y, UnitToMillimetres(nUnit, pArea[3], dResolution), dResolution);
    }
}

IMGSTRUCT* CScannerDeviceManagerPimplSane::AcquireImage()
{
    if (m_strDevice.IsEmpty())
        return nullptr;
    m_imageData.Reset();
    m_cancelled = false;
    PrepareTmpDir();
    if (m_hDevice == nullptr) {
        PostStatus("Session is closed. Cannot perform scanning");
        return nullptr;
    }
    PostStatus("Scanning...");

    // The process made on the interface thread for this scan, or one made now.
    std::unique_ptr<CScanProcess> pProcess = std::move(m_pPreparedScan);
    if (pProcess && pProcess->Device() != Handle(m_hDevice))
        pProcess.reset();
    if (!pProcess) {
        pProcess = std::make_unique<CScanProcess>();
        if (!pProcess->Start(Handle(m_hDevice)))
            pProcess.reset();
    }
    CScanProcess* pScan = pProcess.get();
    auto fail = [this, pScan](const CString& error) -> IMGSTRUCT* {
        m_cancelled = true;
        if (pScan != nullptr)
            pScan->End(kStoppedScanEndLimit);
        qCCritical(lcScanning) << "Scanning failed:" << static_cast<const char*>(error);
        PostStatus("Scanning failed. Error: ", error);
        return nullptr;
    };
    if (pScan == nullptr || !pScan->StartScan())
        return fail(CString(sane_strstatus(SANE_STATUS_NO_MEM)));
    CScanProcess& process = *pScan;

    CString error;
    const ReadEnd end = ReadPage(process.Fd(), error);
    if (end == ReadEnd::Cancelled) {
        m_cancelled = true;
        process.End(kStoppedScanEndLimit);
        return nullptr;
    }
    if (end == ReadEnd::Failed)
        return fail(error);
    process.End(kScanProcessEndLimit);

    bool bIgnored = false;
    emit m_signals.progress(true, 100.0f, bIgnored);
    PostStatus("Scanning completed");
    QImage image = m_imageData.CreateImage();
    if (image.isNull())
        return nullptr;
    IMGSTRUCT* pImage = QImageToIMG(image);
    // Set on the record (on the image it would copy the rows it only looks at), in the
    // library's own dots per metre, so that its dpi reads back the resolution scanned.
    if (pImage != nullptr) {
        const int nDotsPerMetre = static_cast<int>(std::lround(GetCurrentResolution())) * kDotsPerMetrePerInch;
        SetXres_DPM(pImage, nDotsPerMetre);
        SetYres_DPM(pImage, nDotsPerMetre);
    }
    return pImage;
}

CScannerDeviceManagerPimplSane::ReadEnd CScannerDeviceManagerPimplSane::ReadPage(int nFd, CString& error)
{
    using namespace scanprocess;
    ImageData& data = m_imageData;
    const auto limit = GetStallLimit();
    auto lastData = std::chrono::steady_clock::now();
    QByteArray pending;
    QByteArray raw;
    ImageData::Frame frame;
    bool bInFrame = false;
    int64_t nExpected = 0;
    int64_t nReadTotal = 0;
    std::vector<char> buffer(2 * kReadBufferSize);

    // The user's cancel is asked for with each progress report.
    auto progressCancels = [&]() {
        bool bCancel = false;
        const float percent = nExpected > 0 ? static_cast<float>(std::min<int64_t>(nReadTotal, nExpected)) * 100.0f
                                                  / static_cast<float>(nExpected)
                                            : 0.0f;
        emit m_signals.progress(false, percent, bCancel);
        return bCancel;
    };
    auto failed = [&error](const CString& text) {
        error = text;
        return ReadEnd::Failed;
    };
    const CString ioError(sane_strstatus(SANE_STATUS_IO_ERROR));

    for (;;) {
        // Every whole message that has arrived.
        while (pending.size() >= static_cast<qsizetype>(sizeof(Header))) {
            Header header;
            std::memcpy(&header, pending.constData(), sizeof header);
            if (header.nLength > static_cast<uint32_t>(kReadBufferSize))
                return failed(ioError);
            const qsizetype nMessage = static_cast<qsizetype>(sizeof header + header.nLength);
            if (pending.size() < nMessage)
                break;
            const char* pPayload = pending.constData() + sizeof header;
            int32_t nValue = 0;
            if ((header.nKind == kFailed || header.nKind == kReadersLate) && header.nLength == sizeof nValue)
                std::memcpy(&nValue, pPayload, sizeof nValue);
            switch (header.nKind) {
            case kFrame: {
                FrameInfo info;
                if (header.nLength != sizeof info || bInFrame)
                    return failed(ioError);
                std::memcpy(&info, pPayload, sizeof info);
                switch (info.nFormat) {
                case SANE_FRAME_GRAY:
                    frame.format = ImageData::Frame::kGray;
                    break;
                case SANE_FRAME_RGB:
                    frame.format = ImageData::Frame::kRgb;
                    break;
                case SANE_FRAME_RED:
                    frame.format = ImageData::Frame::kRed;
                    break;
                case SANE_FRAME_GREEN:
                    frame.format = ImageData::Frame::kGreen;
                    break;
                case SANE_FRAME_BLUE:
                    frame.format = ImageData::Frame::kBlue;
                    break;
                default:
                    return failed(CString(sane_strstatus(SANE_STATUS_UNSUPPORTED)));
                }
                frame.depth = info.nDepth;
                frame.pixelsPerLine = info.nPixelsPerLine;
                frame.bytesPerLine = info.nBytesPerLine;
                const int nFrames = frame.format >= ImageData::Frame::kRed ? 3 : 1;
                nExpected = info.nLines > 0 ? static_cast<int64_t>(info.nLines) * info.nBytesPerLine * nFrames : 0;
                raw.clear();
                bInFrame = true;
                break;
            }
            case kData:
                if (!bInFrame)
                    return failed(ioError);
                if (raw.size() + header.nLength > kMaxFrameBytes)
                    return failed(CString(Translate("The scanned page is too large")));
                raw.append(pPayload, header.nLength);
                nReadTotal += header.nLength;
                lastData = std::chrono::steady_clock::now();
                if (progressCancels())
                    return ReadEnd::Cancelled;
                break;
            case kFrameEnd:
                if (!bInFrame)
                    return failed(ioError);
                if (!data.AddFrame(frame, raw, error))
                    return ReadEnd::Failed;
                raw.clear();
                bInFrame = false;
                break;
            case kFailed:
                return failed(CString(sane_strstatus(static_cast<SANE_Status>(nValue))));
            case kCancelled:
                return ReadEnd::Cancelled;
            case kDone:
                return bInFrame ? failed(ioError) : ReadEnd::Done;
            case kReadersLate:
                qCWarning(lcScanning) << "The scanner's reader threads did not end in time:" << nValue;
                break;
            default:
                return failed(ioError);
            }
            pending.remove(0, nMessage);
        }

        // Then more, until the scan stalls; the user may cancel meanwhile.
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(lastData + limit - std::chrono::steady_clock::now());
        if (remaining.count() <= 0)
            return failed(CString(Translate("The scanner delivered no data in time")));
        pollfd descriptor{nFd, POLLIN, 0};
        const int nReady = poll(&descriptor, 1, static_cast<int>(std::min<int64_t>(remaining.count(), kCancelPollMs)));
        if (nReady < 0 && errno == EINTR)
            continue;
        if (nReady == 0) {
            if (progressCancels())
                return ReadEnd::Cancelled;
            continue;
        }
        const ssize_t nReceived = nReady > 0 ? recv(nFd, buffer.data(), buffer.size(), 0) : -1;
        if (nReceived < 0 && errno == EINTR)
            continue;
        // The scan process ended without saying so.
        if (nReceived <= 0)
            return failed(ioError);
        pending.append(buffer.data(), nReceived);
    }
}

} // namespace vq
