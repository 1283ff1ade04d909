#pragma once
// The voice table of a score: the instrument voices its staves refer to by index, each with
// name, abbreviation, program (a drum key for a percussion voice), transposition and colour,
// and the instrument and drum name sets the programs are named from.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace vq {

class CZAZLoader;
class CZAZSaver;

struct tagVoice
{
    uint16_t index = 0;
    char name[26] = {};
    char abbreviation[12] = {};
    int16_t program = 0;
    int16_t transposition = 0;
    uint32_t colour = 0;
    uint8_t percussion = 0;
};

// Why a voice-table text was refused.
enum class VoiceTableError
{
    None,
    CannotOpen,
    // Longer than a full table can be.
    TooLarge,
    // A line past the 1023 characters a row may have.
    LineTooLong,
    NoHeader,
    // A count below 1 or above the table's 256 voices.
    BadCount,
    // Fewer rows than the header counts.
    RowMissing,
    // A row whose number is not its place.
    RowOutOfOrder,
};

// The reason in words, for the log and the messages that name it.
const char* DescribeVoiceTableError(VoiceTableError nError);

class CVoices
{
public:
    static constexpr int kMaxVoices = 256;
    // Bit 15 of a stored index word marks a percussion voice.
    static constexpr uint16_t kPercussionBit = 0x8000;
    // Files up to this version carry 4 more bytes after each voice's program.
    static constexpr int kOldVoiceVersion = 275;
    // "Piano", the name of a default voice.
    static constexpr unsigned int kIdsDefaultVoice = 24737;
    // A row is read into 1024 bytes; a full table is the header and 256 rows.
    static constexpr size_t kMaxLineBytes = 1023;
    static constexpr size_t kMaxTextBytes = (kMaxVoices + 1) * (kMaxLineBytes + 2);

    // Filled with the built-in template of the interface language.
    CVoices();

    bool LoadDefault() { return false; }
    bool LoadTemplate();
    // The voice-table text; see the template for its form. A text refused part-way leaves the
    // rows read before it.
    bool LoadFromText(const std::string& text);
    // The user's own table (the text file "instemp.def"): read whole, at most kMaxTextBytes,
    // and taken only when every row is sound. A file that does not open, is too large or is
    // damaged leaves the table as it was, logs why and gives the reason.
    bool LoadFromFile(const char* pszPath, VoiceTableError* pError = nullptr);
    bool LoadFromStream(std::istream& stream, VoiceTableError* pError = nullptr);
    int SetDefault(int nIndex);
    int AddVoice();
    void RemoveAllVoices() { m_nCount = 0; }
    // The index of an equal voice (name, abbreviation, program, transposition, colour and
    // percussion; not the index), else the other's voice appended; -1 when the table is full.
    int AddVoiceExt(const CVoices& other, int nIndex);
    // map[i] for every voice i of the other table: its index here.
    void AddNonExistVoices(const CVoices& other, int* pMap);
    int Find(const CVoices& other, int nIndex) const;
    void SwapVoices(int a, int b);
    int FindWithInstrIdx(int nProgram) const;
    int FindByName(const char* pszName) const;
    int FindByNameAndInstrIndex(const char* pszName, int nProgram) const;
    // The table as text, replacing the file whole: false, with the old file left as it was,
    // when it cannot be written.
    bool SaveToFile(const char* pszPath) const;
    std::string ToText() const;

    int GetCount() const { return m_nCount; }
    const tagVoice& GetVoice(int nIndex) const { return m_voices[nIndex]; }
    tagVoice& GetVoice(int nIndex) { return m_voices[nIndex]; }
    int GetInstrumentSet() const { return m_nInstrumentSet; }
    int GetDrumSet() const { return m_nDrumSet; }
    void SetInstrumentSet(int nSet) { m_nInstrumentSet = static_cast<int16_t>(nSet); }
    void SetDrumSet(int nSet) { m_nDrumSet = static_cast<int16_t>(nSet); }

    // A stored count outside 0 to 256 fails the stream.
    void Load(CZAZLoader& loader);
    void Save(CZAZSaver& saver) const;

    bool operator==(const CVoices& other) const;

private:
    bool Parse(const std::string& input, VoiceTableError& error);

    int16_t m_nCount = 0;
    int16_t m_nInstrumentSet = 0;
    int16_t m_nDrumSet = 0;
    tagVoice m_voices[kMaxVoices];
};

} // namespace vq
