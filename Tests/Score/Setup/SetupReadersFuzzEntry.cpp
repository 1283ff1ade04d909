/*
 * Holds one check per set-up reader, each turning raw bytes into the form its reader takes: text,
 * a byte range, a loader, or a file in a shared temporary folder. Refused input usually passes,
 * provided the reader reports it and leaves the expected state behind. Accepted input must respect
 * the reader's limits, and where a writer exists the data must survive being written and read
 * again. The file-based checks reuse fixed file names and one changes static name tables, so calls
 * must not run at the same time.
 */
#include "Score/Setup/SetupReadersFuzzEntry.h"

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Part/DrumSetTemplates.h"
#include "Score/Page/PageLayoutsFile.h"
#include "Score/Setup/CustTabTemplates.h"
#include "Score/Setup/ETextStyleLib.h"
#include "Score/Setup/MidiInstruments.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/PalSavedState.h"
#include "Score/Setup/StaveSizes.h"
#include "Score/Setup/Voices.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ZAZStreamBuilder.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <array>
#include <string>

namespace vq::test {

namespace {

QByteArray AsBytes(const uint8_t* pData, size_t nSize)
{
    return QByteArray(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
}

// The readers of files read files only; one folder serves every input.
QTemporaryDir& Folder()
{
    // Made on the first call and kept until the process ends; each check overwrites its own file
    // names.
    static QTemporaryDir dir;
    return dir;
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The file closes when the function returns, so buffered bytes are flushed before a reader
    // opens the path.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unopened file looks the same as an empty one here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The custom names are the program's own state: an input leaves them as it found them.
class SavedCustomNames
{
public:
    // Copies both static tables whole, before the caller changes them.
    SavedCustomNames()
    {
        for (int n = 0; n < CMidiInstruments::kNumberCount; ++n) {
            m_instruments[static_cast<size_t>(n)] = CMidiInstruments::m_InstrCustom[n];
            m_drums[static_cast<size_t>(n)] = CMidiInstruments::m_DrumCustom[n];
        }
    }
    // Runs on every return path of the caller, including the early failures.
    ~SavedCustomNames()
    {
        for (int n = 0; n < CMidiInstruments::kNumberCount; ++n) {
            CMidiInstruments::m_InstrCustom[n] = m_instruments[static_cast<size_t>(n)];
            CMidiInstruments::m_DrumCustom[n] = m_drums[static_cast<size_t>(n)];
        }
    }
    // A copy would restore the tables a second time, possibly over names set since.
    SavedCustomNames(const SavedCustomNames&) = delete;
    SavedCustomNames& operator=(const SavedCustomNames&) = delete;

private:
    std::array<CString, CMidiInstruments::kNumberCount> m_instruments;
    std::array<CString, CMidiInstruments::kNumberCount> m_drums;
};

} // namespace

bool FuzzVoiceTemplateText(const uint8_t* pData, size_t nSize)
{
    CVoices voices;
    // The text is built with its size, so zero bytes in the input reach the reader.
    if (!voices.LoadFromText(std::string(reinterpret_cast<const char*>(pData), nSize)))
        return true;
    if (voices.GetCount() < 1 || voices.GetCount() > CVoices::kMaxVoices)
        return false;
    const std::string first = voices.ToText();
    CVoices again;
    // The counts are compared as well as the texts, so a voice lost in writing is noticed even if
    // the shorter text is itself stable.
    return again.LoadFromText(first) && again.GetCount() == voices.GetCount() && again.ToText() == first;
}

bool FuzzVoiceTableFile(const uint8_t* pData, size_t nSize)
{
    const QString in = Folder().filePath("instemp.def"), out = Folder().filePath("instemp-out.def");
    // Here false means that the input could not be stored, not that the reader misbehaved.
    if (!WriteAll(in, AsBytes(pData, nSize)))
        return false;
    // Never loaded into, so it stays the reference for what a failed load must leave untouched.
    const CVoices builtIn;
    CVoices voices;
    VoiceTableError error = VoiceTableError::None;
    // Return value and error must agree: a refusal carries a reason and leaves the built-in
    // voices, a success leaves the error at None.
    if (!voices.LoadFromFile(in.toUtf8().constData(), &error))
        return error != VoiceTableError::None && voices.ToText() == builtIn.ToText();
    if (error != VoiceTableError::None || voices.GetCount() < 1 || voices.GetCount() > CVoices::kMaxVoices)
        return false;
    if (!voices.SaveToFile(out.toUtf8().constData()))
        return false;
    CVoices again;
    // Compares the tables as text, not the two files byte for byte.
    return again.LoadFromFile(out.toUtf8().constData()) && again.ToText() == voices.ToText();
}

bool FuzzNewScoreTemplateList(const uint8_t* pData, size_t nSize)
{
    CNewScoreTemplates templates;
    // No result is looked at: whatever the reader keeps of the input must be within the limits,
    // even if that is nothing.
    templates.LoadFromText(AsBytes(pData, nSize));
    if (templates.GetCount() < 0 || templates.GetCount() > CNewScoreTemplates::kMaxTemplates)
        return false;
    for (int i = 0; i < templates.GetCount(); ++i) {
        const CNewScoreTemplates::TemplateInfo& info = templates.GetTemplate(i);
        if (info.m_nStaves < 0 || info.m_nStaves > CNewScoreTemplates::kMaxStaves)
            return false;
        // Ids may repeat, and the lookup may then stop at an earlier template. If templates 2 and
        // 5 share an id, looking up the id of 5 may give 2 but not 6 or a negative index.
        const int found = templates.FindTemplateById(info.m_strId);
        if (found < 0 || found > i)
            return false;
    }
    return true;
}

bool FuzzCustomInstrumentNames(const uint8_t* pData, size_t nSize)
{
    // Must come before CreateDefaultCustom, which would otherwise replace the names that are to be
    // restored.
    const SavedCustomNames saved;
    const QString in = Folder().filePath("names.txt"), out = Folder().filePath("out.txt"),
                  out2 = Folder().filePath("out2.txt"), out3 = Folder().filePath("out3.txt");
    if (!WriteAll(in, AsBytes(pData, nSize)))
        return false;
    // Gives each input the same starting names, so that a result does not depend on the input
    // before it.
    CMidiInstruments::CreateDefaultCustom();
    // Unlike most checks here, a refusal is a failure: this reader is expected to accept any
    // bytes.
    if (!CMidiInstruments::LoadInstrNames(CString(in.toStdString())))
        return false;
    // What a save writes for every number; a reader trims a name, and an empty instrument name
    // is written as its stand-in " - n - ".
    const auto written = [](auto nameOf) {
        std::array<QByteArray, CMidiInstruments::kNumberCount> names;
        for (int n = 0; n < CMidiInstruments::kNumberCount; ++n)
            names[static_cast<size_t>(n)] = QByteArray(nameOf(n).GetString()).trimmed();
        return names;
    };
    const auto instruments = written([](int n) { return CMidiInstruments::GetInstrName(n, INSTR_CUSTOM); });
    const auto drums = written([](int n) { return CMidiInstruments::m_DrumCustom[n]; });
    if (!CMidiInstruments::SaveInstrNames(INSTR_CUSTOM, DRUM_CUSTOM, CString(out.toStdString())))
        return false;
    // Blanks both tables, so that the names compared below can only come from the saved file.
    // Otherwise a line missing from the file would be hidden by the name still in memory.
    for (int n = 0; n < CMidiInstruments::kNumberCount; ++n) {
        CMidiInstruments::m_InstrCustom[n] = CString();
        CMidiInstruments::m_DrumCustom[n] = CString();
    }
    if (!CMidiInstruments::LoadInstrNames(CString(out.toStdString())))
        return false;
    for (int n = 0; n < CMidiInstruments::kNumberCount; ++n) {
        const auto at = static_cast<size_t>(n);
        if (instruments[at] != CMidiInstruments::m_InstrCustom[n].GetString()
            || drums[at] != CMidiInstruments::m_DrumCustom[n].GetString())
            return false;
    }
    // From the second save on the bytes hold (the first can still write a stand-in or a name
    // with spaces around it, which a reader trims).
    return CMidiInstruments::SaveInstrNames(INSTR_CUSTOM, DRUM_CUSTOM, CString(out2.toStdString()))
           && CMidiInstruments::LoadInstrNames(CString(out2.toStdString()))
           && CMidiInstruments::SaveInstrNames(INSTR_CUSTOM, DRUM_CUSTOM, CString(out3.toStdString()))
           && ReadAll(out3) == ReadAll(out2);
}

bool FuzzTextStyleLibrary(const uint8_t* pData, size_t nSize)
{
    // Has to be set before the path is asked for, and stays set until the function returns so that
    // both libraries use the temporary folder.
    const ScopedEnvironment data("XDG_DATA_HOME", Folder().filePath("data").toUtf8().constData());
    const QString path = QString::fromUtf8(CETextStyleLib::GetLibraryPath().GetString());
    // The library file lies in a folder that may not exist yet, and QFile does not create folders.
    if (!QDir().mkpath(QFileInfo(path).path()) || !WriteAll(path, AsBytes(pData, nSize)))
        return false;
    int count = 0;
    {
        // Read when made, written back (or left) when it goes.
        CETextStyleLib lib;
        count = lib.GetSize();
        if (count > CETextStyleLib::kMaxStyles)
            return false;
    }
    // Read only after the block above has destroyed the library, so any write from its destructor
    // is included. This is the reference, not the input, because that write may have changed the
    // file.
    const QByteArray first = ReadAll(path);
    int again = 0;
    {
        CETextStyleLib lib;
        again = lib.GetSize();
    }
    // The second library is gone too by now: opening and closing an unchanged library must neither
    // lose a style nor alter a byte.
    return again == count && ReadAll(path) == first;
}

bool FuzzStaveSizes(const uint8_t* pData, size_t nSize)
{
    auto loader = MakeLoader(Bytes(pData, pData + nSize));
    CStaveSizes sizes;
    const bool bRead = sizes.ImportFromZAZ1x(*loader);
    // The limits hold whether or not the read succeeded, since entries may have been taken before
    // a failure. The last test asks for exactly one of the two: a successful read, or a loader
    // marked as failed.
    return sizes.GetCount() >= 0 && sizes.GetCount() <= CStaveSizes::kMaxEntries
           && loader->GetPosition() <= loader->GetLength() && bRead != loader->HasFailed();
}

bool FuzzPaletteBlock(const uint8_t* pData, size_t nSize)
{
    auto loader = MakeLoader(Bytes(pData, pData + nSize));
    const bool bRead = CPalSavedState::Load(*loader);
    // Load only steps over the block, so there is no content to check. A damaged block moves the
    // loader to the end of the stream, which still meets the position limit.
    return loader->GetPosition() <= loader->GetLength() && bRead != loader->HasFailed();
}

bool FuzzTabTemplates(const uint8_t* pData, size_t nSize)
{
    CCustTabTemplates first;
    // The outcome of the load is not examined; the records that were kept are checked instead.
    first.LoadFromBytes(reinterpret_cast<const char*>(pData), nSize, false);
    for (const auto& [strName, record] : first.Records()) {
        // The stored count and the list must agree as well as lie in range: a record of 6 strings
        // needs exactly 6 pitches.
        if (record.nStrings < CCustTabTemplates::kMinStrings || record.nStrings > CCustTabTemplates::kMaxStrings
            || record.pitches.size() != static_cast<size_t>(record.nStrings))
            return false;
        for (int32_t nPitch : record.pitches) {
            if (nPitch < 0 || nPitch > CCustTabTemplates::kMaxPitch)
                return false;
        }
    }
    const QByteArray bytes = first.UserBytes();
    CCustTabTemplates again;
    again.LoadFromBytes(bytes.constData(), static_cast<size_t>(bytes.size()), false);
    // Comparing the bytes alone would miss a record that UserBytes left out, since the second
    // library would then write the same shorter bytes; the record count catches it.
    return again.Records().size() == first.Records().size() && again.UserBytes() == bytes;
}

bool FuzzDrumSetTemplates(const uint8_t* pData, size_t nSize)
{
    CDrumSetTemplates first;
    // The size is tested first, so begin() is dereferenced only when there is a record.
    if (first.LoadFromBytes(reinterpret_cast<const char*>(pData), nSize) == CDrumSetTemplates::ReadResult::kDefaultOnly)
        return first.Records().size() == 1 && first.Records().begin()->second.drumSet == CDrumSet();
    const QByteArray bytes = first.Bytes();
    CDrumSetTemplates again;
    // The second load must report kRead: falling back to the default map would mean that the
    // written bytes were refused.
    return again.LoadFromBytes(bytes.constData(), static_cast<size_t>(bytes.size()))
               == CDrumSetTemplates::ReadResult::kRead
           && again.Records().size() == first.Records().size() && again.Bytes() == bytes;
}

bool FuzzPageLayouts(const uint8_t* pData, size_t nSize)
{
    const PageLayoutsReadResult read = ReadPageLayouts(std::span<const uint8_t>(pData, nSize));
    // An error must come with no layouts at all, not with those read before it.
    if (read.error != PageLayoutsReadError::kNone)
        return read.layouts.empty();
    if (read.layouts.size() > kMaxPageLayouts)
        return false;
    CZAZSaver saver(CString(""));
    WritePageLayouts(saver, read.layouts);
    const std::vector<uint8_t> written = saver.CopyBuffer();
    // Names in another encoding come back as UTF-8, so the first write is the fixed point.
    const PageLayoutsReadResult again = ReadPageLayouts(written);
    // Layouts are compared before bytes, so a value changed by writing is caught even if later
    // writes agree with each other.
    if (again.error != PageLayoutsReadError::kNone || again.layouts != read.layouts)
        return false;
    // A fresh saver, because the first one already holds the earlier write.
    CZAZSaver second(CString(""));
    WritePageLayouts(second, again.layouts);
    return second.CopyBuffer() == written;
}

} // namespace vq::test
