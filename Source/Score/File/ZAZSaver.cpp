/*
 * Builds a score stream in memory, most significant byte first, and puts it on disk without ever
 * leaving a half-written file under the target's name. A caller opens a record with StartObject,
 * appends its fields and closes it with FinishObject, which goes back to fill in the length. The
 * first error sticks: later calls still run, but SaveToDisk then refuses the stream. A
 * write-through saver sends finished records to a CReplacingFile whenever its buffer fills, and an
 * order-only one keeps or reports just the tag and id of each record.
 */
#include "Score/File/ZAZSaver.h"
#include "Mac/MacMFC/IO/ReplacingFile.h"
#include "Score/ScoreLogging.h"

#include <QtCore/QtGlobal>

#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

// Tag, length and id.
constexpr size_t kRecordHeaderSize = 10;

// A bare "song" gives ".", "/song" gives "/" and "/a/song" gives "/a", so the result always names
// a folder a new file can be created in.
std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string FileNamePart(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens a new file beside the target that no other file or save uses. Files are created with
// mode 0666 less the umask, as a plain create would.
int CreateSiblingFile(const std::string& target, std::string& created)
{
    // The process id keeps two processes apart, and this shared atomic counter keeps apart the
    // saves of one process, on whatever thread they run.
    static std::atomic<unsigned> s_counter{0};
    const std::string folder = ParentFolder(target);
    // The name must stay within the file-name limit however long the target's name is.
    const std::string stem = FileNamePart(target).substr(0, 100);
    for (int attempt = 0; attempt < 100; ++attempt) {
        created =
            folder + "/." + stem + ".saving-" + std::to_string(getpid()) + "-" + std::to_string(s_counter.fetch_add(1));
        // O_EXCL makes the create fail when the name is taken, so a file left by an earlier save
        // is never overwritten. Only that failure is worth another name; any other goes back to
        // the caller with its errno.
        const int fd = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// A write may take only part of the bytes, so the loop goes on from where the last one stopped. On
// false, errno tells the reason.
bool WriteAll(int fd, const uint8_t* pData, size_t nCount)
{
    while (nCount > 0) {
        const ssize_t written = write(fd, pData, nCount);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Zero bytes taken would repeat the loop forever, and write sets no errno for it, so one
        // is supplied for the caller's message.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        pData += written;
        nCount -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

CZAZSaver::CZAZSaver(const CString& strPath) : m_strPath(strPath)
{
    m_buffer.reserve(kInitialCapacity);
}

CZAZSaver::CZAZSaver(const CString& strPath, WriteThrough) : m_bWriteThrough(true), m_strPath(strPath)
{
    m_buffer.reserve(kWriteThroughRoom);
}

// Destroying m_pFile needs the full definition of CReplacingFile, which is known here.
CZAZSaver::~CZAZSaver() = default;

CZAZSaver::CZAZSaver(OrderOnly) : m_bOrderOnly(true) {}

// Only the sink's address is kept: the sink stays the caller's and must live as long as records
// are started.
CZAZSaver::CZAZSaver(OrderOnly, IRecordSink& sink) : m_bOrderOnly(true), m_pSink(&sink) {}

// Only the first reason is kept and logged. Nothing is thrown, so writers need not check after
// every field.
void CZAZSaver::SetError(const CString& strReason)
{
    if (!m_strError.IsEmpty())
        return;
    m_strError = strReason;
    qCWarning(lcScore, "ZAZ stream of \"%s\" cannot be written: %s", m_strPath.GetString(), strReason.GetString());
}

void CZAZSaver::Grow(size_t nMore)
{
    // Only the bytes written are worth copying into the larger buffer.
    m_buffer.resize(m_nLength);
    // At least doubling keeps repeated copies rare, while the second value covers a single large
    // request: with capacity 1024, 1000 bytes written and 2000 more to come, 3001 is reserved.
    m_buffer.reserve(std::max(m_buffer.capacity() * 2, m_nLength + nMore + 1));
}

void CZAZSaver::MakeRoom(size_t nMore)
{
    // Writing out comes first because it may free enough room by itself. The buffer of a
    // write-through saver grows only when the open record and the new bytes still do not fit.
    if (m_bWriteThrough && m_nLength + nMore >= m_buffer.capacity())
        WriteOut();
    if (m_nLength + nMore >= m_buffer.capacity())
        Grow(nMore);
    // Cleared a step at a time just ahead of the writes, so that the room is still in the cache
    // when the bytes come, and never all of a large reserve at once. Room that was written out
    // is used again as it is.
    const size_t nRoom = std::min(m_buffer.capacity(), m_nLength + std::max(nMore, kRoomStep));
    if (nRoom > m_buffer.size())
        m_buffer.resize(nRoom);
}

void CZAZSaver::WriteOut()
{
    // An open record must stay in memory, since FinishObject has yet to store its length. With
    // 1000 bytes held and a record open at 900, 900 go out, the last 100 move to the front, and
    // the record then starts at 0.
    const size_t nDone = m_nRecordStart >= 0 ? static_cast<size_t>(m_nRecordStart) : m_nLength;
    if (nDone == 0)
        return;
    // A failed stream is never saved: its bytes need not go out. A file that cannot be made or
    // written keeps its first failure for SaveToDisk to tell.
    if (IsValid() && !m_strPath.IsEmpty()) {
        if (!m_pFile)
            m_pFile = std::make_unique<CReplacingFile>(m_strPath.ToStdString());
        m_pFile->Write(m_buffer.data(), nDone);
    }
    std::memmove(m_buffer.data(), m_buffer.data() + nDone, m_nLength - nDone);
    m_nLength -= nDone;
    m_nWrittenOut += nDone;
    if (m_nRecordStart >= 0)
        m_nRecordStart = 0;
}

// Must come before any record: LoadHeader expects these 6 bytes, tag then version, at the front of
// a stored stream.
void CZAZSaver::StartScore()
{
    AddNumber(kMagic);
    AddNumber(kVersion);
}

void CZAZSaver::FailNestedRecord(uint32_t tag)
{
    SetError(CString(("record \"" + ZAZTagText(tag) + "\" started inside another record").c_str()));
}

void CZAZSaver::StartObject(uint32_t tag, uint32_t id, CScoreObject* pWriter)
{
    if (m_nRecordStart >= 0)
        FailNestedRecord(tag);
    // Set before MakeRoom, which may write out all bytes ahead of this position and then moves it
    // to 0.
    m_nRecordStart = static_cast<int64_t>(m_nLength);
    ++m_nRecords;
    if (m_bOrderOnly) {
        if (m_pSink) {
            m_pSink->OnRecord(tag, id, pWriter);
            return;
        }
        m_recordTags.push_back(tag);
        m_recordIDs.push_back(id);
        return;
    }
    // Tag, a length that FinishObject fills in, and id, most significant byte first, stored
    // straight into the room: a header put together on the stack and copied from there is read
    // back before its stores have landed, which stalls every record.
    if (m_buffer.size() - m_nLength < kRecordHeaderSize)
        MakeRoom(kRecordHeaderSize);
    // Taken only after MakeRoom, which can move the buffer to other memory.
    uint8_t* out = m_buffer.data() + m_nLength;
    out[0] = static_cast<uint8_t>(tag >> 24);
    out[1] = static_cast<uint8_t>(tag >> 16);
    out[2] = static_cast<uint8_t>(tag >> 8);
    out[3] = static_cast<uint8_t>(tag);
    out[4] = 0;
    out[5] = 0;
    out[6] = static_cast<uint8_t>(id >> 24);
    out[7] = static_cast<uint8_t>(id >> 16);
    out[8] = static_cast<uint8_t>(id >> 8);
    out[9] = static_cast<uint8_t>(id);
    m_nLength += kRecordHeaderSize;
}

void CZAZSaver::FinishObject()
{
    if (m_nRecordStart < 0) {
        SetError("record finished that was never started");
        return;
    }
    if (m_bOrderOnly) {
        m_nRecordStart = -1;
        return;
    }
    const size_t start = static_cast<size_t>(m_nRecordStart);
    // The length counts the 10 header bytes too, so a record with 300 bytes of fields stores 310,
    // as the bytes 0x01 and 0x36. The reader steps from record to record by this value.
    const size_t length = m_nLength - start;
    if (length > kMaxStoredLength) {
        uint32_t tag = 0;
        for (int i = 0; i < 4; ++i)
            tag = (tag << 8) | m_buffer[start + static_cast<size_t>(i)];
        SetError(CString(("record \"" + ZAZTagText(tag) + "\" is " + std::to_string(length)
                          + " bytes long, more than its length field can hold")
                             .c_str()));
    }
    m_buffer[start + 4] = static_cast<uint8_t>((length >> 8) & 0xFF);
    m_buffer[start + 5] = static_cast<uint8_t>(length & 0xFF);
    m_nRecordStart = -1;
}

// Takes a native integer of 1, 2, 4 or 8 bytes; another size fails the stream and appends nothing.
// On a little-endian machine 0x01020304 lies in memory as 04 03 02 01 and is copied from its last
// byte to its first.
void CZAZSaver::AddNumber(const void* pField, int nBytes)
{
    if (m_bOrderOnly)
        return;
    if (nBytes != 1 && nBytes != 2 && nBytes != 4 && nBytes != 8) {
        SetError(CString(("number of " + std::to_string(nBytes) + " bytes").c_str()));
        return;
    }
    const auto* field = static_cast<const uint8_t*>(pField);
    uint8_t bytes[8];
    for (int i = 0; i < nBytes; ++i) {
        // Most significant byte first, whatever the machine's own order.
        const int source = std::endian::native == std::endian::little ? nBytes - 1 - i : i;
        bytes[i] = field[source];
    }
    AppendBytes(bytes, static_cast<size_t>(nBytes));
}

void CZAZSaver::AddString(const char* pText, size_t nLength, CEncodingConversion::Encoding enc)
{
    if (nLength > kMaxStoredLength) {
        // Cutting the text would lose data silently and could split a character.
        SetError(
            CString(("text of " + std::to_string(nLength) + " bytes is longer than a string field can hold").c_str()));
        // The field is still written, as an empty one, so its layout stays whole although the
        // stream has failed.
        nLength = 0;
    }
    // Encoding byte, two-byte count, then the text without a terminator: "Bass" takes 1 + 2 + 4 =
    // 7 bytes. ReadStoredText takes them in the same order.
    AddNumber(static_cast<uint8_t>(enc));
    AddNumber(static_cast<uint16_t>(nLength));
    AppendBytes(pText, nLength);
}

void CZAZSaver::AddString(const std::string& text, CEncodingConversion::Encoding enc)
{
    if (enc == CEncodingConversion::kUtf8) {
        AddString(text.data(), text.size(), CEncodingConversion::kUtf8);
        return;
    }
    std::string utf8;
    // The size limit is applied to the converted text, which can be longer than the original: a
    // Latin-1 letter above 0x7F becomes two bytes.
    CEncodingConversion::ConvertToUtf8(text, enc, utf8);
    AddString(utf8.data(), utf8.size(), CEncodingConversion::kUtf8);
}

void CZAZSaver::AddStringMFC(const CString& text, CEncodingConversion::Encoding enc)
{
    if (enc == CEncodingConversion::kUtf8) {
        AddString(text.GetString(), static_cast<size_t>(text.GetLength()), CEncodingConversion::kUtf8);
        return;
    }
    CString utf8;
    CEncodingConversion::ConvertToUtf8(text, enc, utf8);
    AddString(utf8.GetString(), static_cast<size_t>(utf8.GetLength()), CEncodingConversion::kUtf8);
}

void CZAZSaver::AddBuffer(const void* pData, size_t nCount)
{
    if (nCount > kMaxStoredLength) {
        SetError(
            CString(("data of " + std::to_string(nCount) + " bytes is longer than a buffer field can hold").c_str()));
        nCount = 0;
    }
    AddNumber(static_cast<uint16_t>(nCount));
    AppendBytes(pData, nCount);
}

// A count that is too large is stored as 0, so the caller must then write no entries, as AddIDList
// does.
void CZAZSaver::AddCount(size_t nCount)
{
    if (nCount > kMaxStoredLength) {
        SetError(CString(("list of " + std::to_string(nCount) + " entries is longer than its count can hold").c_str()));
        nCount = 0;
    }
    AddNumber(static_cast<uint16_t>(nCount));
}

void CZAZSaver::AddIDList(const uint32_t* pIDs, size_t nCount)
{
    AddCount(nCount);
    if (nCount > kMaxStoredLength || m_bOrderOnly)
        return;
    // Room for the whole list is made once, so the loop can store the ids without testing for
    // each.
    if (m_buffer.size() - m_nLength < nCount * 4)
        MakeRoom(nCount * 4);
    uint8_t* out = m_buffer.data() + m_nLength;
    m_nLength += nCount * 4;
    for (size_t i = 0; i < nCount; ++i, out += 4) {
        out[0] = static_cast<uint8_t>(pIDs[i] >> 24);
        out[1] = static_cast<uint8_t>(pIDs[i] >> 16);
        out[2] = static_cast<uint8_t>(pIDs[i] >> 8);
        out[3] = static_cast<uint8_t>(pIDs[i]);
    }
}

// The buffer's size includes room cleared ahead of the writes; only the first m_nLength bytes
// belong to the stream.
std::vector<uint8_t> CZAZSaver::CopyBuffer() const
{
    return std::vector<uint8_t>(m_buffer.begin(), m_buffer.begin() + static_cast<ptrdiff_t>(m_nLength));
}

std::vector<uint8_t> CZAZSaver::TakeBuffer()
{
    // Cuts off the cleared room, so that the caller receives just the stream's bytes. The swap
    // hands them over without a copy.
    m_buffer.resize(m_nLength);
    std::vector<uint8_t> bytes;
    bytes.swap(m_buffer);
    m_nLength = 0;
    return bytes;
}

void CZAZSaver::CheckSize(size_t nMore)
{
    if (m_nLength + nMore >= m_buffer.capacity())
        m_buffer.reserve(m_nLength + nMore + 1);
}

// A capacity below the bytes held cuts the stream to it.
void CZAZSaver::Realloc(size_t nCapacity)
{
    m_nLength = std::min(m_nLength, nCapacity);
    std::vector<uint8_t> resized;
    resized.reserve(nCapacity);
    resized.assign(m_buffer.begin(), m_buffer.begin() + static_cast<ptrdiff_t>(m_nLength));
    m_buffer.swap(resized);
}

// Overwrites bytes already in the stream. The position counts from the stream's start, so after
// 900 bytes have been written out, position 950 is index 50 of the buffer.
void CZAZSaver::AddNumberAtPos(const void* pField, size_t nStreamPos, int nBytes)
{
    if (nStreamPos < m_nWrittenOut) {
        SetError("number written into bytes already written out");
        return;
    }
    const size_t nPos = nStreamPos - m_nWrittenOut;
    const size_t end = m_nLength;
    if (nBytes < 0 || nPos > end || static_cast<size_t>(nBytes) > end - nPos) {
        SetError("number written beyond the end of the stream");
        return;
    }
    // AddNumber does the byte ordering by appending at the end; the result is then moved into
    // place and the length set back. For 4 bytes at 12 in a stream of 40, they are stored at 40 to
    // 43 and moved to 12 to 15.
    AddNumber(pField, nBytes);
    // Nothing was appended, for an order-only saver or a refused size, so there is nothing to
    // move.
    if (m_nLength != end + static_cast<size_t>(nBytes)) {
        m_nLength = end;
        return;
    }
    std::memmove(&m_buffer[nPos], &m_buffer[end], static_cast<size_t>(nBytes));
    m_nLength = end;
}

bool CZAZSaver::SaveWrittenThrough(const std::string& target)
{
    // No file exists yet when everything written so far fitted in the buffer.
    if (!m_pFile)
        m_pFile = std::make_unique<CReplacingFile>(target);
    const bool bSaved =
        m_pFile->Write(m_buffer.data(), m_nLength) && m_pFile->Commit(static_cast<long long>(GetLength()));
    if (!bSaved) {
        // Read before the reset below destroys the file object that holds it.
        m_nSaveErrno = m_pFile->GetErrno();
        qCWarning(lcScore, "Cannot save \"%s\" (%s); the old file is unchanged", target.c_str(),
                  std::strerror(m_nSaveErrno));
    }
    m_pFile.reset();
    return bSaved;
}

bool CZAZSaver::SaveToDisk()
{
    // Stays 0 when the save is refused for a failed stream or an empty path, where no system call
    // is to blame.
    m_nSaveErrno = 0;
    if (!IsValid()) {
        qCWarning(lcScore, "ZAZ stream of \"%s\" not saved: %s", m_strPath.GetString(), m_strError.GetString());
        m_pFile.reset();
        return false;
    }
    std::string target = m_strPath.ToStdString();
    if (target.empty())
        return false;
    if (m_bWriteThrough)
        return SaveWrittenThrough(target);
    // Replacing a link would cut it from the file it names; the file itself is replaced.
    if (char* resolved = realpath(target.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    struct stat existing;
    const bool bExists = stat(target.c_str(), &existing) == 0;

    std::string temporary;
    const int fd = CreateSiblingFile(target, temporary);
    if (fd < 0) {
        m_nSaveErrno = errno;
        qCWarning(lcScore, "Cannot save \"%s\": no file can be created in its folder (%s)", target.c_str(),
                  std::strerror(errno));
        return false;
    }
    bool bWritten = true;
    const char* step = "";
    // A new file gets default permissions, so those of the file it will replace are copied, before
    // any score data goes in.
    if (bExists && fchmod(fd, existing.st_mode & 07777) != 0) {
        bWritten = false;
        step = "keep the file's permissions";
    }
    if (bWritten && !WriteAll(fd, m_buffer.data(), m_nLength)) {
        bWritten = false;
        step = "write";
    }
    // The data must reach the disk before the rename: otherwise a crash could leave the target's
    // name on a file whose contents were never stored.
    if (bWritten && fsync(fd) != 0) {
        bWritten = false;
        step = "flush to disk";
    }
    // Closing may change errno, and an earlier failure is the one to report.
    const int savedErrno = errno;
    if (close(fd) != 0 && bWritten) {
        bWritten = false;
        step = "close";
    } else
        errno = savedErrno;
    // The new file lies in the target's own folder, so the rename swaps it in as one step: another
    // program opening the target finds either the old score or the complete new one.
    if (bWritten && rename(temporary.c_str(), target.c_str()) != 0) {
        bWritten = false;
        step = "replace the old file";
    }
    if (!bWritten) {
        m_nSaveErrno = errno;
        qCWarning(lcScore, "Cannot save \"%s\": %s failed (%s); the old file is unchanged", target.c_str(), step,
                  std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace vq
