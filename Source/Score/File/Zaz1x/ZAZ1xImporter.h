#pragma once
// Reader of a whole older-generation (1.x) score file: its settings into the score's tables,
// then its parts, their staves, pages and lines, and every staff block's symbol records and
// words. The file carries no lengths, so every field is consumed exactly as its version lays it
// out; a file that ends inside a field, or holds a value that cannot be read on, fails the
// import with its reason.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Score/File/Zaz1x/ZAZ1xChunk.h"
#include "Score/File/Zaz1x/ZAZ1xTextBlockMgr.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Setup/StaveSizes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CScore;
class CScoreObjectList;
class CZAZLoader;
struct tagETextStyle;

// Why an import failed.
enum class ZAZ1xImportError
{
    None,
    // The file ends inside a field, or a count or field cannot be right.
    Damaged,
    // A page without a resolution: its lengths cannot be scaled.
    ZeroResolution,
    // A part with more staves than a part can hold.
    TooManyStaves,
};

// What the reader finds, handed on as it reads (until the records become a score).
struct ZAZ1xStaffRecord
{
    int nProgram[4] = {};
    int nBracketing = 0;
    int nTemplateIndex = -1;
    CString strName;
    CString strShortName;
};

struct ZAZ1xPartInfo
{
    std::vector<ZAZ1xStaffRecord> staves;
    CString strName;
    int nPageCount = 0;
};

struct ZAZ1xPageInfo
{
    CPageInfo info;
    int nResolution = 0;
    CString strImagePath;
    int nImageNumber = 0;
    int nLineCount = 0;
};

struct ZAZ1xStaffEntry
{
    int nRow = 0;
    int nSizeIndex = 0;
    // In page units.
    int32_t nDistance = 0;
};

struct ZAZ1xStaffBlock
{
    int nPart = 0;
    int nPage = 0;
    int nLine = 0;
    // The block's staff entry; the first block of a line is read once more before the others
    // for the line's barlines (bStructure).
    int nEntry = 0;
    bool bStructure = false;
    CRect rect{0, 0, 0, 0};
    int nBudget = 0;
    int nTextLength = 0;
    const std::vector<std::unique_ptr<CZAZ1xChunk>>* pRecords = nullptr;
    CZAZ1xTextBlockMgr* pTexts = nullptr;
};

class IZAZ1xVisitor
{
public:
    virtual ~IZAZ1xVisitor() = default;
    virtual void OnPart(int /*nPart*/, const ZAZ1xPartInfo& /*part*/) {}
    virtual void OnPage(int /*nPart*/, int /*nPage*/, const ZAZ1xPageInfo& /*page*/) {}
    virtual void OnLine(int /*nPart*/, int /*nPage*/, int /*nLine*/, const std::vector<ZAZ1xStaffEntry>& /*entries*/) {}
    virtual void OnStaffBlock(const ZAZ1xStaffBlock& /*block*/) {}
};

class CZAZ1xImporter
{
public:
    // Versions at which the file's layout changes.
    static constexpr int kTextStylesVersion = 267;
    static constexpr int kStyleTableVersion = 298;
    static constexpr int kDrumTrackVersion = 292;
    static constexpr int kLineTableLastVersion = 275;
    static constexpr int kWideLineTableLastVersion = 272;
    static constexpr int kTempoWordVersion = 286;
    static constexpr int kTempoTailVersion = 265;
    static constexpr int kTempoBufferVersion = 271;
    static constexpr int kMidiPortsVersion = 276;
    static constexpr int kMidiGeneralVersion = 287;
    static constexpr int kStaffTemplateVersion = 276;
    static constexpr int kWideExtraTableVersion = 288;
    static constexpr int kExtraTailShortVersion = 282;
    static constexpr int kExtraTailVersion = 283;
    static constexpr int kShortStaffEntryVersion = 273;
    static constexpr int kBlockWordVersion = 279;
    static constexpr int kTextBlockVersion = 266;
    static constexpr size_t kTextStyleBytes = 132;
    static constexpr size_t kMidiPortBytes = 518;
    static constexpr size_t kMidiGeneralBytes = 33;
    static constexpr size_t kPageFormatBytes = 22;

    CZAZ1xImporter(CZAZLoader& loader, CScore& score, CScoreObjectList& objects, std::vector<uint32_t>& partIds);
    ~CZAZ1xImporter();
    CZAZ1xImporter(const CZAZ1xImporter&) = delete;
    CZAZ1xImporter& operator=(const CZAZ1xImporter&) = delete;

    // Until the records become a score, they are handed to this visitor.
    void SetVisitor(IZAZ1xVisitor* pVisitor) { m_pVisitor = pVisitor; }

    // Reads the whole file; false, with the reason, when it could not be read to its end.
    bool Import();
    ZAZ1xImportError GetError() const { return m_error; }

    void ImportTextStyles();
    void ImportTextStyle(tagETextStyle& style);
    void ImportStaffSizes();
    void ImportVoices();
    void ImportAutomaticDrumTrack();
    void SkipPageFormat();
    void SkipEMFSystem();
    void ImportTempo();
    void ImportTempoBuffer();
    void ImportMidiPortChannels();
    void ImportMidiGeneralSettings();

    void ImportPart();
    void ImportSystem(bool bUnused, int nResolution);
    void ImportStaffStructure(int nResolution);
    void LoadStaffData(int nResolution);
    void RemoveChunks();

    const CStaveSizes& GetStaveSizes() const { return m_staveSizes; }
    const std::vector<std::unique_ptr<CZAZ1xChunk>>& GetChunks() const { return m_chunks; }
    const CRect& GetBlockRect() const { return m_blockRect; }

    // The style a text of the text block takes in the score: the table gained the rehearsal
    // style at 5.
    static int GetImportedTextStyle(int nTextBlockStyle);

    // Staff positions of a y below the staff's top line. A line spacing of 0 counts as 1.
    static int32_t YtoPitch(int32_t y, int32_t nLineSpacing);
    static int32_t YtoPitchEx(int32_t y, int32_t nLineSpacing);
    static int32_t HeightToPitchEx(int32_t nHeight, int32_t nLineSpacing);

private:
    void Fail(ZAZ1xImportError error, const char* pszReason);
    bool Failed() const;
    void Skip(size_t nBytes);
    uint16_t U16();
    int16_t S16();
    uint8_t U8();
    CString String(size_t nCapacity);
    int32_t Scaled(int32_t value, int nResolution) const;
    void ImportPage(int nPage, int nResolutionBefore);
    void ReadBlock(int nEntry, bool bStructure, int nResolution);

    CZAZLoader& m_loader;
    CScore& m_score;
    // Filled once the records become a score.
    CScoreObjectList& m_objects;
    std::vector<uint32_t>& m_partIds;
    IZAZ1xVisitor* m_pVisitor = nullptr;
    ZAZ1xImportError m_error = ZAZ1xImportError::None;
    CZAZ1xTextBlockMgr m_texts;
    std::vector<std::unique_ptr<CZAZ1xChunk>> m_chunks;
    CRect m_blockRect{0, 0, 0, 0};
    int m_nBudget = 0;
    int m_nTextLength = 0;
    CStaveSizes m_staveSizes;
    int m_nPartCount = 0;
    // Where the reader is, for the visitor.
    int m_nPart = 0;
    int m_nPage = 0;
    int m_nLine = 0;
};

} // namespace vq
