/*
 * Holds a score's table of voices and moves it between three forms: the built-in template text,
 * text files and the binary score stream. All text goes through Parse, which writes rows into the
 * table as it reads them; LoadFromStream therefore runs it on a copy. Load and Save handle the
 * binary form and must agree field by field. Text fields are padded with zeros throughout, because
 * the comparisons look at whole fields, and a voice's index normally equals its slot.
 */
#include "Score/Setup/Voices.h"

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/Resources.h"
#include "Score/Setup/WholeFileWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
#include <mutex>
#include <sstream>

namespace vq {

namespace {

// Skips leading blanks and stops at the first character that is no digit, so " 12," gives 12; a
// field without digits gives 0.
long Number(const std::string& field)
{
    return std::strtol(field.c_str(), nullptr, 10);
}

// The text after the next double quote from pos, up to n characters, cut before the last
// backslash among them; pos moves past that backslash.
std::string QuotedField(const std::string& line, size_t& pos, size_t n)
{
    const size_t quote = line.find('"', pos);
    if (quote == std::string::npos) {
        // With pos at the end, the fields that follow come out empty and their numbers as 0.
        pos = line.size();
        return std::string();
    }
    const std::string window = line.substr(quote + 1, n);
    const size_t slash = window.rfind('\\');
    const std::string text = slash == std::string::npos ? window : window.substr(0, slash);
    // With the quote at 10 and the text Piano, the backslash stands at 16 and pos becomes 17. The
    // caller then drops the zero, the dots and the closing quote with a CommaField call. A comma
    // inside the text does no harm, as the window is cut by length.
    pos = quote + 1 + (slash == std::string::npos ? window.size() : slash + 1);
    return text;
}

// The field from pos up to the next comma; pos moves past the comma.
std::string CommaField(const std::string& line, size_t& pos)
{
    const size_t comma = line.find(',', pos);
    // The min keeps substr from throwing when pos lies past the end of the line.
    const std::string field =
        line.substr(std::min(pos, line.size()), comma == std::string::npos ? std::string::npos : comma - pos);
    pos = comma == std::string::npos ? line.size() : comma + 1;
    return field;
}

// Keeps at most nSize - 1 bytes, so the field ends in a zero. The clearing matters beyond that:
// SameVoice and operator== compare all bytes, and leftovers behind a shorter text would make equal
// voices differ.
void CopyText(char* pField, size_t nSize, const std::string& text)
{
    std::memset(pField, 0, nSize);
    std::memcpy(pField, text.data(), std::min(text.size(), nSize - 1));
}

} // namespace

CVoices::CVoices()
{
    // Every score makes a table, so every load does: the template text is parsed once for each
    // text the resources give (one for each interface language), and the table copied after.
    static std::mutex mutex;
    static std::string parsedText;
    static std::unique_ptr<CVoices> parsed;
    const std::string text = Resources::getInstempDat().GetString();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // The text is the cache key, so a change of interface language leads to a new parse. The
        // copy is made under the lock because another thread may replace the parsed table.
        if (parsed && parsedText == text) {
            *this = *parsed;
            return;
        }
    }
    // Parsed outside the lock; two threads may both do this work, and the later one's table stays
    // in the cache.
    LoadFromText(text);
    const std::lock_guard<std::mutex> lock(mutex);
    parsedText = text;
    // Uses the copy constructor. Default construction here would enter this constructor again and
    // lock the mutex a second time.
    parsed = std::make_unique<CVoices>(*this);
}

// Parses straight into this table, past the constructor's cache.
bool CVoices::LoadTemplate()
{
    return LoadFromText(Resources::getInstempDat().GetString());
}

const char* DescribeVoiceTableError(VoiceTableError nError)
{
    switch (nError) {
    case VoiceTableError::None:
        return "no error";
    case VoiceTableError::CannotOpen:
        return "the file does not open";
    case VoiceTableError::TooLarge:
        return "the file is larger than a full voice table";
    case VoiceTableError::LineTooLong:
        return "a line is longer than a row can be";
    case VoiceTableError::NoHeader:
        return "the header line is missing";
    case VoiceTableError::BadCount:
        return "the voice count is outside 1 to 256";
    case VoiceTableError::RowMissing:
        return "fewer rows than the header counts";
    case VoiceTableError::RowOutOfOrder:
        return "a row is numbered out of order";
    }
    return "unknown error";
}

// Works in place: rows read before an error stay written. A caller that needs the old table back
// after an error has to use LoadFromStream.
bool CVoices::LoadFromText(const std::string& input)
{
    VoiceTableError error = VoiceTableError::None;
    return Parse(input, error);
}

bool CVoices::LoadFromStream(std::istream& stream, VoiceTableError* pError)
{
    VoiceTableError error = VoiceTableError::None;
    // The extra byte tells a text of exactly kMaxTextBytes, which is accepted, from a longer one.
    std::string text(kMaxTextBytes + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(stream.gcount()));
    // A damaged text must not leave half a table behind: the rows go into a copy first.
    CVoices read = *this;
    if (text.size() > kMaxTextBytes)
        error = VoiceTableError::TooLarge;
    else if (read.Parse(text, error))
        *this = read;
    if (pError)
        *pError = error;
    return error == VoiceTableError::None;
}

bool CVoices::LoadFromFile(const char* pszPath, VoiceTableError* pError)
{
    const QString path = QString::fromUtf8(pszPath ? pszPath : "");
    QFile file(path);
    // Stands when the file does not open; otherwise LoadFromStream overwrites it with its own
    // result.
    VoiceTableError error = VoiceTableError::CannotOpen;
    if (file.open(QIODevice::ReadOnly)) {
        // Reads one byte over the limit as well, so that LoadFromStream can see that the file is
        // too large.
        const QByteArray bytes = file.read(static_cast<qint64>(kMaxTextBytes) + 1);
        std::istringstream stream(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        LoadFromStream(stream, &error);
    }
    if (error != VoiceTableError::None)
        qCWarning(lcScore) << "kept the voice table: cannot read" << path << ":" << DescribeVoiceTableError(error);
    if (pError)
        *pError = error;
    return error == VoiceTableError::None;
}

bool CVoices::Parse(const std::string& input, VoiceTableError& error)
{
    std::string text;
    text.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\r') {
            text += '\n';
            // A CR LF pair becomes a single line feed; a second one would put an empty line in the
            // text, which would be taken for a row.
            if (i + 1 < input.size() && input[i + 1] == '\n')
                ++i;
        } else {
            text += input[i];
        }
    }
    std::istringstream lines(text);
    std::string line;
    // The caller passes the error that the end of the text means at that point: no header at
    // first, a missing row later.
    const auto nextLine = [&lines, &line, &error](VoiceTableError missing) {
        if (!std::getline(lines, line)) {
            error = missing;
            return false;
        }
        if (line.size() > kMaxLineBytes) {
            error = VoiceTableError::LineTooLong;
            return false;
        }
        return true;
    };
    if (!nextLine(VoiceTableError::NoHeader))
        return false;
    size_t pos = 0;
    const long count = Number(CommaField(line, pos));
    const long instrumentSet = Number(CommaField(line, pos));
    // Takes the rest of the line, with or without a closing comma; when the field is absent the
    // drum set is 0.
    const long drumSet = Number(line.substr(std::min(pos, line.size())));
    // A count below 1 would leave a negative or empty table; one above the table's size cannot
    // be stored.
    if (count <= 0 || count > kMaxVoices) {
        error = VoiceTableError::BadCount;
        return false;
    }
    for (int u = 0; u < count; ++u) {
        if (!nextLine(VoiceTableError::RowMissing))
            return false;
        pos = 0;
        if (Number(CommaField(line, pos)) != u) {
            error = VoiceTableError::RowOutOfOrder;
            return false;
        }
        // 27 is the 25 characters that ToText allows a name plus the backslash and zero; the 13
        // for the abbreviation is 11 plus 2 likewise.
        const std::string name = QuotedField(line, pos, 27);
        CommaField(line, pos);
        const std::string abbreviation = QuotedField(line, pos, 13);
        CommaField(line, pos);
        const long program = Number(CommaField(line, pos));
        const long transposition = Number(CommaField(line, pos));
        // The field after the transposition carries the percussion flag; older texts hold 0
        // there for every voice.
        const bool bPercussion = Number(CommaField(line, pos)) != 0;
        const long colour = Number(CommaField(line, pos));
        // A row past the present end first becomes a default voice, which gives it its index. With
        // 3 voices and 5 rows, rows 3 and 4 are appended and rows 0 to 2 overwritten.
        if (u >= m_nCount) {
            ++m_nCount;
            SetDefault(u);
        }
        tagVoice& voice = m_voices[u];
        CopyText(voice.name, sizeof voice.name, name);
        CopyText(voice.abbreviation, sizeof voice.abbreviation, abbreviation);
        voice.program = static_cast<int16_t>(program);
        voice.transposition = static_cast<int16_t>(transposition);
        voice.colour = static_cast<uint32_t>(colour);
        voice.percussion = bPercussion ? 1 : 0;
    }
    // Shortened only after every row was read: 2 rows read into a table of 5 leave 2 voices.
    if (count < m_nCount)
        m_nCount = static_cast<int16_t>(count);
    m_nInstrumentSet = static_cast<int16_t>(instrumentSet);
    m_nDrumSet = static_cast<int16_t>(drumSet);
    error = VoiceTableError::None;
    return true;
}

// Does not check nIndex or change m_nCount, so callers make room first. The colour is left as it
// is.
int CVoices::SetDefault(int nIndex)
{
    tagVoice& voice = m_voices[nIndex];
    voice.index = static_cast<uint16_t>(nIndex);
    const std::string piano = CString::LoadString_(kIdsDefaultVoice).GetString();
    CopyText(voice.abbreviation, sizeof voice.abbreviation, piano);
    // Copied from the abbreviation, already cut to that shorter field, so both texts are the same.
    CopyText(voice.name, sizeof voice.name, voice.abbreviation);
    voice.program = 0;
    voice.transposition = 0;
    voice.percussion = 0;
    return nIndex;
}

int CVoices::AddVoice()
{
    if (m_nCount >= kMaxVoices)
        return -1;
    return SetDefault(m_nCount++);
}

// Reads the layout that Save writes. Failing on the count or the instrument set leaves the table
// untouched, while failing inside a voice empties it. Unlike the text form, a count of 0 is
// accepted, and the drum set is not part of the stream.
void CVoices::Load(CZAZLoader& loader)
{
    int16_t count = 0;
    loader.GetNumber(count);
    int16_t instrumentSet = 0;
    loader.GetNumber(instrumentSet);
    if (loader.HasFailed())
        return;
    if (count < 0 || count > kMaxVoices) {
        loader.SetFailed("voice count outside the table");
        return;
    }
    m_nCount = count;
    m_nInstrumentSet = instrumentSet;
    const bool bOld = loader.GetVersion() <= kOldVoiceVersion;
    for (int i = 0; i < count && !loader.HasFailed(); ++i) {
        tagVoice& voice = m_voices[i];
        uint16_t word = 0;
        loader.GetNumber(word);
        // One word carries both values: the percussion flag in kPercussionBit and the index in the
        // other bits.
        voice.index = static_cast<uint16_t>(word & ~kPercussionBit);
        voice.percussion = (word & kPercussionBit) ? 1 : 0;
        // Cleared first, so that bytes GetString does not write are zero when fields are compared.
        std::memset(voice.name, 0, sizeof voice.name);
        std::memset(voice.abbreviation, 0, sizeof voice.abbreviation);
        loader.GetString(voice.name, sizeof voice.name, CEncodingConversion::kUtf8);
        loader.GetString(voice.abbreviation, sizeof voice.abbreviation, CEncodingConversion::kUtf8);
        loader.GetNumber(voice.program);
        // Streams up to kOldVoiceVersion hold 4 more bytes between program and transposition;
        // without this step the rest of the table would be read out of place.
        if (bOld) {
            uint32_t skipped = 0;
            loader.GetNumber(skipped);
        }
        loader.GetNumber(voice.transposition);
        loader.GetNumber(voice.colour);
    }
    if (loader.HasFailed())
        m_nCount = 0;
}

// Writes the order that Load expects from versions above kOldVoiceVersion, so a change to either
// needs the same change in the other.
void CVoices::Save(CZAZSaver& saver) const
{
    saver.AddNumber(m_nCount);
    saver.AddNumber(m_nInstrumentSet);
    for (int i = 0; i < m_nCount; ++i) {
        const tagVoice& voice = m_voices[i];
        saver.AddNumber(
            static_cast<uint16_t>((voice.index & ~kPercussionBit) | (voice.percussion ? kPercussionBit : 0)));
        saver.AddString(voice.name, sizeof voice.name, CEncodingConversion::kUtf8);
        saver.AddString(voice.abbreviation, sizeof voice.abbreviation, CEncodingConversion::kUtf8);
        saver.AddNumber(voice.program);
        saver.AddNumber(voice.transposition);
        saver.AddNumber(voice.colour);
    }
}

namespace {

// Leaves out the index, so that the same voice is recognised in different slots of two tables.
bool SameVoice(const tagVoice& a, const tagVoice& b)
{
    return std::memcmp(a.name, b.name, sizeof a.name) == 0
           && std::memcmp(a.abbreviation, b.abbreviation, sizeof a.abbreviation) == 0 && a.program == b.program
           && a.transposition == b.transposition && a.colour == b.colour && a.percussion == b.percussion;
}

// A quoted text field: the text cut to n characters, a backslash and a zero, dots up to n.
std::string Quoted(const char* pszText, size_t nSize, size_t n)
{
    // strnlen stops at the field's end even if no zero is found there. For Piano and n = 11 the
    // result is 5 letters, backslash, zero and 6 dots: 13 characters between the quotes, as
    // QuotedField expects.
    std::string text(pszText, strnlen(pszText, nSize));
    if (text.size() > n)
        text.resize(n);
    return "\"" + text + "\\0" + std::string(n - text.size(), '.') + "\"";
}

} // namespace

int CVoices::Find(const CVoices& other, int nIndex) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (SameVoice(m_voices[i], other.m_voices[nIndex]))
            return i;
    }
    return -1;
}

// Returns the slot of an equal voice if there is one, so repeated calls add no duplicates, even
// when the table is full. nIndex is not checked and must be a voice of the other table.
int CVoices::AddVoiceExt(const CVoices& other, int nIndex)
{
    const int found = Find(other, nIndex);
    if (found >= 0)
        return found;
    if (m_nCount >= kMaxVoices)
        return -1;
    const int index = m_nCount++;
    m_voices[index] = other.m_voices[nIndex];
    // The copy brought its index from the other table; here it must name the new slot.
    m_voices[index].index = static_cast<uint16_t>(index);
    return index;
}

// pMap needs room for other.m_nCount numbers. Entry i receives the slot in this table for the
// other table's voice i, or -1 when it did not fit.
void CVoices::AddNonExistVoices(const CVoices& other, int* pMap)
{
    for (int i = 0; i < other.m_nCount; ++i)
        pMap[i] = AddVoiceExt(other, i);
}

void CVoices::SwapVoices(int a, int b)
{
    std::swap(m_voices[a], m_voices[b]);
    // Swaps the indexes back, so they stay with their slots: after exchanging 2 and 5, slot 2
    // holds the former voice 5 but still has index 2.
    std::swap(m_voices[a].index, m_voices[b].index);
}

int CVoices::FindWithInstrIdx(int nProgram) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (m_voices[i].program == nProgram)
            return i;
    }
    return -1;
}

int CVoices::FindByName(const char* pszName) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (std::strncmp(m_voices[i].name, pszName, sizeof m_voices[i].name) == 0)
            return i;
    }
    return -1;
}

int CVoices::FindByNameAndInstrIndex(const char* pszName, int nProgram) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (m_voices[i].program == nProgram && std::strncmp(m_voices[i].name, pszName, sizeof m_voices[i].name) == 0)
            return i;
    }
    return -1;
}

// Writes the text that Parse reads, with the numbers in the same order. Names are cut to 25 bytes
// and abbreviations to 11. The three fields after the colour are constant, and Parse does not look
// at them.
std::string CVoices::ToText() const
{
    std::string text =
        std::to_string(m_nCount) + ", " + std::to_string(m_nInstrumentSet) + ", " + std::to_string(m_nDrumSet) + ",\n";
    for (int i = 0; i < m_nCount; ++i) {
        const tagVoice& v = m_voices[i];
        char line[256];
        // Quoted returns 29 and 15 characters whatever the text, so a row stays well inside the
        // buffer. A colour of 0xFFFFFFFF is written as -1, which Parse casts back to the same
        // value.
        std::snprintf(line, sizeof line, "        %3d, %s, %s, %3d, %3d, %d, %3d, \"\\000\", \"\\000\", 0,\n", i,
                      Quoted(v.name, sizeof v.name, 25).c_str(),
                      Quoted(v.abbreviation, sizeof v.abbreviation, 11).c_str(), v.program, v.transposition,
                      v.percussion != 0 ? 1 : 0, static_cast<int>(v.colour));
        text += line;
    }
    return text;
}

bool CVoices::SaveToFile(const char* pszPath) const
{
    const std::string text = ToText();
    return WriteWholeFile(QString::fromUtf8(pszPath ? pszPath : ""),
                          QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

// Stricter than SameVoice, as the index must match too. The drum set is not compared, so tables
// that differ in nothing else are equal.
bool CVoices::operator==(const CVoices& other) const
{
    if (m_nCount != other.m_nCount || m_nInstrumentSet != other.m_nInstrumentSet)
        return false;
    for (int i = 0; i < m_nCount; ++i) {
        const tagVoice& a = m_voices[i];
        const tagVoice& b = other.m_voices[i];
        if (a.index != b.index || std::memcmp(a.name, b.name, sizeof a.name) != 0
            || std::memcmp(a.abbreviation, b.abbreviation, sizeof a.abbreviation) != 0 || a.program != b.program
            || a.transposition != b.transposition || a.colour != b.colour || a.percussion != b.percussion)
            return false;
    }
    return true;
}

} // namespace vq
