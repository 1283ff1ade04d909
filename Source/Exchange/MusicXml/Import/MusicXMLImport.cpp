/*
 * Turns a partwise MusicXML tree into one new score part, in which each XML part owns a group of
 * staves and each XML measure is one system. The part list comes first and makes the parts and
 * their first staves; the measures then run one part after another, each moving a clock in the
 * file's divisions as notes, backups and forwards pass. Further staves and systems are made when
 * first needed, within limits. Grace notes that lead into the next measure wait in
 * m_deferredGraces as pointers into the tree, so they are placed before it is freed. Stems,
 * braces, spacing and slurs are settled last.
 */
#include "Exchange/MusicXml/Import/MusicXMLImport.h"

#include "Exchange/ExchangeLogging.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace vq {

namespace {

// The part's first system: an inch of indent, the staff names a quarter inch to its left.
constexpr int kIndentParam = 1;
// The model's length unit follows from this: 9144 to the inch.
constexpr int32_t kIndent = 9144;
constexpr int kNameParam = 3;
// A quarter of the inch above, 9144 / 4 = 2286, negative because it lies to the left.
constexpr int32_t kNamePosition = -2286;
constexpr int32_t kPageTemplateMode = 1;
// A brace group's bracketing bits: member, first, last.
constexpr uint32_t kBraceMember = 0x100;
// Combined with the member bit: in a group of three staves the first gets 0x300, the middle 0x100
// and the last 0x500.
constexpr uint32_t kBraceFirst = 0x200;
constexpr uint32_t kBraceLast = 0x400;
// The template's own transposition, which a new instrument does not take over.
constexpr int kTemplateTransposition = 100;
// A staff's voices, numbered 0 to 3, each with an instrument of its own to set.
constexpr int kVoices = 4;

} // namespace

// Reads the whole number at the front and ignores what follows: " 12" gives 12, "4.5" gives 4, and
// an empty or wordy text gives 0. It never fails, so callers cannot tell a written 0 from an
// unreadable text.
int32_t CMusicXMLImport::ReadNumber(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    bool bNegative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        bNegative = text[at++] == '-';
    int64_t value = 0;
    // The value is held at INT32_MAX + 1 after each digit, so a text of any length cannot overflow
    // the 64 bits. The one beyond the maximum lets -2147483648 come out exactly; for a positive
    // number the final clamp takes it off again.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), int64_t{INT32_MAX} + 1);
    value = bNegative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

CMusicXMLImport::CMusicXMLImport(CScore* pScore, CProgressInterface* pProgress)
    : m_pScore(pScore), m_pProgress(pProgress)
{}

CMusicXMLImport::~CMusicXMLImport() = default;

bool CMusicXMLImport::Import(CScoreOperator* pOperator, const CString& path)
{
    auto document = std::make_unique<CVQXmlDocument>();
    const bool bParsed = document->Parse(path);
    // A failed parse is handed on instead of returned here, so that ImportDocument reports it
    // alike for files and for bytes.
    return ImportDocument(pOperator, std::move(document), bParsed);
}

bool CMusicXMLImport::ImportBytes(CScoreOperator* pOperator, const uint8_t* pData, size_t nSize)
{
    auto document = std::make_unique<CVQXmlDocument>();
    const bool bParsed = document->ParseBytes(pData, nSize);
    return ImportDocument(pOperator, std::move(document), bParsed);
}

// Takes ownership of the tree so that it can free it halfway. Every return after BeginOperation
// must finish the operation and end the progress part it began.
bool CMusicXMLImport::ImportDocument(CScoreOperator* pOperator, std::unique_ptr<CVQXmlDocument> pDocument, bool bParsed)
{
    const CVQXmlDocument& document = *pDocument;
    // Comes before BeginOperation, so this return has nothing to finish; it also records no error.
    if (!m_pScore || !pOperator)
        return false;
    m_pOperator = pOperator;
    m_pOperator->BeginOperation(0);
    // Two steps: reading the tree, then the work of Postprocess.
    if (m_pProgress)
        m_pProgress->BeginSubproces(2);
    if (!bParsed || !document.GetRoot()) {
        m_error = MusicXmlImportError::NotRead;
        m_xmlError = document.GetError();
        m_nXmlParserCode = document.GetParserCode();
        qCWarning(lcExchange) << "MusicXML import: the XML was not read, reason" << static_cast<int>(m_xmlError)
                              << "parser code" << m_nXmlParserCode << "line" << document.GetErrorLine();
        if (m_pProgress)
            m_pProgress->EndSubproces();
        m_pOperator->FinishOperation();
        return false;
    }
    // The imported parts start from a list of their own. Parts already in the score play the
    // instruments of the list they have: freeing those would leave their staves dangling.
    if (IScoreDocument* pScoreDocument = m_pScore->GetDocument()) {
        if (m_pScore->GetParts().empty())
            pScoreDocument->ReplaceInstrumentList();
        else
            qCInfo(lcExchange) << "MusicXML import: the score has parts; their instrument list is kept";
    }
    // Made before the root's name is checked, since the part list needs the part to put its staves
    // in. With another root the part stays in the score and is laid out, while the result is false
    // and m_error says why.
    CreatePart();
    const CVQXmlElement& root = *document.GetRoot();
    bool bResult = false;
    if (root.Name() == "score-partwise")
        bResult = Import_score_partwise(root);
    else
        m_error = MusicXmlImportError::NotPartwise;
    // The tree is read; the layout after it needs room more than the tree.
    pDocument.reset();
    if (m_pProgress)
        m_pProgress->Step();
    // The references to the document and its root dangle from here on. Postprocess therefore works
    // from the score and from the staves, slurs and stems kept while reading.
    Postprocess();
    if (m_pProgress) {
        m_pProgress->Step();
        m_pProgress->EndSubproces();
    }
    m_pOperator->FinishOperation();
    return bResult;
}

// Makes the one score part that takes the staves of every part in the file, and leaves it in
// m_pPart for the methods below.
void CMusicXMLImport::CreatePart()
{
    auto* pPart = new CPart(m_pOperator->GetNewID());
    // Each ID is drawn in a statement of its own, because the order in which C++ evaluates a
    // call's arguments is not fixed and the numbering would vary with it.
    const uint32_t staffID = m_pOperator->GetNewID();
    const uint32_t systemID = m_pOperator->GetNewID();
    const uint32_t measureID = m_pOperator->GetNewID();
    const uint32_t beginID = m_pOperator->GetNewID();
    const uint32_t endID = m_pOperator->GetNewID();
    pPart->CreatePart(m_pScore, staffID, systemID, measureID, beginID, endID);
    pPart->GetPageTemplates().SetMode(kPageTemplateMode);
    m_pScore->AddPart(pPart);
    m_pPart = pPart;
    if (CSystem* pFirst = pPart->GetSystemManager() ? pPart->GetSystemManager()->GetSystemRef(0) : nullptr) {
        pFirst->SetFavouriteSystemParamDirect(kIndentParam, kIndent);
        pFirst->SetFavouriteSystemParamDirect(kNameParam, kNamePosition);
    }
    // The new part already has a staff; this flag makes the first CreateNewStaff take it instead
    // of inserting another.
    m_bFirstStaff = true;
}

// Fills every empty entry from 0 to nIndex, not only the last, so a file that names staff 3 first
// gets staves 1 to 3. Returns the number of entries, or -1 when nothing was made or a staff could
// not be had.
int CMusicXMLImport::CreateNewStaff(SXmlPart& part, int nIndex)
{
    CSystemManager* pManager = m_pPart ? m_pPart->GetSystemManager() : nullptr;
    if (!pManager || nIndex < 0)
        return -1;
    const auto index = static_cast<size_t>(nIndex);
    // An entry that exists also gives -1; GetStaff looks before it asks.
    if (index < part.staves.size() && part.staves[index])
        return -1;
    // Every missing entry up to this one makes a staff (but the part's first, which exists): a
    // staff number the score part cannot hold makes none of them.
    int64_t missing = static_cast<int64_t>(index) + 1;
    // For index 2 with only entry 0 filled, 3 - 1 = 2 staves are missing.
    for (size_t k = 0; k <= index && k < part.staves.size(); ++k)
        missing -= part.staves[k] ? 1 : 0;
    // While the part's first staff is unused it is counted both as existing and as missing, hence
    // the 1 taken off: 1 + 1 - 1 = 1 for the first part.
    const int64_t staves = pManager->GetNumOfStaffs() + missing - (m_bFirstStaff ? 1 : 0);
    // Each staff has a measure in each system, so their product is held to kMaxMeasures. The test
    // stands before the resize, because a huge staff number would otherwise allocate that many
    // entries first.
    if (staves > CSystemManager::kMaxStaves
        || staves * static_cast<int64_t>(pManager->GetNumOfSystems()) > kMaxMeasures) {
        qCWarning(lcExchange) << "MusicXML import: staff" << nIndex + 1 << "would need" << staves << "staves";
        return -1;
    }
    if (part.staves.size() <= index)
        part.staves.resize(index + 1);
    for (size_t k = 0; k <= index; ++k) {
        if (part.staves[k])
            continue;
        CStaff* pStaff = nullptr;
        if (m_bFirstStaff) {
            pStaff = pManager->GetStaffRef(0);
            m_bFirstStaff = false;
        } else {
            // A further staff goes directly below the one before it in its own XML part. With part
            // 1 in row 0 and part 2 in row 1, a second staff for part 1 goes in at row 1, ahead of
            // part 2's. A part's first staff goes to the bottom.
            const int row = k > 0 && part.staves[k - 1] && part.staves[k - 1]->staff
                                ? part.staves[k - 1]->staff->GetPosition() + 1
                                : pManager->GetNumOfStaffs();
            pStaff = pManager->InsertNewStaff(m_pOperator->GetNewID(), STAFF_NORMAL, row);
        }
        if (!pStaff)
            return -1;
        pStaff->CreateAllMeasures(m_pOperator, m_pScore->GetIDGen());
        auto entry = std::make_unique<SXmlStaff>();
        entry->staff = pStaff;
        part.staves[k] = std::move(entry);
    }
    return static_cast<int>(part.staves.size());
}

// Finds the entry or makes it on demand, and gives null for a negative index or when
// CreateNewStaff refuses, so callers have to test the result. The entries are held by unique_ptr,
// so a returned pointer survives a later resize of the vector.
CMusicXMLImport::SXmlStaff* CMusicXMLImport::GetStaff(SXmlPart& part, int nIndex)
{
    if (nIndex < 0)
        return nullptr;
    const auto index = static_cast<size_t>(nIndex);
    if (index >= part.staves.size() || !part.staves[index])
        CreateNewStaff(part, nIndex);
    return index < part.staves.size() ? part.staves[index].get() : nullptr;
}

// Measure n of every XML part lies in system n. The first part appends systems as it goes; later
// parts find them and add more only if they are longer. Null means the measure cannot be held,
// though systems appended before the limit was met stay.
CSystem* CMusicXMLImport::CreateNewSystem(int nMeasure)
{
    CSystemManager* pManager = m_pPart ? m_pPart->GetSystemManager() : nullptr;
    if (!pManager || nMeasure < 0)
        return nullptr;
    while (static_cast<int64_t>(pManager->GetNumOfSystems()) <= nMeasure) {
        // Counts the system about to be added, across all staves made so far; CreateNewStaff keeps
        // the same limit from the other side.
        if (static_cast<int64_t>(pManager->GetNumOfSystems() + 1) * pManager->GetNumOfStaffs() > kMaxMeasures) {
            qCWarning(lcExchange) << "MusicXML import: measure" << nMeasure + 1 << "is past what a score holds";
            return nullptr;
        }
        if (!pManager->InsertNewSystem(m_pOperator, static_cast<int>(pManager->GetNumOfSystems()), false))
            return nullptr;
    }
    return pManager->GetSystemRef(nMeasure);
}

// Looks among the parts that the part list has registered. Where an id was given twice, the first
// one is found.
int CMusicXMLImport::FindXMLPart(const CString& id) const
{
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (std::string(m_parts[i]->id) == std::string(id))
            return static_cast<int>(i);
    }
    return -1;
}

bool CMusicXMLImport::Import_score_partwise(const CVQXmlElement& root)
{
    if (!root.FirstChild()) {
        m_error = MusicXmlImportError::EmptyDocument;
        return false;
    }
    // Taken over the whole tree, before any part is read.
    m_nCommonTimeStep = CommonTimeStep(root);
    if (m_pProgress)
        m_pProgress->BeginSubproces(root.ChildCount());
    // Children are taken in file order. A part that comes before the part list finds no entry of
    // its id and is passed over, as are elements of other names.
    for (const CVQXmlElement* pChild = root.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "part-list")
            Import_part_list(*pChild);
        else if (pChild->Name() == "part")
            Import_part(*pChild);
        if (m_pProgress)
            m_pProgress->Step();
    }
    if (m_pProgress)
        m_pProgress->EndSubproces();
    return true;
}

// The greatest common divisor of all durations and divisions of all parts. With divisions of 480
// and durations of 240 and 360 the step is 120.
int64_t CMusicXMLImport::CommonTimeStep(const CVQXmlElement& root)
{
    // Starting from 0 works because gcd(0, x) is x, so the first number is taken as it is.
    int64_t step = 0;
    const auto take = [&step](const CVQXmlElement* pNumber) {
        // Widened before the sign is dropped, since the smallest 32-bit number has no positive
        // counterpart in 32 bits.
        if (pNumber)
            step = std::gcd(step, std::llabs(int64_t{ReadNumber(*pNumber)}));
    };
    for (const CVQXmlElement* pPart = root.FirstChild(); pPart; pPart = pPart->NextSibling()) {
        if (pPart->Name() != "part")
            continue;
        for (const CVQXmlElement* pMeasure = pPart->FirstChild(); pMeasure; pMeasure = pMeasure->NextSibling()) {
            for (const CVQXmlElement* pChild = pMeasure->FirstChild(); pChild; pChild = pChild->NextSibling()) {
                const std::string_view name = pChild->Name();
                if (name == "note" || name == "backup" || name == "forward")
                    take(pChild->FindChild("duration"));
                else if (name == "attributes")
                    take(pChild->FindChild("divisions"));
            }
        }
    }
    // A tree with no such numbers, or only zeros, leaves 0, and 1 is returned in its place.
    return std::max<int64_t>(step, 1);
}

void CMusicXMLImport::Import_part_list(const CVQXmlElement& element)
{
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "score-part")
            Import_score_part(*pChild);
    }
}

// Registers one part of the list. An empty element is not registered, so a part that refers to it
// is passed over later.
void CMusicXMLImport::Import_score_part(const CVQXmlElement& element)
{
    if (!element.FirstChild())
        return;
    auto part = std::make_unique<SXmlPart>();
    element.Attribute("id", part->id);
    // Making the staff here puts the parts' first staves in the order of the part list and gives
    // the names below something to go to. It may be null when the score is full; the part is
    // registered even then.
    SXmlStaff* pFirst = GetStaff(*part, 0);
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "part-name") {
            part->name = CString(pChild->Text());
            if (pFirst && pFirst->staff)
                pFirst->staff->SetNameDirect(part->name);
        } else if (pChild->Name() == "part-abbreviation") {
            if (pFirst && pFirst->staff)
                pFirst->staff->SetAbbreviationDirect(CString(pChild->Text()));
        } else if (pChild->Name() == "score-instrument") {
            Import_scoreInstrument(*pChild, *part);
        } else if (pChild->Name() == "midi-instrument") {
            Import_midiInstrument(*pChild, *part);
        }
    }
    m_parts.push_back(std::move(part));
}

// Notes an instrument under its id; the first of an id wins. The name is the text of the first
// child element, whatever that child is called, and without one the instrument is ignored.
void CMusicXMLImport::Import_scoreInstrument(const CVQXmlElement& element, SXmlPart& part)
{
    CString id;
    if (!element.Attribute("id", id) || part.instruments.count(std::string(id)) != 0 || !element.FirstChild())
        return;
    const std::string name = element.FirstChild()->Text();
    if (name.empty())
        return;
    CXmlInstrument instrument;
    instrument.name = CString(name);
    part.instruments.emplace(std::string(id), instrument);
}

void CMusicXMLImport::Import_midiInstrument(const CVQXmlElement& element, SXmlPart& part)
{
    CString id;
    if (!element.Attribute("id", id) || !element.FirstChild())
        return;
    // Only ids that a score-instrument has already entered are filled in, so those elements must
    // come first within the score-part.
    const auto found = part.instruments.find(std::string(id));
    if (found == part.instruments.end())
        return;
    CXmlInstrument& instrument = found->second;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        const std::string text = pChild->Text();
        if (text.empty())
            continue;
        const int64_t value = ReadNumber(text);
        if (pChild->Name() == "midi-channel") {
            // The file counts channels and programs from 1 and the model from 0, so 1 becomes 0.
            // The subtraction is done in 64 bits, where the smallest 32-bit number does not
            // overflow.
            instrument.channel = static_cast<int32_t>(std::max<int64_t>(value - 1, INT32_MIN));
        } else if (pChild->Name() == "midi-program") {
            instrument.program = static_cast<int32_t>(std::max<int64_t>(value - 1, INT32_MIN));
        } else if (pChild->Name() == "midi-unpitched") {
            // A percussion sound: its key is kept and it is no instrument of its own.
            part.unpitchedKeys[std::string(id)] = static_cast<int32_t>(value);
            // Erasing ends the reference to the instrument, so the method has to return at once;
            // the element's remaining children go unread.
            part.instruments.erase(found);
            return;
        } else if (pChild->Name() == "volume") {
            // Percent to the MIDI range: 100 gives 127, and 80 gives 101.6, cut to 101.
            instrument.volume = static_cast<int32_t>(static_cast<double>(value) * 127 / 100.0);
        } else if (pChild->Name() == "pan") {
            // Degrees from -90 to 90 are moved to 0 to 127: -90 gives 0, 0 gives 63.5 cut to 63,
            // and 90 gives 127.
            instrument.pan = static_cast<int32_t>(static_cast<double>(value) * 63.5 / 90.0 + 63.5);
        }
    }
}

void CMusicXMLImport::Import_part(const CVQXmlElement& element)
{
    CString id;
    element.Attribute("id", id);
    const int index = FindXMLPart(id);
    // A part whose id is not in the part list, or which has no measures, adds nothing to the
    // score.
    if (index < 0 || !element.FirstChild())
        return;
    m_nCurrentPart = index;
    // These start afresh for each part. Beams and ties are cleared here and not in Import_measure,
    // so they can run across barlines but not from one part into the next.
    m_bShown = true;
    m_nStaffLines = 5;
    m_openBeams.clear();
    m_openTies.clear();
    if (m_pProgress)
        m_pProgress->BeginSubproces(element.ChildCount());
    int measure = 0;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        // Measures are counted by position and the file's own numbers are not used. The count goes
        // on even when a measure could not be made, which keeps the parts aligned.
        if (pChild->Name() == "measure")
            Import_measure(*pChild, measure++, index);
        if (m_pProgress)
            m_pProgress->Step();
    }
    // After the last measure no note is left for waiting grace notes to lead to, and the next part
    // resets the state they need.
    FlushDeferredGraces();
    SXmlPart& part = *m_parts[static_cast<size_t>(index)];
    if (!part.instruments.empty()) {
        // One instrument, the first of the container, serves all staves of the part, even when the
        // part lists several.
        const CXmlInstrument& instrument = part.instruments.begin()->second;
        for (const auto& entry : part.staves) {
            for (int voice = 0; entry && entry->staff && voice < kVoices; ++voice) {
                // A voice that is flagged 1 and has an instrument keeps it; any other gets the
                // part's instrument.
                if (entry->voiceFlags[static_cast<size_t>(voice)] != 1 || !entry->staff->GetInstrument(voice))
                    ReplaceMidiInstrument(entry->staff, voice, instrument);
            }
        }
    }
    if (m_pProgress)
        m_pProgress->EndSubproces();
}

// Gives null for whatever is lacking, an empty entry included, so loops over a part's staves need
// no tests of their own.
CMeasure* CMusicXMLImport::MeasureOf(SXmlStaff* pEntry, int nMeasure) const
{
    if (!pEntry || !pEntry->staff || nMeasure < 0)
        return nullptr;
    return pEntry->staff->GetMeasureRef(static_cast<size_t>(nMeasure));
}

// Runs the measure's clock once without importing anything, since whether a grace note is the last
// of its voice shows only when the whole measure is known. With four quarters at divisions 1 and
// then a grace note, the end and the grace note's time are both 4 and no note follows, so it is
// trailing.
std::set<const CVQXmlElement*> CMusicXMLImport::FindTrailingGraces(const CVQXmlElement& measure)
{
    // The time of each grace note, the measure's end, and the staff and voice of each note.
    struct SNote
    {
        const CVQXmlElement* element;
        int64_t key;
        int64_t time;
        bool bGrace;
    };
    std::vector<SNote> notes;
    int64_t t = 0;
    int64_t end = 0;
    // A missing staff or voice counts as 1, and numbers below 1 are raised to 1.
    const auto number = [](const CVQXmlElement& note, const char* name) {
        const CVQXmlElement* pChild = note.FindChild(name);
        return pChild ? int64_t{std::max(1, ReadNumber(*pChild))} : int64_t{1};
    };
    const auto duration = [](const CVQXmlElement& element) {
        const CVQXmlElement* pDuration = element.FindChild("duration");
        return pDuration ? int64_t{ReadNumber(*pDuration)} : int64_t{0};
    };
    for (const CVQXmlElement* pChild = measure.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "note") {
            const bool bGrace = pChild->FindChild("grace") != nullptr;
            // Staff and voice make one key, the staff above the low 32 bits: staff 2, voice 1
            // gives 2 * 4294967296 + 1 = 8589934593. A voice number fits below that, so two pairs
            // cannot share a key.
            notes.push_back(
                {pChild, number(*pChild, "staff") * (int64_t{1} << 32) + number(*pChild, "voice"), t, bGrace});
            // A chord note sounds with the note before it and a grace note takes no time, so
            // neither moves the clock.
            if (!bGrace && !pChild->FindChild("chord"))
                t = std::clamp<int64_t>(t + duration(*pChild), 0, kMaxTime);
        } else if (pChild->Name() == "backup") {
            // Held at 0, so a backup longer than the time passed stops at the start of the
            // measure.
            t = std::clamp<int64_t>(t - duration(*pChild), 0, kMaxTime);
        } else if (pChild->Name() == "forward") {
            t = std::clamp<int64_t>(t + duration(*pChild), 0, kMaxTime);
        }
        end = std::max(end, t);
    }
    // A grace note at the measure's end that no note of its staff and voice follows leads to
    // nothing in this measure.
    std::set<const CVQXmlElement*> trailing;
    std::set<int64_t> followed;
    // Going backwards, the set holds the staves and voices that have an ordinary note later in the
    // file. A measure whose clock never moved has an end of 0, and its grace notes stay where they
    // are.
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        if (!it->bGrace)
            followed.insert(it->key);
        else if (end > 0 && it->time >= end && followed.count(it->key) == 0)
            trailing.insert(it->element);
    }
    return trailing;
}

// Places the waiting grace notes in file order, all starting from time t. The clock and last stem
// are local, so those of the calling measure are not disturbed.
void CMusicXMLImport::PlaceDeferredGraces(int nMeasure, int64_t t)
{
    CDurationChunk* pLastStem = nullptr;
    int64_t time = t;
    for (const CVQXmlElement* pGrace : m_deferredGraces)
        Import_measure_note(*pGrace, m_nDeferredPart, nMeasure, time, pLastStem);
    // Without this the next note would place them a second time.
    m_deferredGraces.clear();
}

void CMusicXMLImport::FlushDeferredGraces()
{
    if (m_deferredGraces.empty())
        return;
    // Without a next measure of their part they stay where the file has them.
    m_spelledNotes.clear();
    // Uses the measure and time noted when they were put off. That measure has already had its
    // alterations applied, so the list of spelled notes is emptied before and the alterations are
    // applied once more for these notes alone.
    PlaceDeferredGraces(m_nDeferredMeasure, m_nDeferredTime);
    ApplyAlterations(m_nDeferredPart, m_nDeferredMeasure);
}

void CMusicXMLImport::Import_measure(const CVQXmlElement& element, int nMeasure, int nPart)
{
    // Waiting grace notes can lead only into the directly following measure of the same part; in
    // any other case they are placed where they stood before this measure begins.
    if (m_nDeferredPart != nPart || m_nDeferredMeasure != nMeasure - 1)
        FlushDeferredGraces();
    CSystem* pSystem = CreateNewSystem(nMeasure);
    if (!pSystem)
        return;
    // State that ends with the measure. It is cleared after the flush above, which still adds to
    // the spelled notes.
    m_openTuplets.clear();
    m_spelledNotes.clear();
    m_voiceEnds.clear();
    m_implicitTuplets.clear();
    m_bracketedMeasures.clear();
    int64_t t = 0;
    CDurationChunk* pLastStem = nullptr;
    if (!element.FirstChild())
        return;
    SetupMeasureStaffLines(nMeasure, nPart);
    // Grace notes after the last note of their voice (after-graces) are timed by the model from
    // the note they lead to, so they lead to the first notes of the next measure.
    const std::set<const CVQXmlElement*> trailing = FindTrailingGraces(element);
    int64_t end = 0;
    // The end is taken after every child, because a backup moves the clock back: four beats, a
    // backup of four and then two beats leave t at 2 but the end at 4.
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild;
         pChild = pChild->NextSibling(), end = std::max(end, t)) {
        if (pChild->Name() == "attributes") {
            Import_measure_attributes(*pChild, nPart, nMeasure, t);
            // In MusicXML the attributes can bring more staves or another number of staff lines,
            // so the lines are set up again.
            SetupMeasureStaffLines(nMeasure, nPart);
        } else if (pChild->Name() == "note" && trailing.count(pChild) != 0) {
            // Only the pointer is kept, so the tree must live until these are placed.
            m_deferredGraces.push_back(pChild);
            m_nDeferredPart = nPart;
            m_nDeferredMeasure = nMeasure;
            m_nDeferredTime = t;
        } else if (pChild->Name() == "note") {
            // The first ordinary note takes the previous measure's grace notes ahead of itself, at
            // time 0. Those put off in this very measure carry its own number and go on waiting.
            if (!m_deferredGraces.empty() && m_nDeferredMeasure == nMeasure - 1)
                PlaceDeferredGraces(nMeasure, 0);
            Import_measure_note(*pChild, nPart, nMeasure, t, pLastStem);
        } else if (pChild->Name() == "backup") {
            Import_measure_backup(*pChild, t);
        } else if (pChild->Name() == "forward") {
            Import_measure_forward(*pChild, nPart, nMeasure, t);
        } else if (pChild->Name() == "direction") {
            Import_measure_direction(*pChild, nPart, nMeasure, t);
        } else if (pChild->Name() == "barline") {
            Import_measure_barline(*pChild, 0, nMeasure);
        } else if (pChild->Name() == "harmony") {
            Import_measure_harmony(*pChild, nPart, nMeasure, t);
        } else if (pChild->Name() == "print") {
            Import_measure_print(*pChild, pSystem);
        }
    }
    // These steps need all notes of the measure: the alterations, the length and then the division
    // into voices.
    ApplyAlterations(nPart, nMeasure);
    FitSystemToContent(pSystem, nMeasure, end);
    for (const auto& entry : m_parts[static_cast<size_t>(nPart)]->staves) {
        if (CMeasure* pMeasure = MeasureOf(entry.get(), nMeasure)) {
            pMeasure->SetShownDirect(m_bShown);
            pMeasure->AutoVoices(m_pOperator);
        }
    }
}

// Called once for each part that has content in the measure, so the result is corrected as longer
// parts come in.
void CMusicXMLImport::FitSystemToContent(CSystem* pSystem, int nMeasure, int64_t nEnd)
{
    // The longest content any part gives the measure, in ticks.
    const auto index = static_cast<size_t>(nMeasure);
    if (m_measureLengths.size() <= index)
        m_measureLengths.resize(index + 1, 0);
    // Divisions count to the quarter, so four times as many make a whole note. With 2 divisions,
    // an end of 6 is 6/8 of a whole, three quarters.
    const int64_t length = nEnd * CTimeSignatureChunk::kTicksPerWhole / (int64_t{4} * m_nDivisions);
    m_measureLengths[index] = std::max(m_measureLengths[index], length);
    const CTimeSignatureChunk* pTime = pSystem->GetTimeSignature();
    if (!pTime)
        return;
    // A pickup, or the bar that completes it, plays its own length, not the meter's.
    const bool bShort = m_measureLengths[index] > 0 && m_measureLengths[index] < pTime->GetTimeDuration();
    // One quarter in a 4/4 measure is shorter than the meter and gives 0; a later part that fills
    // the measure brings it back to 1. A length of 0 says nothing about the measure and keeps the
    // lock.
    const int32_t lock = bShort ? 0 : 1;
    if (pSystem->GetFavouriteSystemParam(CSystem::kLockToTimeSignature) != lock)
        pSystem->SetFavouriteSystemParam(m_pOperator, CSystem::kLockToTimeSignature, lock);
}

void CMusicXMLImport::SetupMeasureStaffLines(int nMeasure, int nPart)
{
    for (const auto& entry : m_parts[static_cast<size_t>(nPart)]->staves) {
        if (CMeasure* pMeasure = MeasureOf(entry.get(), nMeasure))
            pMeasure->AutoSetupNumLines(m_nStaffLines);
    }
}

void CMusicXMLImport::ReplaceMidiInstrument(CStaff* pStaff, int nVoice, const CXmlInstrument& instrument)
{
    IScoreDocument* pDocument = m_pScore->GetDocument();
    CInstrumentList* pList = pDocument ? pDocument->GetInstrumentList() : nullptr;
    CMidiInstrument* pNew = pList ? pList->MakeInstrument() : nullptr;
    // A new instrument implies that there is a list, so the list is used below without another
    // test.
    if (!pStaff || !pNew)
        return;
    if (!instrument.name.IsEmpty())
        pNew->SetName(instrument.name);
    pNew->SetChannel(static_cast<uint8_t>(instrument.channel));
    pNew->SetBasicInstrument(static_cast<uint8_t>(instrument.program));
    pNew->SetVolume(instrument.volume);
    pNew->SetPan(instrument.pan);
    CMidiInstrument* pOld = pStaff->GetInstrument(nVoice);
    // Read before SetInstrument, after which the old instrument may be gone.
    if (pOld && pOld->GetTransposition() != kTemplateTransposition)
        pNew->SetTransposition(pOld->GetTransposition());
    pStaff->SetInstrument(pNew, nVoice);
    // An old instrument of the list goes, unless it is the shared percussion one or another
    // voice still plays it (the staff has already freed one of its own without a list).
    if (!pOld || !pList->Contains(pOld) || pOld == pStaff->GetPercussionInstrument())
        return;
    CSystemManager* pManager = m_pPart->GetSystemManager();
    // Searches all staves and voices, this staff included. When four voices share an instrument
    // and are replaced in turn, the first three calls find it still in use and the fourth deletes
    // it.
    for (int row = 0; row < pManager->GetNumOfStaffs(); ++row) {
        for (int voice = 0; voice < kVoices; ++voice) {
            if (pManager->GetStaffRef(row)->GetInstrument(voice) == pOld)
                return;
        }
    }
    pList->DeleteInstrument(pOld);
}

void CMusicXMLImport::SetStemsByRule()
{
    CSystemManager* pManager = m_pPart ? m_pPart->GetSystemManager() : nullptr;
    if (!pManager)
        return;
    // Lets AutoStemDirs recognise the stems collected in m_givenStems.
    const auto given = [this](const CDurationChunk* pStem) { return m_givenStems.count(pStem) != 0; };
    for (int row = 0; row < pManager->GetNumOfStaffs(); ++row) {
        CStaff* pStaff = pManager->GetStaffRef(row);
        for (size_t i = 0; pStaff && i < pManager->GetNumOfSystems(); ++i) {
            if (CMeasure* pMeasure = pStaff->GetMeasureRef(i))
                pMeasure->AutoStemDirs(m_pOperator, given);
        }
    }
    // The stems are kept as bare pointers, of use for this pass only.
    m_givenStems.clear();
}

void CMusicXMLImport::Postprocess()
{
    if (m_pProgress)
        m_pProgress->BeginSubproces(3);
    // Every stem has its direction and every event its voices: the marks can take their sides
    // before the layout measures them.
    SetStemsByRule();
    PlaceEngravedMarks();
    for (const auto& part : m_parts) {
        std::vector<CStaff*> staves;
        for (const auto& entry : part->staves) {
            if (entry && entry->staff)
                staves.push_back(entry->staff);
        }
        // A brace needs at least two staves.
        if (staves.size() < 2)
            continue;
        for (size_t i = 0; i < staves.size(); ++i) {
            // The staff's other bracketing bits are kept. A staff is both first and last only in a
            // group of one, which has been left out.
            uint32_t bits = staves[i]->GetBracketing() | kBraceMember;
            if (i == 0)
                bits |= kBraceFirst;
            if (i + 1 == staves.size())
                bits |= kBraceLast;
            staves[i]->SetBracketing(m_pOperator, bits);
            if (i > 0) {
                // Only the first staff was named while the part list was read; the others take its
                // name and abbreviation.
                staves[i]->SetNameDirect(staves[0]->GetName());
                staves[i]->SetAbbreviationDirect(staves[0]->GetNameAbbr());
            }
        }
    }
    m_pScore->RearrangePages(nullptr);
    m_pScore->CreateAllChunkRectangles();
    if (m_pProgress)
        m_pProgress->Step();
    if (CSystemManager* pManager = m_pPart ? m_pPart->GetSystemManager() : nullptr) {
        // The widths are read after the first pass, and the second one runs on the widened
        // systems.
        pManager->Punctuate(m_pOperator);
        for (size_t i = 0; i < pManager->GetNumOfSystems(); ++i) {
            CSystem* pSystem = pManager->GetSystemRef(static_cast<int>(i));
            // A quarter wider: 800 becomes 1000. Multiplied in 64 bits, because five times a large
            // width would not fit in 32.
            pSystem->SetFavouriteWidth(static_cast<int32_t>(int64_t{pSystem->GetFavouriteWidth()} * 5 / 4));
        }
        pManager->Punctuate(m_pOperator);
    }
    if (m_pProgress) {
        m_pProgress->Step();
        m_pProgress->BeginSubproces(static_cast<int>(std::min<size_t>(m_slurs.size(), INT32_MAX)));
    }
    // Laid out, the slurs find their stems' ends again.
    for (CSlurChunkData* pSlur : m_slurs) {
        // Only the ends are found anew; the slur is told to keep the side it curves to.
        pSlur->GetPositionFromStems(m_pOperator, pSlur->IsSmile());
        if (m_pProgress)
            m_pProgress->Step();
    }
    if (m_pProgress)
        m_pProgress->EndSubproces();
    // The wider systems need their pages divided again.
    m_pScore->RearrangePages(nullptr);
    if (m_pProgress) {
        m_pProgress->Step();
        m_pProgress->EndSubproces();
    }
}

} // namespace vq
