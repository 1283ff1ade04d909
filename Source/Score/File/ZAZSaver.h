#pragma once
// Writer of the ZAZ object stream: numbers, strings and records appended to a growing memory
// buffer, which is written to disk in one piece or handed on as a memory stream.

#include "Mac/MacMFC/EncodingConversion.h"
#include "Mac/MacMFC/IO/ZAZStream.h"
#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vq {

class CReplacingFile;
class CScoreObject;

class CZAZSaver : public IZAZWriter
{
public:
    static constexpr uint32_t kMagic = ZAZTag("ZAZ ");
    static constexpr uint16_t kVersion = 586;
    static constexpr size_t kInitialCapacity = 102400;
    // How much of the buffer's room is cleared at a time ahead of the writes.
    static constexpr size_t kRoomStep = 65536;
    // What a write-through saver holds before it writes out: a few records' worth, small enough
    // to stay in the cache while it is filled and written.
    static constexpr size_t kWriteThroughRoom = 262144;
    // Record lengths, string lengths, buffer sizes and list counts are stored in 16 bits.
    static constexpr size_t kMaxStoredLength = 0xFFFF;

    explicit CZAZSaver(const CString& strPath);
    // A saver that writes its stream into a new file beside the target as it goes, holding only
    // the bytes not yet written out, so that a large score's save needs no buffer of its size;
    // SaveToDisk lets the new file take the target's place once the stream is whole and valid.
    // Its bytes are the file's: CopyBuffer and TakeBuffer give only what is not yet written.
    struct WriteThrough
    {};
    CZAZSaver(const CString& strPath, WriteThrough);
    // A write-through saver that never reached SaveToDisk leaves the target as it was.
    ~CZAZSaver() override;
    // A saver that builds no bytes and keeps only the id of every record started, in order:
    // the order in which a save writes the objects, learnt at a fraction of a save's cost.
    struct OrderOnly
    {};
    explicit CZAZSaver(OrderOnly);
    // Told of every record an order-only save starts, in order, with the object that writes it
    // (null when the writer did not name itself), while that object is at hand.
    class IRecordSink
    {
    public:
        virtual void OnRecord(uint32_t tag, uint32_t id, CScoreObject* pWriter) = 0;
        // An object of the model that the save went by without a record of its own.
        virtual void OnPassedOver(CScoreObject* pObject) = 0;

    protected:
        ~IRecordSink() = default;
    };
    // An order-only saver that hands each record to the sink instead of keeping its id and tag.
    CZAZSaver(OrderOnly, IRecordSink& sink);
    bool IsOrderOnly() const { return m_bOrderOnly; }
    const std::vector<uint32_t>& GetRecordIDs() const { return m_recordIDs; }
    const std::vector<uint32_t>& GetRecordTags() const { return m_recordTags; }
    CZAZSaver(const CZAZSaver&) = delete;
    CZAZSaver& operator=(const CZAZSaver&) = delete;

    // The 6-byte header of a score file: magic and version.
    void StartScore();

    // pWriter is the object whose record starts, for the sink of an order-only save.
    void StartObject(uint32_t tag, uint32_t id, CScoreObject* pWriter = nullptr);
    // A record longer than its 16-bit length field can hold fails the stream.
    void FinishObject();
    // The records started so far: a writer that started none for an object passes it over.
    size_t GetRecordCount() const { return m_nRecords; }
    // Tells the sink of an order-only save of an object of the model that the save writes no
    // record for (a span's piece, a visiting copy), at the place the walk met it.
    void PassOver(CScoreObject* pObject)
    {
        if (m_pSink)
            m_pSink->OnPassedOver(pObject);
    }

    // Appends the nBytes bytes of a native integer field (1, 2, 4 or 8 bytes), most
    // significant first.
    void AddNumber(const void* pField, int nBytes);
    template <class T>
    void AddNumber(T value)
    {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "numbers only");
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8, "a stored width");
        // A save writes millions of numbers: this stays inline and never goes through the
        // width check of the untyped form.
        if (m_bOrderOnly)
            return;
        uint8_t field[sizeof(T)];
        std::memcpy(field, &value, sizeof(T));
        uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = field[std::endian::native == std::endian::little ? sizeof(T) - 1 - i : i];
        AppendBytes(bytes, sizeof(T));
    }

    // Encoding byte, 16-bit byte count and the bytes unchanged.
    void AddString(const char* pText, size_t nLength, CEncodingConversion::Encoding enc);
    // enc names the encoding of the text in memory; the stream always receives UTF-8.
    void AddString(const std::string& text, CEncodingConversion::Encoding enc);
    void AddStringMFC(const CString& text, CEncodingConversion::Encoding enc);
    void AddBuffer(const void* pData, size_t nCount);
    // The 2-byte count in front of a list; a list too long for it fails the stream.
    void AddCount(size_t nCount);
    // Count and 4-byte ids, the form that CZAZLoader::LoadIDList reads.
    void AddIDList(const std::vector<uint32_t>& ids) { AddIDList(ids.data(), ids.size()); }
    void AddIDList(const uint32_t* pIDs, size_t nCount);
    // The same of the objects' ids (0 for a null one), without a list of them made first.
    template <class Objects>
    void AddIDListOf(const Objects& objects)
    {
        AddCount(objects.size());
        if (objects.size() > kMaxStoredLength || m_bOrderOnly)
            return;
        for (const auto* pObject : objects)
            AddNumber(static_cast<uint32_t>(pObject ? pObject->GetID() : 0));
    }

    // Everything written so far. Callers check IsValid first: a failed stream is not a score.
    std::vector<uint8_t> CopyBuffer() const;
    // Everything written so far, handed over: the saver is empty afterwards.
    std::vector<uint8_t> TakeBuffer();

    // Replaces the file at the target path with the buffer: the bytes go to a new file in the
    // same folder, which takes the target's place only once it is completely written and
    // closed, so a failed save leaves the old file as it was. False on any failure, including a
    // failed stream; GetSaveErrno then tells the system's cause of the failing step (0 for a
    // failed stream or an empty path).
    bool SaveToDisk();
    int GetSaveErrno() const { return m_nSaveErrno; }

    void CheckSize(size_t nMore);
    void Realloc(size_t nCapacity);
    void AddNumberAtPos(const void* pField, size_t nPos, int nBytes);

    // A stream that cannot be read back (a value too long for its length field, records out of
    // order) is marked failed with the first reason; it is never saved.
    bool IsValid() const { return m_strError.IsEmpty(); }
    const CString& GetError() const { return m_strError; }
    void SetError(const CString& strReason);

    // The whole stream's length, the bytes written out included.
    size_t GetLength() const { return m_nWrittenOut + m_nLength; }
    // Room for a stream of that many bytes at once, rather than copies of a growing buffer.
    void Reserve(size_t nBytes)
    {
        if (!m_bOrderOnly && !m_bWriteThrough)
            m_buffer.reserve(nBytes);
    }
    const CString& GetPath() const { return m_strPath; }

private:
    void AppendBytes(const void* pData, size_t nCount)
    {
        if (m_bOrderOnly || nCount == 0)
            return;
        if (m_buffer.size() - m_nLength < nCount)
            MakeRoom(nCount);
        std::memcpy(m_buffer.data() + m_nLength, pData, nCount);
        m_nLength += nCount;
    }
    // Room for nMore bytes after those written: the buffer's size is the room cleared so far,
    // the bytes written are the first m_nLength of it.
    void MakeRoom(size_t nMore);
    // Kept out of line, so that the start of every record carries none of the message's work.
    [[gnu::cold, gnu::noinline]] void FailNestedRecord(uint32_t tag);
    void Grow(size_t nMore);
    // Hands the bytes before the open record, if any, to the new file: the open record's length
    // is filled in when it finishes.
    void WriteOut();
    bool SaveWrittenThrough(const std::string& target);

    std::vector<uint8_t> m_buffer;
    size_t m_nLength = 0;
    size_t m_nWrittenOut = 0;
    bool m_bWriteThrough = false;
    std::unique_ptr<CReplacingFile> m_pFile;
    int64_t m_nRecordStart = -1;
    size_t m_nRecords = 0;
    bool m_bOrderOnly = false;
    IRecordSink* m_pSink = nullptr;
    std::vector<uint32_t> m_recordIDs;
    std::vector<uint32_t> m_recordTags;
    CString m_strPath;
    CString m_strError;
    int m_nSaveErrno = 0;
};

} // namespace vq
