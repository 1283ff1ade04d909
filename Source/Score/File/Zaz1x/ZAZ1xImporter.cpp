#include "Score/File/Zaz1x/ZAZ1xImporter.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/Zaz1x/ZAZ1xFields.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Score/Score.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/ETextStyleMgr.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

constexpr uint32_t kLineEnd = ZAZTag("send");
constexpr unsigned int kIdsDefaultStyle = 24580;
constexpr unsigned int kIdsLyricStyle = 24581;
// Records 2 and on of files before the style table go after the standard styles.
constexpr int kOldStyleShift = 4;
constexpr int kFirstOldExtraStyle = 2;
// A new page's resolution until its page record gives its own.
constexpr int kDefaultResolution = 300;
constexpr size_t kWideLineEntryBytes = 15;
constexpr size_t kLineEntryBytes = 11;
constexpr size_t kExtraTableRowBytes = 40;
constexpr size_t kWideExtraTableRows = 36;
constexpr size_t kExtraTableRows = 32;
constexpr size_t kTitleCapacity = 48;
constexpr size_t kNameCapacity = 128;
constexpr size_t kShortNameCapacity = 16;
constexpr size_t kImagePathCapacity = 256;

void SetStyleName(tagETextStyle& style, unsigned int nID)
{
    const CString name = CString::LoadString_(nID);
    std::memset(style.name, 0, sizeof style.name);
    std::strncpy(style.name, name.GetString(), sizeof style.name - 1);
}

int32_t Magnitude(int32_t value)
{
    return value == INT32_MIN ? INT32_MAX : std::abs(value);
}

} // namespace

CZAZ1xImporter::CZAZ1xImporter(CZAZLoader& loader, CScore& score, CScoreObjectList& objects,
                               std::vector<uint32_t>& partIds)
    : m_loader(loader), m_score(score), m_objects(objects), m_partIds(partIds)
{}

CZAZ1xImporter::~CZAZ1xImporter()
{
    RemoveChunks();
}

void CZAZ1xImporter::Fail(ZAZ1xImportError error, const char* pszReason)
{
    if (m_error == ZAZ1xImportError::None)
        m_error = error;
    m_loader.SetFailed(pszReason);
}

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
    for (m_nPart = 0; m_nPart < m_nPartCount && !Failed(); ++m_nPart)
        ImportPart();
    RemoveChunks();
    if (m_loader.HasFailed() && m_error == ZAZ1xImportError::None)
        m_error = ZAZ1xImportError::Damaged;
    return m_error == ZAZ1xImportError::None;
}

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
    constexpr size_t kStoredFace = 32;
    m_loader.LoadBuffer(style.faceName, kStoredFace);
    style.faceName[kStoredFace - 1] = '\0';
    m_loader.GetInvNumber(&style.colour, 4);
    m_loader.GetInvNumber(&style.attributes, 4);
}

void CZAZ1xImporter::ImportTextStyles()
{
    CETextStyleMgr& styles = m_score.GetTextStyles();
    const int nVersion = m_loader.GetVersion();
    if (nVersion >= kTextStylesVersion) {
        const int nCount = U16();
        if (Failed())
            return;
        if (static_cast<size_t>(nCount) > m_loader.GetBytesLeft() / kTextStyleBytes) {
            Fail(ZAZ1xImportError::Damaged, "more text styles than the file holds");
            return;
        }
        if (nVersion >= kStyleTableVersion) {
            std::vector<tagETextStyle> read;
            for (int i = 0; i < nCount; ++i) {
                read.push_back(i < styles.GetSize() ? styles.GetAt(i) : tagETextStyle{});
                ImportTextStyle(read.back());
            }
            styles.RemoveAll();
            for (const tagETextStyle& style : read)
                styles.Add(style);
            styles.InsertRehearsalStyle();
        } else {
            // Records 0 and 1 are the default and lyric styles, the others follow the new
            // score's standard ones, which keep their places (rehearsal marks at 5).
            while (styles.GetSize() < nCount + kOldStyleShift)
                styles.Add(tagETextStyle{});
            for (int k = 0; k < nCount; ++k)
                ImportTextStyle(styles.GetAt(k < kFirstOldExtraStyle ? k : k + kOldStyleShift));
            SetStyleName(styles.GetAt(0), kIdsDefaultStyle);
            SetStyleName(styles.GetAt(1), kIdsLyricStyle);
        }
    }
    for (int i = 0; i < styles.GetSize(); ++i) {
        styles.GetAt(i).height = Magnitude(styles.GetAt(i).height);
        styles.GetAt(i).width = 0;
    }
}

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

void CZAZ1xImporter::SkipEMFSystem()
{
    const int nVersion = m_loader.GetVersion();
    if (nVersion > kLineTableLastVersion)
        return;
    Skip(4);
    const size_t nCount = U16();
    Skip(nCount * (nVersion <= kWideLineTableLastVersion ? kWideLineEntryBytes : kLineEntryBytes));
}

void CZAZ1xImporter::ImportTempo()
{
    const int nVersion = m_loader.GetVersion();
    if (nVersion >= kTempoWordVersion)
        Skip(2);
    Skip(2);
    if (nVersion >= kTempoTailVersion)
        Skip(2);
}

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
    if (nStaves > CSystemManager::kMaxStaves) {
        qCWarning(lcScore) << "A 1.x part of" << nStaves << "staves is more than a part holds";
        Fail(ZAZ1xImportError::TooManyStaves, "a part with more staves than a part holds");
        return;
    }
    ZAZ1xPartInfo part;
    part.staves.resize(static_cast<size_t>(nStaves));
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
    for (ZAZ1xStaffRecord& staff : part.staves) {
        if (nVersion >= kStaffTemplateVersion)
            staff.nTemplateIndex = S16();
        staff.strName = String(kNameCapacity);
        staff.strShortName = String(kShortNameCapacity);
        if (Failed())
            return;
    }
    if (nVersion >= kStaffTemplateVersion) {
        Skip((nVersion >= kWideExtraTableVersion ? kWideExtraTableRows : kExtraTableRows) * kExtraTableRowBytes);
        if (nVersion == kExtraTailShortVersion)
            Skip(3);
        else if (nVersion >= kExtraTailVersion)
            Skip(4);
    }
    part.strName = String(kNameCapacity);
    String(kShortNameCapacity);
    part.nPageCount = U16();
    if (Failed())
        return;
    if (m_pVisitor)
        m_pVisitor->OnPart(m_nPart, part);
    for (m_nPage = 0; m_nPage < part.nPageCount && !Failed(); ++m_nPage)
        ImportPage(m_nPage, kDefaultResolution);
}

void CZAZ1xImporter::ImportPage(int nPage, int nResolutionBefore)
{
    Skip(2);
    ZAZ1xPageInfo page;
    page.nResolution = nResolutionBefore;
    if (!page.info.ImportFromZAZ1x(m_loader, page.nResolution)) {
        if (!m_loader.HasFailed())
            Fail(ZAZ1xImportError::ZeroResolution, "a page without a resolution");
        return;
    }
    page.strImagePath = String(kImagePathCapacity);
    page.nImageNumber = U16();
    page.nLineCount = U16();
    if (Failed())
        return;
    if (m_pVisitor)
        m_pVisitor->OnPage(m_nPart, nPage, page);
    for (m_nLine = 0; m_nLine < page.nLineCount && !Failed(); ++m_nLine)
        ImportSystem(false, page.nResolution);
}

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
    if (entries.empty())
        return;
    ImportStaffStructure(nResolution);
    for (int i = 0; i < nEntries && !Failed(); ++i)
        ReadBlock(i, false, nResolution);
}

void CZAZ1xImporter::ImportStaffStructure(int nResolution)
{
    const size_t nAt = m_loader.GetPosition();
    ReadBlock(0, true, nResolution);
    if (!Failed())
        m_loader.SetPosition(nAt);
}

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
    m_nTextLength = nVersion >= kTextBlockVersion ? U16() : 0;
    RemoveChunks();
    // A block ends at its line end; one without it runs to the end of the data and fails.
    int nSum = 0;
    while (!m_loader.HasFailed()) {
        auto pChunk = std::make_unique<CZAZ1xChunk>(m_loader);
        nSum += pChunk->LoadChunk(nResolution);
        const bool bEnd = pChunk->GetTag() == kLineEnd;
        m_chunks.push_back(std::move(pChunk));
        if (bEnd)
            break;
    }
    // Records the budget still covers follow the line end and are dropped; a budget that
    // count bytes of 0 never use up reads to the end of the data.
    while (nSum <= m_nBudget && !m_loader.HasFailed()) {
        CZAZ1xChunk dropped(m_loader);
        nSum += dropped.LoadChunk(nResolution);
    }
    m_texts.Load(m_loader, static_cast<size_t>(m_nTextLength));
}

void CZAZ1xImporter::RemoveChunks()
{
    m_chunks.clear();
}

int32_t CZAZ1xImporter::YtoPitch(int32_t y, int32_t nLineSpacing)
{
    return 0x8008 - 2 * y / (nLineSpacing != 0 ? nLineSpacing : 1);
}

int32_t CZAZ1xImporter::YtoPitchEx(int32_t y, int32_t nLineSpacing)
{
    return static_cast<int32_t>(0x800800 - int64_t{512} * y / (nLineSpacing != 0 ? nLineSpacing : 1));
}

int32_t CZAZ1xImporter::HeightToPitchEx(int32_t nHeight, int32_t nLineSpacing)
{
    return static_cast<int32_t>(int64_t{512} * nHeight / (nLineSpacing != 0 ? nLineSpacing : 1));
}

} // namespace vq
