/*
 * Reads an older-generation 1.x score from the loader front to back and builds the current model
 * from it: styles and settings first, then parts, pages, lines and staff blocks, each level read
 * inside the one above. Most fields have no use here and are skipped, with the file version
 * choosing their widths, so the order of reads is the format itself. A line's first block is read
 * twice, once to make columns, barlines and measures and once for its symbols. Records live only
 * until the next block replaces them, while the last barline, the page room and a pending page
 * break carry over from line to line. Failures stick: once one is set, the loops stop.
 */
#include "Score/File/Zaz1x/ZAZ1xImporter.h"

#include "Mac/MacMFC/FileTools.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/Zaz1x/ZAZ1xFields.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/LayoutPools.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>

namespace vq {

namespace {

constexpr uint32_t kLineEnd = ZAZTag("send");
constexpr unsigned int kIdsDefaultStyle = 24580;
// In the older table, records 0 and 1 keep their places, and the shift below applies from record 2
// on.
constexpr unsigned int kIdsLyricStyle = 24581;
// Records 2 and on of files before the style table go after the standard styles.
constexpr int kOldStyleShift = 4;
constexpr int kFirstOldExtraStyle = 2;
// A new page's resolution until its page record gives its own.
constexpr int kDefaultResolution = 300;
// Up to kWideLineTableLastVersion an entry takes the wider size, after that the narrower one. The
// same two sizes serve the table before the parts and the one that opens a part.
constexpr size_t kWideLineEntryBytes = 15;
constexpr size_t kLineEntryBytes = 11;
constexpr size_t kExtraTableRowBytes = 40;
// A measure record keeps its line distance in 16 bits: a larger one would be saved as another.
constexpr int32_t kLargestLineDistance = 0xFFFF;
constexpr size_t kWideExtraTableRows = 36;
constexpr size_t kExtraTableRows = 32;
constexpr size_t kTitleCapacity = 48;
constexpr size_t kNameCapacity = 128;
constexpr size_t kShortNameCapacity = 16;
constexpr size_t kImagePathCapacity = 256;
constexpr uint32_t kBarline = ZAZTag("barl");
constexpr uint32_t kLineStart = ZAZTag("sbeg");

// The field is cleared first and one byte is held back from the copy, so a name longer than the
// field is cut and still ends in a zero.
void SetStyleName(tagETextStyle& style, unsigned int nID)
{
    const CString name = CString::LoadString_(nID);
    std::memset(style.name, 0, sizeof style.name);
    std::strncpy(style.name, name.GetString(), sizeof style.name - 1);
}

// The absolute value of INT32_MIN does not fit in 32 bits, so it answers INT32_MAX instead of
// overflowing.
int32_t Magnitude(int32_t value)
{
    return value == INT32_MIN ? INT32_MAX : std::abs(value);
}

} // namespace

CZAZ1xImporter::CZAZ1xImporter(CZAZLoader& loader, CScore& score, CScoreObjectList& objects,
                               std::vector<uint32_t>& partIds)
    : m_loader(loader), m_score(score), m_objects(objects), m_partIds(partIds), m_pGenerator(score.GetIDGen())
{
    // With its closing slash: an image that moved is looked for beside the score.
    m_strFolder = FileFolder(loader.GetPath(), 1);
}

CZAZ1xImporter::~CZAZ1xImporter()
{
    RemoveChunks();
}

// The first error is the one kept; later ones only pass their reason to the loader. Marking the
// loader as failed too ends the loops that watch the loader alone, such as those in LoadStaffData.
void CZAZ1xImporter::Fail(ZAZ1xImportError error, const char* pszReason)
{
    if (m_error == ZAZ1xImportError::None)
        m_error = error;
    m_loader.SetFailed(pszReason);
}

// True for a named error and also for a loader that ran out of data by itself, which has no error
// of its own until Import gives it one.
bool CZAZ1xImporter::Failed() const
{
    return m_error != ZAZ1xImportError::None || m_loader.HasFailed();
}

void CZAZ1xImporter::Skip(size_t nBytes)
{
    zaz1x::Skip(m_loader, nBytes);
}

uint8_t CZAZ1xImporter::U8()
{
    return zaz1x::Read<uint8_t>(m_loader);
}

uint16_t CZAZ1xImporter::U16()
{
    return zaz1x::Read<uint16_t>(m_loader);
}

int16_t CZAZ1xImporter::S16()
{
    return zaz1x::Read<int16_t>(m_loader);
}

CString CZAZ1xImporter::String(size_t nCapacity)
{
    std::vector<char> field(nCapacity, '\0');
    m_loader.GetString(field.data(), field.size(), CEncodingConversion::kUtf8);
    return CString(field.data());
}

int32_t CZAZ1xImporter::Scaled(int32_t value, int nResolution) const
{
    return zaz1x::Scale(value, nResolution);
}

// The calls follow the order of the data, so none can be moved or left out, even where a call only
// skips. A false answer does not undo anything: styles, parts and objects made before the failure
// stay where they were put.
bool CZAZ1xImporter::Import()
{
    ImportTextStyles();
    ImportStaffSizes();
    ImportVoices();
    ImportAutomaticDrumTrack();
    SkipPageFormat();
    SkipEMFSystem();
    m_nPartCount = U16();
    m_score.SetTitle(String(kTitleCapacity));
    m_score.SetComposer(String(kTitleCapacity));
    ImportTempo();
    ImportTempoBuffer();
    ImportMidiPortChannels();
    ImportMidiGeneralSettings();
    // The loop counter is a member because the visitor calls and the block reports take the part
    // number from it.
    for (m_nPart = 0; m_nPart < m_nPartCount && !Failed(); ++m_nPart)
        ImportPart();
    RemoveChunks();
    // Waits until the last part is read, so that the tuplet ends are listed behind the chunks
    // their measures already hold.
    MoveTupletEnds();
    // A loader failure without a named cause, such as a field past the end of the data, is
    // reported as damage. An error set earlier by Fail is kept.
    if (m_loader.HasFailed() && m_error == ZAZ1xImportError::None)
        m_error = ZAZ1xImportError::Damaged;
    return m_error == ZAZ1xImportError::None;
}

// Reads one record over the style passed in, so whatever the record does not store keeps the value
// the caller gave it.
void CZAZ1xImporter::ImportTextStyle(tagETextStyle& style)
{
    m_loader.LoadBuffer(style.name, sizeof style.name);
    // The name is kept raw; a name that fills its field would run into the next one.
    style.name[sizeof style.name - 1] = '\0';
    for (int32_t* pField : {&style.height, &style.width, &style.escapement, &style.orientation, &style.weight})
        m_loader.GetInvNumber(pField, 4);
    for (uint8_t* pByte : {&style.italic, &style.underline, &style.strikeOut, &style.charSet, &style.outPrecision,
                           &style.clipPrecision, &style.quality, &style.pitchAndFamily})
        m_loader.GetNumber(*pByte);
    // The file keeps 32 bytes of face name whatever the size of the model's field, and the last of
    // them is overwritten with the closing zero.
    constexpr size_t kStoredFace = 32;
    m_loader.LoadBuffer(style.faceName, kStoredFace);
    style.faceName[kStoredFace - 1] = '\0';
    m_loader.GetInvNumber(&style.colour, 4);
    m_loader.GetInvNumber(&style.attributes, 4);
}

// Files older than kTextStylesVersion store no styles and keep the score's own. Later files
// replace the whole table or are merged into the standard one, depending on kStyleTableVersion.
// Either way the heights and widths are normalized at the end.
void CZAZ1xImporter::ImportTextStyles()
{
    CETextStyleMgr& styles = m_score.GetTextStyles();
    const int nVersion = m_loader.GetVersion();
    if (nVersion >= kTextStylesVersion) {
        const int nCount = U16();
        if (Failed())
            return;
        // The count is checked against the bytes left before the table grows, so a damaged count
        // cannot demand thousands of styles. Dividing the bytes left, not multiplying the count,
        // leaves nothing to overflow.
        if (static_cast<size_t>(nCount) > m_loader.GetBytesLeft() / kTextStyleBytes) {
            Fail(ZAZ1xImportError::Damaged, "more text styles than the file holds");
            return;
        }
        if (nVersion >= kStyleTableVersion) {
            std::vector<tagETextStyle> read;
            for (int i = 0; i < nCount; ++i) {
                // Each record starts from the score's style at the same index, or from an empty
                // one past the table's end. The result is gathered in a separate list because the
                // old table is still needed as the source until the last record is read.
                read.push_back(i < styles.GetSize() ? styles.GetAt(i) : tagETextStyle{});
                ImportTextStyle(read.back());
            }
            styles.RemoveAll();
            for (const tagETextStyle& style : read)
                styles.Add(style);
            // Comes after the stored styles are in place, since it adds a style that the file's
            // own table does not have.
            styles.InsertRehearsalStyle();
        } else {
            // Records 0 and 1 are the default and lyric styles, the others follow the new
            // score's standard ones, which keep their places (rehearsal marks at 5).
            while (styles.GetSize() < nCount + kOldStyleShift)
                styles.Add(tagETextStyle{});
            // With 3 records the table is first grown to at least 7 styles. Records 0 and 1 then
            // go to places 0 and 1, and record 2 goes to place 6.
            for (int k = 0; k < nCount; ++k)
                ImportTextStyle(styles.GetAt(k < kFirstOldExtraStyle ? k : k + kOldStyleShift));
            SetStyleName(styles.GetAt(0), kIdsDefaultStyle);
            SetStyleName(styles.GetAt(1), kIdsLyricStyle);
        }
    }
    // Applies to every style, also in files that stored none: a negative height becomes its
    // magnitude, and the stored width is dropped.
    for (int i = 0; i < styles.GetSize(); ++i) {
        styles.GetAt(i).height = Magnitude(styles.GetAt(i).height);
        styles.GetAt(i).width = 0;
    }
}

// Text blocks number their styles without the rehearsal style. Indices below its place stay as
// they are, and those from it on move up by one.
int CZAZ1xImporter::GetImportedTextStyle(int nTextBlockStyle)
{
    return nTextBlockStyle >= CETextStyleMgr::kRehearsalStyle ? nTextBlockStyle + 1 : nTextBlockStyle;
}

void CZAZ1xImporter::ImportStaffSizes()
{
    m_staveSizes.ImportFromZAZ1x(m_loader);
}

void CZAZ1xImporter::ImportVoices()
{
    m_score.GetVoices().Load(m_loader);
}

void CZAZ1xImporter::ImportAutomaticDrumTrack()
{
    if (m_loader.GetVersion() >= kDrumTrackVersion)
        m_score.GetDrumPatternList().Load(m_loader);
}

void CZAZ1xImporter::SkipPageFormat()
{
    Skip(kPageFormatBytes);
}

// The table exists only up to kLineTableLastVersion. In its narrower form, 3 entries take 4 + 2 +
// 3 * 11 = 39 bytes.
void CZAZ1xImporter::SkipEMFSystem()
{
    const int nVersion = m_loader.GetVersion();
    if (nVersion > kLineTableLastVersion)
        return;
    Skip(4);
    const size_t nCount = U16();
    Skip(nCount * (nVersion <= kWideLineTableLastVersion ? kWideLineEntryBytes : kLineEntryBytes));
}

// The tempo is not carried over. It takes 2 bytes at least, and 4 or 6 when the version adds the
// word before it or the one after it.
void CZAZ1xImporter::ImportTempo()
{
    const int nVersion = m_loader.GetVersion();
    if (nVersion >= kTempoWordVersion)
        Skip(2);
    Skip(2);
    if (nVersion >= kTempoTailVersion)
        Skip(2);
}

// The buffer gives its own length in the 16 bits before it, and a length of 0 skips nothing more.
void CZAZ1xImporter::ImportTempoBuffer()
{
    if (m_loader.GetVersion() >= kTempoBufferVersion)
        Skip(U16());
}

void CZAZ1xImporter::ImportMidiPortChannels()
{
    if (m_loader.GetVersion() >= kMidiPortsVersion)
        Skip(kMidiPortBytes);
}

void CZAZ1xImporter::ImportMidiGeneralSettings()
{
    if (m_loader.GetVersion() >= kMidiGeneralVersion)
        Skip(kMidiGeneralBytes);
}

// A part's staves are described in two runs, first programs and brackets for all of them, then
// names for all of them, so the staves are made up front and filled in as each run is read. The
// pages follow directly after the part's own names.
void CZAZ1xImporter::ImportPart()
{
    const int nVersion = m_loader.GetVersion();
    if (nVersion <= kLineTableLastVersion) {
        Skip(30);
        const size_t nCount = U16();
        Skip(nCount * (nVersion <= kWideLineTableLastVersion ? kWideLineEntryBytes : kLineEntryBytes));
    } else {
        Skip(26);
    }
    Skip(4);
    const int nStaves = U16();
    if (Failed())
        return;
    // Checked before any staff is made. The error has its own value, so the caller can tell a part
    // that is too large from a damaged file.
    if (nStaves > CSystemManager::kMaxStaves) {
        qCWarning(lcScore) << "A 1.x part of" << nStaves << "staves is more than a part holds";
        Fail(ZAZ1xImportError::TooManyStaves, "a part with more staves than a part holds");
        return;
    }
    // The load gives the part its score and its grid once the part lists its staves and systems.
    m_pPart = Make<CPart>();
    // The file keeps no header flags: a part heads its first page with the title and the
    // composer the file names, as the older program printed them.
    m_pPart->SetParamDirect(CPart::kShowTitle, m_score.GetTitle().IsEmpty() ? 0 : 1);
    m_pPart->SetParamDirect(CPart::kShowComposer, m_score.GetComposer().IsEmpty() ? 0 : 1);
    m_partIds.push_back(m_pPart->GetID());
    // Barlines are shared between the lines of one part only. With no last barline, the part's
    // first line makes its own opening barline.
    m_pLastBarline = nullptr;
    m_bPageBreakPending = false;
    ClearContext();
    m_staves.clear();
    m_columns.clear();
    m_grid.clear();
    ZAZ1xPartInfo part;
    part.staves.resize(static_cast<size_t>(nStaves));
    for (int i = 0; i < nStaves; ++i) {
        auto* pStaff = Make<CStaff>();
        pStaff->SetNumber(i);
        pStaff->SetLoadPartID(m_pPart->GetID());
        m_pPart->AddStaffID(pStaff->GetID());
        m_staves.push_back(pStaff);
    }
    for (ZAZ1xStaffRecord& staff : part.staves) {
        Skip(3);
        for (int& nProgram : staff.nProgram)
            nProgram = U8();
        if (nVersion <= kWideLineTableLastVersion)
            Skip(4);
        Skip(2);
        staff.nBracketing = U16();
        if (Failed())
            return;
    }
    // The values go into the staves only after the whole first run has been read without a
    // failure.
    for (size_t i = 0; i < part.staves.size(); ++i) {
        ZAZ1xStaffRecord& staff = part.staves[i];
        CStaff* pStaff = m_staves[i];
        for (int v = 0; v < 4; ++v)
            pStaff->SetInstrumentNumberDirect(v, staff.nProgram[v]);
        pStaff->SetBracketingDirect(static_cast<uint32_t>(staff.nBracketing));
    }
    for (size_t i = 0; i < part.staves.size(); ++i) {
        ZAZ1xStaffRecord& staff = part.staves[i];
        if (nVersion >= kStaffTemplateVersion)
            staff.nTemplateIndex = S16();
        staff.strName = String(kNameCapacity);
        staff.strShortName = String(kShortNameCapacity);
        if (Failed())
            return;
        // An index of -1 stands for a staff that carries its own names. With another index the
        // staff gets the template instead, and the names read reach only the visitor.
        if (staff.nTemplateIndex == -1) {
            m_staves[i]->SetNameDirect(staff.strName);
            m_staves[i]->SetAbbreviationDirect(staff.strShortName);
        } else {
            m_staves[i]->SetTemplateIndexDirect(staff.nTemplateIndex);
        }
    }
    if (nVersion >= kStaffTemplateVersion) {
        // The table is skipped whole: 36 * 40 = 1440 bytes in the wider form, 32 * 40 = 1280 in
        // the other. One version ends it with 3 more bytes, and versions from kExtraTailVersion on
        // end it with 4.
        Skip((nVersion >= kWideExtraTableVersion ? kWideExtraTableRows : kExtraTableRows) * kExtraTableRowBytes);
        if (nVersion == kExtraTailShortVersion)
            Skip(3);
        else if (nVersion >= kExtraTailVersion)
            Skip(4);
    }
    part.strName = String(kNameCapacity);
    m_pPart->SetNameDirect(part.strName);
    // The part's short name is read only to move past it.
    String(kShortNameCapacity);
    part.nPageCount = U16();
    if (Failed())
        return;
    if (m_pVisitor)
        m_pVisitor->OnPart(m_nPart, part);
    // Every page starts again from the default resolution, and the one before it does not carry
    // over.
    for (m_nPage = 0; m_nPage < part.nPageCount && !Failed(); ++m_nPage)
        ImportPage(m_nPage, kDefaultResolution);
    m_pPart->GetPageTemplates().SetMode(0);
}

// Reads the page record, starts the count of free room at the top margin and then reads the page's
// lines with the page's own resolution.
void CZAZ1xImporter::ImportPage(int nPage, int nResolutionBefore)
{
    Skip(2);
    ZAZ1xPageInfo page;
    page.nResolution = nResolutionBefore;
    // A refusal can mean that the data ran out or that the page gives no resolution. Only the
    // second gets the error here; the first is already marked in the loader.
    if (!page.info.ImportFromZAZ1x(m_loader, page.nResolution)) {
        if (!m_loader.HasFailed())
            Fail(ZAZ1xImportError::ZeroResolution, "a page without a resolution");
        return;
    }
    m_pPart->GetPageTemplates().AppendRecognizedPageInfo(page.info);
    m_nPageRoomTop = page.info.topMargin;
    m_nRoomKeptBelow = 0;
    // The break is only noted here. The first later line that has columns sets it on a barline, so
    // a page or line without columns passes it on.
    if (nPage > 0)
        m_bPageBreakPending = true;
    page.strImagePath = String(kImagePathCapacity);
    page.nImageNumber = U16();
    page.nLineCount = U16();
    if (Failed())
        return;
    // A path without a slash is taken as naming no image file.
    const std::string path = page.strImagePath.GetString();
    if (path.find('/') != std::string::npos)
        m_pPart->AssociateImage(nPage, path, page.nImageNumber, m_strFolder);
    if (m_pVisitor)
        m_pVisitor->OnPage(m_nPart, nPage, page);
    for (m_nLine = 0; m_nLine < page.nLineCount && !Failed(); ++m_nLine)
        ImportSystem(false, page.nResolution);
}

// Reads the line's staff entries, builds its columns from the first block and then reads one block
// per entry. The blocks follow each other in entry order, so each one must be read even when its
// staff cannot be used.
void CZAZ1xImporter::ImportSystem(bool, int nResolution)
{
    const int nVersion = m_loader.GetVersion();
    Skip(6);
    const int nEntries = U16();
    std::vector<ZAZ1xStaffEntry> entries;
    for (int i = 0; i < nEntries && !Failed(); ++i) {
        ZAZ1xStaffEntry entry;
        entry.nRow = U8();
        Skip(1);
        entry.nSizeIndex = U8();
        // The entry shrinks by 4 bytes from kShortStaffEntryVersion on, and the fields around the
        // gap stay the same.
        Skip(nVersion >= kShortStaffEntryVersion ? 4 : 8);
        entry.nDistance = Scaled(U16(), nResolution);
        Skip(2);
        entries.push_back(entry);
    }
    Skip(10);
    if (Failed())
        return;
    if (m_pVisitor)
        m_pVisitor->OnLine(m_nPart, m_nPage, m_nLine, entries);
    // A line without entries has no blocks after its header, so there is nothing to read for a
    // structure.
    if (entries.empty())
        return;
    ImportStaffStructure(nResolution);
    if (Failed())
        return;
    if (m_columns.empty())
        Repaired(Repair::LineWithoutColumns, "a line whose first staff makes no column: its symbols are dropped");
    for (int i = 0; i < nEntries && !Failed(); ++i) {
        const ZAZ1xStaffEntry& entry = entries[static_cast<size_t>(i)];
        const bool bRow = entry.nRow < static_cast<int>(m_staves.size());
        int32_t nLineSpacing = CMeasure::kDefaultLineDistance;
        int32_t nMeasureDistance = CMeasure::kDefaultLineDistance;
        const bool bSize = entry.nSizeIndex < m_staveSizes.GetCount();
        const int32_t nHeight = bSize ? m_staveSizes.Get(entry.nSizeIndex, CStaveSizes::kHeight) : 0;
        // A spacing or line distance below 1 unit would divide by 0 in the pitch conversions.
        const int32_t nScaledLine = bSize ? zaz1x::Scale(nHeight / 4, nResolution) : 0;
        // The height is rounded in two ways. The measure's line distance quarters the pixels first
        // and the spacing quarters the scaled height: a height of 43 pixels gives the first 10
        // scaled pixels, while the second scales all 43. Both must reach 1, or the staff keeps the
        // default distance.
        if (!bSize || zaz1x::Scale(nHeight, nResolution) / 4 < 1 || nScaledLine < 1
            || nScaledLine > kLargestLineDistance) {
            Repaired(Repair::StaffSizeOutside,
                     "a staff size outside the table, without height or too tall to keep: 5 lines");
        } else {
            nLineSpacing = zaz1x::Scale(nHeight, nResolution) / 4;
            nMeasureDistance = nScaledLine;
        }
        if (!bRow) {
            Repaired(Repair::StaffRowOutside, "a staff entry beyond the part's staves: its block is dropped");
            // The block is still read and its records dropped, because the next staff's block
            // starts only where this one ends.
            ReadBlock(i, false, nResolution);
            continue;
        }
        // A line without columns has no measures: its blocks are read, their records dropped.
        // Every measure of the row takes half the staff's distance above and below it: a line
        // of the layout takes its staves' room from its first measure, and the first staff's
        // distance (0, nothing is above it) would put the next staff on it.
        const size_t nRow = static_cast<size_t>(entry.nRow);
        for (Cell& cell : nRow < m_grid.size() ? m_grid[nRow] : std::span<Cell>()) {
            CMeasure* pMeasure = cell.pMeasure;
            pMeasure->SetShownDirect(true);
            pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kLineDistance, nMeasureDistance);
            // The halves are whole units, so a distance of 25 gives 12 above and 12 below.
            pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kTopDistance, entry.nDistance / 2);
            pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kBottomDistance, entry.nDistance / 2);
        }
        ReadBlock(i, false, nResolution);
        // Nothing in the file stands above a line's first staff but the room its page leaves
        // there: above the staff it keeps the stems, chord names and marks the line holds over
        // it clear of the line before, or of the title and composer.
        if (!Failed() && i == 0) {
            // Worked in 64 bits so that extreme positions cannot overflow. With a block top at
            // 900, a room top of 500 and 40 units kept below the staff before, the room is 360. It
            // replaces the half distance only when it is larger.
            const int64_t room = int64_t{m_blockRect.top} - m_nPageRoomTop - m_nRoomKeptBelow;
            if (room > entry.nDistance / 2 && room <= std::numeric_limits<int32_t>::max()) {
                for (Cell& cell : nRow < m_grid.size() ? m_grid[nRow] : std::span<Cell>())
                    cell.pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kTopDistance, static_cast<int32_t>(room));
            }
        }
        if (!Failed()) {
            // Moves on after each staff, so the next line measures its room from the last staff of
            // this one and leaves out the half distance already given below that staff.
            m_nPageRoomTop = m_blockRect.bottom;
            m_nRoomKeptBelow = entry.nDistance / 2;
        }
        if (!Failed() && !m_columns.empty())
            ImportStaff(entry.nRow, nLineSpacing, nResolution);
    }
    RemoveChunks();
}

// Reads the first staff's block ahead to learn where the barlines are, then sets the loader back
// to the block's start. The measures have to exist before any staff of the line can place symbols
// in them.
void CZAZ1xImporter::ImportStaffStructure(int nResolution)
{
    const size_t nAt = m_loader.GetPosition();
    ReadBlock(0, true, nResolution);
    if (Failed())
        return;
    m_nResolution = nResolution;
    MakeColumnsAndBarlines(SetupMeasuresInChunkList());
    RemoveChunks();
    m_loader.SetPosition(nAt);
}

// Gives every record its column and answers the number of columns. The records start, barline,
// note, barline, note, end get -1, 0, 0, 1, 1, 2, which makes 2 columns. A line end directly after
// a barline counts as no second barline and gets -1, so the same line closed by a barline still
// has 2.
int CZAZ1xImporter::SetupMeasuresInChunkList()
{
    int nCounter = -1;
    bool bFlag = false;
    for (const auto& pRecord : m_chunks) {
        const uint32_t tag = pRecord->GetTag();
        const bool bWasSet = bFlag;
        bFlag = tag == kBarline || (tag == kLineEnd && !bWasSet);
        if (bFlag) {
            pRecord->SetColumn(++nCounter);
        } else if (tag == kLineStart) {
            nCounter = -1;
            pRecord->SetColumn(-1);
        } else if (tag == kLineEnd) {
            pRecord->SetColumn(-1);
            break;
        } else {
            if (nCounter == -1) {
                // Music before any barline belongs to column 0. The first record of the block
                // takes over as that column's opening barline, so that a line start can stand in
                // for it.
                m_chunks.front()->SetColumn(0);
                nCounter = 0;
            }
            pRecord->SetColumn(nCounter);
        }
    }
    // A line that never reached a column leaves -1, which is answered as 0.
    return std::max(nCounter, 0);
}

// For n columns there are up to n + 1 barlines: barline k closes column k - 1 and opens column k.
// Barline 0 is shared with the line before when the part already has one. Without columns, the
// last barline and the pending page break are left untouched.
void CZAZ1xImporter::MakeColumnsAndBarlines(int nColumns)
{
    m_columns.clear();
    m_grid.clear();
    for (int i = 0; i < nColumns; ++i) {
        auto* pSystem = Make<CSystem>(size_t{0}, nullptr, -1);
        pSystem->SetLoadPartID(m_pPart->GetID());
        m_pPart->AddSystemID(pSystem->GetID());
        m_columns.push_back(pSystem);
    }
    if (nColumns == 0)
        return;
    const bool bPageBreak = m_bPageBreakPending;
    m_bPageBreakPending = false;
    for (const auto& pRecord : m_chunks) {
        const uint32_t tag = pRecord->GetTag();
        const int k = pRecord->GetColumn();
        // Line starts and line ends count as barlines only when they were given a column of 0 or
        // more.
        if ((tag != kBarline && tag != kLineEnd && tag != kLineStart) || k < 0)
            continue;
        CSystem* pBefore = nullptr;
        if (k == 0 && m_pLastBarline) {
            m_nRunningWidth = 0;
            // The barline the line shares with the music before it keeps the file's pages:
            // the layout starts a new page after it.
            if (bPageBreak)
                m_pLastBarline->SetPropertyDirect(BARLINE_PARAM_BREAK_MODE, CBarlineChunk::kBreakPage);
        } else {
            auto* pBarline = Make<CBarlineChunk>(pRecord->GetBarlineType());
            if (pRecord->IsBarlineAltEnd())
                pBarline->SetAltRepeatEndDirect(true);
            pBarline->SetAltRepeatNumDirect(pRecord->GetBarlineAltEndSheme());
            m_pLastBarline = pBarline;
            if (k == 0) {
                m_nRunningWidth = 0;
            } else if (k <= nColumns) {
                pBefore = m_columns[static_cast<size_t>(k - 1)];
                pBefore->SetEndBarlineID(pBarline->GetID());
                // Positions run from the left of the staff and the widths are their differences:
                // barlines at 400 and 1000 give columns of 400 and 600. The line end has no
                // position of its own in use, so the block's width stands in for it.
                const int32_t w =
                    tag == kLineEnd ? m_blockRect.Width() : pRecord->GetOffset() + pRecord->GetRect().left;
                // A width below 2 becomes 1 there.
                pBefore->SetFavouriteWidth(w - m_nRunningWidth);
                m_nRunningWidth = w;
            }
        }
        CSystem* pAfter = k < nColumns ? m_columns[static_cast<size_t>(k)] : nullptr;
        if (pAfter)
            pAfter->SetBegBarlineID(m_pLastBarline->GetID());
        // An ID of 0 stands for no column of this line on that side.
        m_pLastBarline->SetConnectionData(m_pPart->GetID(), pBefore ? pBefore->GetID() : 0,
                                          pAfter ? pAfter->GetID() : 0);
    }
    // Every staff of the part gets a measure in every column, also the staves this line does not
    // list. They start hidden, and ImportSystem shows the rows that have an entry, which keeps the
    // grid full and its rows equally long.
    m_grid.resize(m_staves.size());
    for (size_t row = 0; row < m_staves.size(); ++row) {
        for (CSystem* pSystem : m_columns) {
            auto* pMeasure = Make<CMeasure>();
            pMeasure->SetShownDirect(false);
            pMeasure->SetParentsID(m_staves[row]->GetID(), pSystem->GetID());
            m_staves[row]->AddMeasureID(pMeasure->GetID());
            pSystem->AddMeasureID(pMeasure->GetID());
            m_grid[row].push_back(Cell{pMeasure, 0});
        }
    }
}

// Each kind of repair is logged once per importer, however many symbols or staves need it.
void CZAZ1xImporter::Repaired(Repair repair, const char* pszWhat) const
{
    if (m_repairs.insert(repair).second)
        qCWarning(lcScore).noquote() << "older-generation score" << m_loader.GetPath().GetString()
                                     << "repaired:" << pszWhat;
}

uint32_t CZAZ1xImporter::NewID()
{
    return m_pGenerator ? m_pGenerator->GetNewID() : ++m_nLocalCounter;
}

// Enters the object both in the list the caller receives and in the index by ID. FindObjectByID
// knows only what has passed through here.
void CZAZ1xImporter::Register(CScoreObject* pObject)
{
    m_objects.AddTail(pObject);
    m_byId[pObject->GetID()] = pObject;
}

CScoreObject* CZAZ1xImporter::FindObjectByID(uint32_t id) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

// Adds up the widths the columns really hold, not the file's positions, as a column may have been
// widened to the smallest width. A column number past the end answers the full width.
int32_t CZAZ1xImporter::ColumnStart(int nColumn) const
{
    int32_t nStart = 0;
    for (int i = 0; i < nColumn && i < static_cast<int>(m_columns.size()); ++i)
        nStart += m_columns[static_cast<size_t>(i)]->GetFavouriteWidth();
    return nStart;
}

int32_t CZAZ1xImporter::TotalWidth() const
{
    return ColumnStart(static_cast<int>(m_columns.size()));
}

// A column holds its start but not its end. With widths of 400 and 600, x = 399 is in column 0 and
// x = 400 in column 1 at offset 0. An x left of the line gives column 0 with a negative offset; an
// x past it gives the last column, with the offset counted from the line's end.
int CZAZ1xImporter::GetSystemForPos(int32_t x, int32_t& nOffset) const
{
    nOffset = 0;
    if (m_columns.empty())
        return -1;
    int32_t nStart = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int32_t nEnd = nStart + m_columns[i]->GetFavouriteWidth();
        if (nEnd > x) {
            nOffset = x - nStart;
            return static_cast<int>(i);
        }
        nStart = nEnd;
    }
    nOffset = x - nStart;
    return static_cast<int>(m_columns.size()) - 1;
}

// Answers null outside the grid. The pointer leads into the grid itself and is good only until the
// next line rebuilds it.
CZAZ1xImporter::Cell* CZAZ1xImporter::CellAt(int nRow, int nColumn)
{
    if (nRow < 0 || nRow >= static_cast<int>(m_grid.size()) || nColumn < 0
        || nColumn >= static_cast<int>(m_grid[static_cast<size_t>(nRow)].size()))
        return nullptr;
    return &m_grid[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)];
}

// Turns an x on the line into a measure and a position from 0 to kPositionEnd inside it. The space
// before the measure's begin zone ends is left out of the scale. Answers -1 with a null measure
// when there is no such row or column.
int CZAZ1xImporter::CalculateMeasureLogicalPos(int nRow, int32_t x, CMeasure*& pMeasure, int32_t& nPosition) const
{
    pMeasure = nullptr;
    nPosition = 0;
    int32_t nOffset = 0;
    const int nColumn = GetSystemForPos(x, nOffset);
    if (nColumn < 0 || nRow < 0 || nRow >= static_cast<int>(m_grid.size()))
        return -1;
    const Cell& cell = m_grid[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)];
    pMeasure = cell.pMeasure;
    const int32_t nWidth = m_columns[static_cast<size_t>(nColumn)]->GetFavouriteWidth();
    // Past the line's end the column's start is taken as the line's whole width.
    const int64_t nFromStart = x - (x >= TotalWidth() ? TotalWidth() : ColumnStart(nColumn));
    const int64_t nInside = int64_t{nWidth} - cell.nBeginZone;
    double position = 0;
    // In a column 600 wide with a begin zone of 100, a symbol 300 from the start has (300 - 100) /
    // 500, or 2/5 of kPositionEnd.
    if (nInside > 0)
        position = static_cast<double>(nFromStart - cell.nBeginZone) * kPositionEnd / static_cast<double>(nInside);
    const double clamped = std::clamp(position, 0.0, static_cast<double>(kPositionEnd));
    if (nInside <= 0 || clamped != position)
        Repaired(Repair::PositionOutside, "a symbol outside its measure: kept at its edge");
    nPosition = static_cast<int32_t>(clamped);
    return nColumn;
}

// Links both ways, the chunk to its measure and the measure to its chunk. On false the chunk is
// unchanged and belongs to no measure.
bool CZAZ1xImporter::Place(CMeasureChunk* pChunk, int nRow, int32_t x)
{
    CMeasure* pMeasure = nullptr;
    int32_t nPosition = 0;
    if (CalculateMeasureLogicalPos(nRow, x, pMeasure, nPosition) < 0 || !pMeasure)
        return false;
    pChunk->SetLogicalPos(nPosition);
    pChunk->SetParentID(pMeasure->GetID());
    pMeasure->AddChunkID(pChunk->GetID());
    return true;
}

void CZAZ1xImporter::ClearContext()
{
    m_pVE = nullptr;
    m_pStem = nullptr;
    m_bStemRecord = false;
    m_pNote = nullptr;
}

void CZAZ1xImporter::MoveTupletEnds()
{
    for (CLongChunkEnd* pEnd : m_tupletEnds) {
        // An end whose parent ID leads to no object, or to one that is not a measure, is passed
        // over.
        if (auto* pMeasure = dynamic_cast<CMeasure*>(FindObjectByID(pEnd->GetParentID_Load())))
            pMeasure->AddChunkID(pEnd->GetID());
    }
    m_tupletEnds.clear();
}

namespace {

// A dynamic's ink rises this far over the point it stands on, and keeps this much paper from a
// stem's end above it: 1.5 spaces in all.
constexpr int32_t kDynamicClearance = 3 * kPitchExStep;

// The older program drew a dynamic under a note where it was put, through the note's stem
// when the stem went down past it. It stands under the stem's end instead, at its own x.
void PlaceDynamicBelowItsStems(CDynaSymbolChunk& dynamic)
{
    // Without a measure there are no stems to look at. Pitches are compared only while they refer
    // to the dynamic's own staff, since the reference bits are part of the number and would spoil
    // the comparison.
    const auto* pMeasure = dynamic_cast<const CMeasure*>(dynamic.GetParentMeasureObject());
    const int32_t pitch = dynamic.GetBasePitchEx();
    constexpr int32_t kStaff = CMeasureSimplePosChunk::kStaffReferenceMask;
    if (!pMeasure || (pitch & kStaff) != CMeasureSimplePosChunk::kOwnStaff)
        return;
    // Smaller values lie lower, so the search starts from the dynamic's own pitch and can only
    // move it down. Counted in steps, a dynamic at -2 over a stem that ends at -6 goes to -9,
    // while a stem that ends at 4 leaves it alone.
    int32_t lowest = pitch;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        const auto* pEvent = dynamic_cast<const CVerticalEventChunk*>(pChunk);
        if (!pEvent || pEvent->GetLogicalPos() != dynamic.GetLogicalPos())
            continue;
        for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice) {
            const auto* pStem = dynamic_cast<const CStemChunk*>(pEvent->GetVoiceChunk(voice));
            if (!pStem || !pStem->IsStemDown() || pStem->GetNotes().GetCount() == 0)
                continue;
            const int32_t end = pStem->GetDownEnd(false);
            if ((end & kStaff) == CMeasureSimplePosChunk::kOwnStaff)
                lowest = std::min(lowest, end - kDynamicClearance);
        }
    }
    if (lowest < pitch)
        dynamic.SetBasePitchExDirect(lowest);
}

} // namespace

// Runs in two passes over the whole list, because a dynamic may stand in it before the stems it
// has to clear.
void CZAZ1xImporter::PostImportRecalculations(CScoreObjectList& objects)
{
    for (CScoreObject* pObject : objects) {
        if (pObject && pObject->GetTag() == CStemChunk::kTag)
            static_cast<CStemChunk*>(pObject)->PostRecogRecalculation();
    }
    // With every stem's notes and direction known.
    for (CScoreObject* pObject : objects) {
        if (pObject && pObject->GetTag() == CDynaSymbolChunk::kTag)
            PlaceDynamicBelowItsStems(*static_cast<CDynaSymbolChunk*>(pObject));
    }
}

// Loads one block and reports it to the visitor. The report points at the importer's own records
// and texts, which the next block replaces, so a visitor must copy what it wants to keep. A line's
// first block is reported twice, told apart by bStructure.
void CZAZ1xImporter::ReadBlock(int nEntry, bool bStructure, int nResolution)
{
    LoadStaffData(nResolution);
    if (Failed() || !m_pVisitor)
        return;
    ZAZ1xStaffBlock block;
    block.nPart = m_nPart;
    block.nPage = m_nPage;
    block.nLine = m_nLine;
    block.nEntry = nEntry;
    block.bStructure = bStructure;
    block.rect = m_blockRect;
    block.nBudget = m_nBudget;
    block.nTextLength = m_nTextLength;
    block.pRecords = &m_chunks;
    block.pTexts = &m_texts;
    m_pVisitor->OnStaffBlock(block);
}

void CZAZ1xImporter::LoadStaffData(int nResolution)
{
    const int nVersion = m_loader.GetVersion();
    Skip(2);
    const int32_t left = Scaled(U16(), nResolution);
    const int32_t top = Scaled(U16(), nResolution);
    const int32_t right = Scaled(U16(), nResolution);
    const int32_t bottom = Scaled(U16(), nResolution);
    m_blockRect = CRect(left, top, right, bottom);
    if (nVersion >= kBlockWordVersion)
        Skip(2);
    Skip(10);
    m_nBudget = U16();
    // Files before kTextBlockVersion have no length field here, and their text part is taken as 0
    // bytes long.
    m_nTextLength = nVersion >= kTextBlockVersion ? U16() : 0;
    RemoveChunks();
    // A block ends at its line end; one without it runs to the end of the data and fails.
    int nSum = 0;
    while (!m_loader.HasFailed()) {
        auto pChunk = std::make_unique<CZAZ1xChunk>(m_loader);
        // The count bytes are added up from the first record on, to be held against the block's
        // budget once the line end is reached.
        nSum += pChunk->LoadChunk(nResolution);
        const bool bEnd = pChunk->GetTag() == kLineEnd;
        m_chunks.push_back(std::move(pChunk));
        if (bEnd)
            break;
    }
    // Records the budget still covers follow the line end and are dropped; a budget that
    // count bytes of 0 never use up reads to the end of the data.
    while (nSum <= m_nBudget && !m_loader.HasFailed()) {
        // A dropped record still has to be parsed field by field, as nothing else tells where it
        // ends and where the texts begin.
        CZAZ1xChunk dropped(m_loader);
        nSum += dropped.LoadChunk(nResolution);
    }
    m_texts.Load(m_loader, static_cast<size_t>(m_nTextLength));
}

void CZAZ1xImporter::RemoveChunks()
{
    m_chunks.clear();
}

// A pitch step is half a line spacing and y grows downward, so pitches fall as y rises. With a
// spacing of 10, y = 0 gives 0x8008 and y = 30 gives 0x8008 - 6 = 0x8002. A spacing of 0 is taken
// as 1.
int32_t CZAZ1xImporter::YtoPitch(int32_t y, int32_t nLineSpacing)
{
    return 0x8008 - 2 * y / (nLineSpacing != 0 ? nLineSpacing : 1);
}

// The same scale with 256 parts to a step: y = 30 at a spacing of 10 gives 0x800800 - 1536 =
// 0x800200, which is 0x8002 after a shift by 8. A y of 3 still moves the value by 153, where
// YtoPitch would answer the same as for 0.
int32_t CZAZ1xImporter::YtoPitchEx(int32_t y, int32_t nLineSpacing)
{
    return static_cast<int32_t>(0x800800 - int64_t{512} * y / (nLineSpacing != 0 ? nLineSpacing : 1));
}

// The mark is joined on as unsigned bits, so it can use the top bit without signed arithmetic.
int32_t CZAZ1xImporter::MarkedPitchEx(int32_t y, int32_t nLineSpacing)
{
    return static_cast<int32_t>(static_cast<uint32_t>(YtoPitchEx(y, nLineSpacing)) | kMarkedPitch);
}

// Converts a distance, not a place: there is no base pitch and the sign is kept, so 30 at a
// spacing of 10 gives 1536, or 6 steps.
int32_t CZAZ1xImporter::HeightToPitchEx(int32_t nHeight, int32_t nLineSpacing)
{
    return static_cast<int32_t>(int64_t{512} * nHeight / (nLineSpacing != 0 ? nLineSpacing : 1));
}

} // namespace vq
