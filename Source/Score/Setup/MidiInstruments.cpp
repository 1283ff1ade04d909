/*
 * Turns a program or drum-key number and a set value into a display name, and keeps the user's own
 * names in two static arrays shared by lookup, editing, loading and saving. Lookup goes through
 * one table to a string id, except for the SoundFont's list and the custom arrays; a lookup that
 * ends empty falls back to the number. Initialization fills the arrays from the file whose path is
 * held in a hidden property of the application, or from the General MIDI names. Loading and saving
 * both record their path there on success, so the next initialization reads the same file.
 */
#include "Score/Setup/MidiInstruments.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "ResourceTables/StringTable.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/WholeFileWriter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <algorithm>
#include <array>
#include <climits>

namespace vq {

namespace {

// Saving writes these headings and loading compares whole trimmed lines with them. If the drum
// heading no longer matched, the drum names of an existing file would overwrite the instrument
// names.
constexpr const char* kInstrumentSection = "[InstrumentNames]";
constexpr const char* kDrumSection = "[DrumNames]";
// Longer lines of a custom-names file are skipped whole.
constexpr int kMaxLineCharacters = 1023;
// A UTF-8 character takes at most four bytes.
constexpr qint64 kMaxLineBytes = 4 * kMaxLineCharacters;

// The position in the array is the program number, so the order is part of the data. A surplus
// entry fails to compile, but a shortage does not: the tail would then be null pointers. The
// literals are also the translation keys, and their context must stay the one that
// GetGeneralUserInstrumentList passes to translate.
constexpr std::array<const char*, CMidiInstruments::kNumberCount> kGeneralUserNames = {
    QT_TRANSLATE_NOOP("QObject", "Stereo Grand"),
    QT_TRANSLATE_NOOP("QObject", "Bright Grand"),
    QT_TRANSLATE_NOOP("QObject", "Electric Grand"),
    QT_TRANSLATE_NOOP("QObject", "Honky-Tonk"),
    QT_TRANSLATE_NOOP("QObject", "Tine Electric Piano"),
    QT_TRANSLATE_NOOP("QObject", "FM Electric  Piano"),
    QT_TRANSLATE_NOOP("QObject", "Harpsichord"),
    QT_TRANSLATE_NOOP("QObject", "Clavinet"),
    QT_TRANSLATE_NOOP("QObject", "Celeste"),
    QT_TRANSLATE_NOOP("QObject", "Glockenspiel"),
    QT_TRANSLATE_NOOP("QObject", "Music Box"),
    QT_TRANSLATE_NOOP("QObject", "Vibraphone"),
    QT_TRANSLATE_NOOP("QObject", "Marimba"),
    QT_TRANSLATE_NOOP("QObject", "Xylophone"),
    QT_TRANSLATE_NOOP("QObject", "Tubular Bells"),
    QT_TRANSLATE_NOOP("QObject", "Dulcimer"),
    QT_TRANSLATE_NOOP("QObject", "Tonewheel Organ"),
    QT_TRANSLATE_NOOP("QObject", "Percussive Organ"),
    QT_TRANSLATE_NOOP("QObject", "Rock Organ"),
    QT_TRANSLATE_NOOP("QObject", "Pipe Organ"),
    QT_TRANSLATE_NOOP("QObject", "Reed Organ"),
    QT_TRANSLATE_NOOP("QObject", "Accordion"),
    QT_TRANSLATE_NOOP("QObject", "Harmonica"),
    QT_TRANSLATE_NOOP("QObject", "Bandoneon"),
    QT_TRANSLATE_NOOP("QObject", "Nylon Guitar"),
    QT_TRANSLATE_NOOP("QObject", "Steel Guitar"),
    QT_TRANSLATE_NOOP("QObject", "Jazz Guitar"),
    QT_TRANSLATE_NOOP("QObject", "Clean Guitar"),
    QT_TRANSLATE_NOOP("QObject", "Muted Guitar"),
    QT_TRANSLATE_NOOP("QObject", "Overdrive Guitar"),
    QT_TRANSLATE_NOOP("QObject", "Distortion Guitar"),
    QT_TRANSLATE_NOOP("QObject", "Guitar Harmonics"),
    QT_TRANSLATE_NOOP("QObject", "Acoustic Bass"),
    QT_TRANSLATE_NOOP("QObject", "Finger Bass"),
    QT_TRANSLATE_NOOP("QObject", "Pick Bass"),
    QT_TRANSLATE_NOOP("QObject", "Fretless Bass"),
    QT_TRANSLATE_NOOP("QObject", "Slap Bass 1"),
    QT_TRANSLATE_NOOP("QObject", "Slap Bass 2"),
    QT_TRANSLATE_NOOP("QObject", "Synth Bass 1"),
    QT_TRANSLATE_NOOP("QObject", "Synth Bass 2"),
    QT_TRANSLATE_NOOP("QObject", "Violin"),
    QT_TRANSLATE_NOOP("QObject", "Viola"),
    QT_TRANSLATE_NOOP("QObject", "Cello"),
    QT_TRANSLATE_NOOP("QObject", "Double Bass"),
    QT_TRANSLATE_NOOP("QObject", "St. Trem. Strings"),
    QT_TRANSLATE_NOOP("QObject", "Pizzicato Strings"),
    QT_TRANSLATE_NOOP("QObject", "Orchestral Harp"),
    QT_TRANSLATE_NOOP("QObject", "Timpani"),
    QT_TRANSLATE_NOOP("QObject", "St. Strings Fast"),
    QT_TRANSLATE_NOOP("QObject", "St. Strings Slow"),
    QT_TRANSLATE_NOOP("QObject", "Synth Strings 1"),
    QT_TRANSLATE_NOOP("QObject", "Synth Strings 2"),
    QT_TRANSLATE_NOOP("QObject", "Concert Choir"),
    QT_TRANSLATE_NOOP("QObject", "Voice Oohs"),
    QT_TRANSLATE_NOOP("QObject", "Synth Voice"),
    QT_TRANSLATE_NOOP("QObject", "Orchestra Hit"),
    QT_TRANSLATE_NOOP("QObject", "Trumpet"),
    QT_TRANSLATE_NOOP("QObject", "Trombone"),
    QT_TRANSLATE_NOOP("QObject", "Tuba"),
    QT_TRANSLATE_NOOP("QObject", "Muted Trumpet"),
    QT_TRANSLATE_NOOP("QObject", "French Horns"),
    QT_TRANSLATE_NOOP("QObject", "Brass Section"),
    QT_TRANSLATE_NOOP("QObject", "Synth Brass 1"),
    QT_TRANSLATE_NOOP("QObject", "Synth Brass 2"),
    QT_TRANSLATE_NOOP("QObject", "Soprano Sax"),
    QT_TRANSLATE_NOOP("QObject", "Alto Sax"),
    QT_TRANSLATE_NOOP("QObject", "Tenor Sax"),
    QT_TRANSLATE_NOOP("QObject", "Baritone Sax"),
    QT_TRANSLATE_NOOP("QObject", "Oboe"),
    QT_TRANSLATE_NOOP("QObject", "English Horn"),
    QT_TRANSLATE_NOOP("QObject", "Bassoon"),
    QT_TRANSLATE_NOOP("QObject", "Clarinet"),
    QT_TRANSLATE_NOOP("QObject", "Piccolo"),
    QT_TRANSLATE_NOOP("QObject", "Flute"),
    QT_TRANSLATE_NOOP("QObject", "Recorder"),
    QT_TRANSLATE_NOOP("QObject", "Pan Flute"),
    QT_TRANSLATE_NOOP("QObject", "Bottle Blow"),
    QT_TRANSLATE_NOOP("QObject", "Shakuhachi"),
    QT_TRANSLATE_NOOP("QObject", "Irish Tin Whistle"),
    QT_TRANSLATE_NOOP("QObject", "Ocarina"),
    QT_TRANSLATE_NOOP("QObject", "Square Lead"),
    QT_TRANSLATE_NOOP("QObject", "Saw Lead"),
    QT_TRANSLATE_NOOP("QObject", "Synth Calliope"),
    QT_TRANSLATE_NOOP("QObject", "Chiffer Lead"),
    QT_TRANSLATE_NOOP("QObject", "Charang"),
    QT_TRANSLATE_NOOP("QObject", "Solo Vox"),
    QT_TRANSLATE_NOOP("QObject", "5th Saw Wave"),
    QT_TRANSLATE_NOOP("QObject", "Bass & Lead"),
    QT_TRANSLATE_NOOP("QObject", "Fantasia"),
    QT_TRANSLATE_NOOP("QObject", "Warm Pad"),
    QT_TRANSLATE_NOOP("QObject", "Polysynth"),
    QT_TRANSLATE_NOOP("QObject", "Space Voice"),
    QT_TRANSLATE_NOOP("QObject", "Bowed Glass"),
    QT_TRANSLATE_NOOP("QObject", "Metal Pad"),
    QT_TRANSLATE_NOOP("QObject", "Halo Pad"),
    QT_TRANSLATE_NOOP("QObject", "Sweep Pad"),
    QT_TRANSLATE_NOOP("QObject", "Ice Rain"),
    QT_TRANSLATE_NOOP("QObject", "Soundtrack"),
    QT_TRANSLATE_NOOP("QObject", "Crystal"),
    QT_TRANSLATE_NOOP("QObject", "Atmosphere"),
    QT_TRANSLATE_NOOP("QObject", "Brightness"),
    QT_TRANSLATE_NOOP("QObject", "Goblin"),
    QT_TRANSLATE_NOOP("QObject", "Echo Drops"),
    QT_TRANSLATE_NOOP("QObject", "Star Theme"),
    QT_TRANSLATE_NOOP("QObject", "Sitar"),
    QT_TRANSLATE_NOOP("QObject", "Banjo"),
    QT_TRANSLATE_NOOP("QObject", "Shamisen"),
    QT_TRANSLATE_NOOP("QObject", "Koto"),
    QT_TRANSLATE_NOOP("QObject", "Kalimba"),
    QT_TRANSLATE_NOOP("QObject", "Bagpipes"),
    QT_TRANSLATE_NOOP("QObject", "Fiddle"),
    QT_TRANSLATE_NOOP("QObject", "Shenai"),
    QT_TRANSLATE_NOOP("QObject", "Tinker Bell"),
    QT_TRANSLATE_NOOP("QObject", "Agogo"),
    QT_TRANSLATE_NOOP("QObject", "Steel Drums"),
    QT_TRANSLATE_NOOP("QObject", "Wood Block"),
    QT_TRANSLATE_NOOP("QObject", "Taiko Drum"),
    QT_TRANSLATE_NOOP("QObject", "Melodic Tom"),
    QT_TRANSLATE_NOOP("QObject", "Synth Drum"),
    QT_TRANSLATE_NOOP("QObject", "Reverse Cymbal"),
    QT_TRANSLATE_NOOP("QObject", "Fret Noise"),
    QT_TRANSLATE_NOOP("QObject", "Breath Noise"),
    QT_TRANSLATE_NOOP("QObject", "Seashore"),
    QT_TRANSLATE_NOOP("QObject", "Birds"),
    QT_TRANSLATE_NOOP("QObject", "Telephone 1"),
    QT_TRANSLATE_NOOP("QObject", "Helicopter"),
    QT_TRANSLATE_NOOP("QObject", "Applause"),
    QT_TRANSLATE_NOOP("QObject", "Gun Shot"),
};

// Counts UTF-8 characters by skipping continuation bytes, which have the bit pattern 10xxxxxx. The
// two bytes C3 A9 of an accented e count as one.
int CountCharacters(const QByteArray& bytes)
{
    int nCount = 0;
    for (char c : bytes) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++nCount;
    }
    return nCount;
}

// The next line without its line feed; false at the end of the file. A line longer than the
// limit is consumed to its end and reported as too long, so that the reader always moves on.
bool ReadLine(QIODevice& file, QByteArray& line, bool& bTooLong)
{
    if (file.atEnd())
        return false;
    // 4092 bytes are enough for 1023 characters of four bytes, and two more leave room for a line
    // ending. A piece without a line feed is therefore either the last line of the file or the
    // start of an over-long one.
    line = file.readLine(kMaxLineBytes + 2);
    bTooLong = false;
    if (line.endsWith('\n')) {
        line.chop(1);
    } else if (!file.atEnd()) {
        bTooLong = true;
        // The remainder is read in pieces and dropped, so a huge line does not have to fit in
        // memory. An empty piece ends the loop too, which covers the end of the file and a failed
        // read.
        QByteArray rest;
        do {
            rest = file.readLine(4096);
        } while (!rest.isEmpty() && !rest.endsWith('\n'));
    }
    // The byte limit alone is too generous for short characters: 2000 ASCII letters fit into one
    // read but exceed the 1023 characters allowed.
    if (CountCharacters(line) > kMaxLineCharacters)
        bTooLong = true;
    return true;
}

// The decimal prefix of the text, as the C library reads it, kept within the int range.
int DecimalPrefix(const QByteArray& text)
{
    // Reading stops at the first character that is not a digit: "12abc" gives 12, while "abc" and
    // an empty text give 0. A result of 0 thus does not prove that a number was there, and the
    // caller has to look at the text itself.
    int nPos = 0;
    const int nLength = static_cast<int>(text.size());
    bool bNegative = false;
    if (nPos < nLength && (text[nPos] == '-' || text[nPos] == '+'))
        bNegative = text[nPos++] == '-';
    long long nValue = 0;
    while (nPos < nLength && text[nPos] >= '0' && text[nPos] <= '9') {
        nValue = nValue * 10 + (text[nPos++] - '0');
        // Testing after each digit stops a long run of digits before the 64-bit value can
        // overflow. "2147483648" returns INT_MAX, and the same digits after a minus sign return
        // INT_MIN.
        if (nValue > INT_MAX)
            return bNegative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(bNegative ? -nValue : nValue);
}

// The result can be null, so both callers test it before use.
IPropertiesOwner* ApplicationProperties()
{
    return CGProperties::getInstance().m_pApp;
}

// Without an application object the path is silently not remembered; the load or save that called
// this still counts as successful.
void StoreCustomNamesPath(const CString& strPath)
{
    if (IPropertiesOwner* pOwner = ApplicationProperties())
        pOwner->SetHiddenPropertyValue_string(CMidiInstruments::kCustomNamesPathProperty, strPath);
}

} // namespace

// Rows are found by using the set value as the index, so their order must follow the values of
// INSTR_IDENT and DRUM_IDENT, 0 to 12. A row with a count of 0 yields no string-table name, which
// is how the numeric sets come to show plain numbers.
const int32_t CMidiInstruments::Instruments[kSetCount][5] = {
    {INSTR_GENERAL_MIDI, 20756, 22001, 0, 128},
    {INSTR_MT32, 20757, 22129, 0, 128},
    {INSTR_ROLAND_GS, 20758, 22001, 0, 128},
    {INSTR_YAMAHA_XG, 20759, 22001, 0, 128},
    {INSTR_NUMERIC, 20760, 0, 0, 0},
    // The SoundFont's names come from its own list, not from string ids.
    {INSTR_GENERAL_USER_GS, 64752, 0, 0, 128},
    {INSTR_CUSTOM, 20761, 0, 0, 0},
    {DRUM_NONE, 20762, 0, 0, 0},
    {DRUM_GENERAL_MIDI, 20763, 22301, 35, 47},
    {DRUM_ROLAND_GS, 20764, 22301, 35, 47},
    {DRUM_YAMAHA_XG, 20765, 22301, 35, 47},
    {DRUM_NUMERIC, 20766, 0, 0, 0},
    {DRUM_CUSTOM, 20767, 0, 0, 0},
};

// Both arrays start out with empty strings, and an empty entry is displayed as its number.
CString CMidiInstruments::m_InstrCustom[kNumberCount];
CString CMidiInstruments::m_DrumCustom[kNumberCount];

// The list is built once, on the first call, and the returned reference stays valid afterwards.
// Translators have to be installed before that call, since a later change of language does not
// alter the stored names.
const std::vector<CString>& GetGeneralUserInstrumentList()
{
    static const std::vector<CString> names = [] {
        std::vector<CString> list;
        list.reserve(kGeneralUserNames.size());
        for (const char* pszName : kGeneralUserNames)
            list.emplace_back(QCoreApplication::translate("QObject", pszName));
        return list;
    }();
    return names;
}

CString CMidiInstruments::GetInstrSetName(int nSet)
{
    // The check must precede the table access. Drum sets share the table, so GetDrumSetName can
    // pass its value straight through: DRUM_GENERAL_MIDI is 8 and reads row 8, string id 20763.
    if (nSet < 0 || nSet >= kSetCount)
        return CString();
    return GetMFCString(static_cast<unsigned int>(Instruments[nSet][kColumnSetName]));
}

CString CMidiInstruments::GetDrumSetName(int nSet)
{
    return GetInstrSetName(nSet);
}

CString CMidiInstruments::UnnamedNumber(int nNumber)
{
    CString strName;
    // The addition is done unsigned, so even INT_MAX cannot cause a signed overflow. Program 0
    // becomes " - 1 - ".
    strName.Format(" - %u - ", static_cast<unsigned int>(nNumber) + 1u);
    return strName;
}

CString CMidiInstruments::GetInstrName(int nNumber, int nSet)
{
    CString strName;
    if (nSet == INSTR_CUSTOM) {
        if (IsNumber(nNumber))
            strName = m_InstrCustom[nNumber];
    } else if (nSet == INSTR_GENERAL_USER_GS) {
        if (IsNumber(nNumber))
            strName = GetGeneralUserInstrumentList()[static_cast<size_t>(nNumber)];
    } else if (nSet >= 0 && nSet < kSetCount) {
        const int32_t* pRow = Instruments[nSet];
        const int nFirst = pRow[kColumnFirstNumber];
        // The lower bound is tested first, which keeps the subtraction from going negative. For
        // DRUM_GENERAL_MIDI, key 35 gives string id 22301 and key 81 gives 22347; key 82 has
        // offset 47, is refused and shows as " - 83 - ".
        if (nNumber >= nFirst && nNumber - nFirst < pRow[kColumnCount])
            strName = GetMFCString(static_cast<unsigned int>(pRow[kColumnFirstName] + nNumber - nFirst));
    }
    // One fallback serves every branch: an unset custom name, a number out of range, an unknown
    // set and an empty string from the table.
    if (strName.IsEmpty())
        strName = UnnamedNumber(nNumber);
    return strName;
}

CString CMidiInstruments::GetDrumName(int nKey, int nSet)
{
    // The custom drum set has to be handled here, because GetInstrName knows only the custom
    // instrument array and would find a count of 0 in the row of DRUM_CUSTOM.
    if (nSet != DRUM_CUSTOM)
        return GetInstrName(nKey, nSet);
    CString strName;
    if (IsNumber(nKey))
        strName = m_DrumCustom[nKey];
    if (strName.IsEmpty())
        strName = UnnamedNumber(nKey);
    return strName;
}

// Every entry ends up filled: drum keys outside 35 to 81 receive their number text as an ordinary
// stored name.
void CMidiInstruments::CreateDefaultCustom()
{
    for (int n = 0; n < kNumberCount; ++n) {
        m_InstrCustom[n] = GetInstrName(n, INSTR_GENERAL_MIDI);
        m_DrumCustom[n] = GetInstrName(n, DRUM_GENERAL_MIDI);
    }
}

// Writes the names of the two given sets, which need not be the custom ones, and leaves the custom
// arrays unchanged. They take over the written names only when the file is loaded.
bool CMidiInstruments::SaveInstrNames(int nInstrSet, int nDrumSet, const CString& strPath)
{
    QByteArray text;
    // The names go out byte for byte: a formatting pass would turn a carriage return inside a
    // name into a line break, and the rest of the name into a line of its own.
    auto addSection = [&text](const char* pszSection, auto nameOf) {
        text += pszSection;
        text += '\n';
        for (int n = 0; n < kNumberCount; ++n) {
            text += QByteArray::number(n);
            text += '=';
            // The string may be a temporary, which lives until the end of this statement; the
            // append copies its bytes before that.
            text += nameOf(n).GetString();
            text += '\n';
        }
    };
    addSection(kInstrumentSection, [nInstrSet](int n) { return GetInstrName(n, nInstrSet); });
    // The custom drum names go out as they are, even empty ones.
    addSection(kDrumSection,
               [nDrumSet](int n) { return nDrumSet == DRUM_CUSTOM ? m_DrumCustom[n] : GetInstrName(n, nDrumSet); });
    if (!WriteWholeFile(QString(strPath), text))
        return false;
    // Recorded only after a successful write, so a failed save keeps the property pointing to the
    // earlier file.
    StoreCustomNamesPath(strPath);
    return true;
}

// Entries in the file overwrite the custom arrays one by one, and numbers it does not mention keep
// their present names. Once the file opens the result is true, even if no line in it was usable.
bool CMidiInstruments::LoadInstrNames(const CString& strPath)
{
    QFile file{QString(strPath)};
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Entries ahead of the first heading count as instrument names.
    CString* pSection = m_InstrCustom;
    QByteArray line;
    bool bTooLong = false;
    while (ReadLine(file, line, bTooLong)) {
        if (bTooLong) {
            qCWarning(lcScore) << "Skipped an over-long line of the custom-names file" << QString(strPath);
            continue;
        }
        // This also removes the carriage return left over from a CR LF line ending, without which
        // the headings would not match.
        line = line.trimmed();
        if (line == kInstrumentSection) {
            pSection = m_InstrCustom;
            continue;
        }
        if (line == kDrumSection) {
            pSection = m_DrumCustom;
            continue;
        }
        // The split is at the first equals sign, so a name may contain further ones: "5=A=B" gives
        // program 5 the name "A=B".
        const qsizetype nEquals = line.indexOf('=');
        if (nEquals < 0)
            continue;
        const QByteArray key = line.left(nEquals).trimmed();
        const int nNumber = DecimalPrefix(key);
        // "00" and "+0" name no program: only the plain "0" does.
        if (key == "0" || (nNumber >= 1 && nNumber < kNumberCount))
            pSection[nNumber] = CString(line.mid(nEquals + 1).trimmed().toStdString());
    }
    StoreCustomNamesPath(strPath);
    return true;
}

void CMidiInstruments::InitializeCustomInstrNames()
{
    CString strPath;
    if (IPropertiesOwner* pOwner = ApplicationProperties())
        strPath = pOwner->GetHiddenPropertyValue_string(kCustomNamesPathProperty);
    // The defaults are used when no path is stored or the file cannot be opened.
    if (strPath.IsEmpty() || !LoadInstrNames(strPath))
        CreateDefaultCustom();
}

bool CMidiInstruments::IsStorableName(const CString& strName)
{
    const char* psz = strName.GetString();
    return std::none_of(psz, psz + strName.GetLength(), [](char c) {
        // Without the cast, the bytes of non-ASCII UTF-8 characters would be negative where char
        // is signed and would be rejected as control characters. An empty name passes.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// Changes the array in memory only; SaveInstrNames is what writes it to a file.
bool CMidiInstruments::SetCustomInstrName(int nNumber, const CString& strName)
{
    if (!IsNumber(nNumber) || !IsStorableName(strName))
        return false;
    m_InstrCustom[nNumber] = strName;
    return true;
}

bool CMidiInstruments::SetCustomDrumName(int nNumber, const CString& strName)
{
    if (!IsNumber(nNumber) || !IsStorableName(strName))
        return false;
    m_DrumCustom[nNumber] = strName;
    return true;
}

} // namespace vq
