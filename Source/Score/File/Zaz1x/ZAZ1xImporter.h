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
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vq {

class CArpeggioChunk;
class CBarlineChunk;
class CBeamChunkData;
class CLongChunkData;
class CLongChunkEnd;
class CLongPedalChunkData;
class CMeasure;
class CMeasureChunk;
class CNoteChunk;
class CPart;
class CScore;
class CScoreObject;
class CScoreObjectList;
class CStaff;
class CStemChunk;
class CSystem;
class CTieChunkData;
class CVerticalEventChunk;
class CScoreIdGenerator;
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

    // Reads the whole file into parts, staves, systems, measures and their symbols, every object
    // appended to the object list with its references as ids (the load resolves them); false,
    // with the reason, when it could not be read to its end.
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
    void ImportStaff(int nRow, int32_t nLineSpacing, int nResolution);
    void RemoveChunks();
    // The column count of the current records, each record given its column.
    int SetupMeasuresInChunkList();
    // The column under x (from the line's left edge) and x less the column's start.
    int GetSystemForPos(int32_t x, int32_t& nOffset) const;
    // The column lookup: the row's measure under x and the logical position there (0 to 32768).
    int CalculateMeasureLogicalPos(int nRow, int32_t x, CMeasure*& pMeasure, int32_t& nPosition) const;
    CScoreObject* FindObjectByID(uint32_t id) const;
    // Once the references are resolved: every stem orders its notes and lays out their sides.
    static void PostImportRecalculations(CScoreObjectList& objects);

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
    // The fine position with the mark that span data keep their heights in.
    static int32_t MarkedPitchEx(int32_t y, int32_t nLineSpacing);
    static constexpr uint32_t kMarkedPitch = 0x8000000;
    static constexpr uint32_t kStepMark = 0x80000;
    static constexpr int32_t kPositionEnd = 32768;

    // What a repair of a file's fault is; each is logged once a file.
    enum class Repair
    {
        StaffRowOutside,
        StaffSizeOutside,
        LineWithoutColumns,
        PositionOutside,
        TupletEndMoved,
        EmptyTimeSignature,
    };
    const std::set<Repair>& GetRepairs() const { return m_repairs; }

private:
    struct Cell
    {
        CMeasure* pMeasure = nullptr;
        int32_t nBeginZone = 0;
    };
    struct PedalLine
    {
        CLongPedalChunkData* pLine = nullptr;
        int nSteps = 0;
        int32_t nLeft = 0;
    };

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
    // Logs a repair the first time the file needs it.
    void Repaired(Repair repair, const char* pszWhat) const;
    uint32_t NewID();
    // Appends a new object to the list, known by its id from then on. Defined here: the symbols'
    // and marks' sources make objects too.
    template <class T, class... Args>
    T* Make(Args&&... args)
    {
        T* pObject = new T(NewID(), std::forward<Args>(args)...);
        Register(pObject);
        return pObject;
    }
    void Register(CScoreObject* pObject);
    void MakeColumnsAndBarlines(int nColumns);
    Cell* CellAt(int nRow, int nColumn);
    // Places a chunk at x of the row's measure there; false when the line has no column.
    bool Place(CMeasureChunk* pChunk, int nRow, int32_t x);
    int32_t ColumnStart(int nColumn) const;
    int32_t TotalWidth() const;
    void ClearContext();
    void MoveTupletEnds();

    // The symbols of a record (ZAZ1xSymbols.cpp, ZAZ1xMarks.cpp).
    void ImportVert(int nRow, const CZAZ1xChunk& record);
    void ImportStem(int nRow, const CZAZ1xChunk& record, int32_t s);
    void ImportNote(int nRow, const CZAZ1xChunk& record);
    void ImportBeamSymbol(int nRow, const CZAZ1xChunk& record, int32_t s);
    void ImportBeamRef(int nRow, const CZAZ1xChunk& record, int32_t s);
    void ImportTieBegin(int nRow, const CZAZ1xChunk& record);
    void ImportTieEnd(int nRow, const CZAZ1xChunk& record);
    void ImportTuplet(int nRow, const CZAZ1xChunk& record, int32_t s);
    void ImportTupletRef(int nRow, const CZAZ1xChunk& record);
    void ImportArpeggio(int nRow, const CZAZ1xChunk& record, int32_t s);
    void ImportClef(int nRow, const CZAZ1xChunk& record);
    void ImportKeySignature(int nRow, const CZAZ1xChunk& record);
    void ImportTimeSignature(int nRow, const CZAZ1xChunk& record);
    void ImportPlacedMark(int nRow, const CZAZ1xChunk& record, int32_t s);
    // Moves the dynamics and chord names written before their bar's first event onto it.
    void PlaceLeadingMarksAtFirstEvents();
    void ImportText(int nRow, const CZAZ1xChunk& record, int32_t s);
    void ImportJumpSymbol(int nRow, const CZAZ1xChunk& record);
    void ImportSpan(int nRow, const CZAZ1xChunk& record, int32_t s);
    void ImportLongPedal(int nRow, const CZAZ1xChunk& record, int32_t s);
    void ImportLongPedalStep(int nRow, const CZAZ1xChunk& record);
    // The span's two markers at the two x of the row; false when the line has no column.
    void CreateLongChunkEnds(CLongChunkData* pSpan, int nRow, int32_t xBegin, int32_t xEnd, uint32_t nBeginTag,
                             uint32_t nEndTag);
    void TakeStaff(CLongChunkData* pSpan, int nRow);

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
    mutable std::set<Repair> m_repairs;
    CScoreIdGenerator* m_pGenerator = nullptr;
    uint32_t m_nLocalCounter = 0;
    std::unordered_map<uint32_t, CScoreObject*> m_byId;
    CString m_strFolder;
    CPart* m_pPart = nullptr;
    std::vector<CStaff*> m_staves;
    std::vector<CSystem*> m_columns;
    // Per staff row, the current line's measures, one per column.
    std::vector<std::vector<Cell>> m_grid;
    CBarlineChunk* m_pLastBarline = nullptr;
    // A page after the first began: the line that follows the music before it opens a page.
    bool m_bPageBreakPending = false;
    // Where the room above the page's next line begins: the page's top margin, then the bottom
    // of the last line read and the room its last staff keeps below it (page units).
    int32_t m_nPageRoomTop = 0;
    int32_t m_nRoomKeptBelow = 0;
    int32_t m_nRunningWidth = 0;
    // The marks of the current staff block that belong to a note, and the position of the first
    // event of each measure the block reaches, by measure id.
    std::vector<CMeasureChunk*> m_noteMarks;
    std::unordered_map<uint32_t, int32_t> m_firstEvents;
    int m_nResolution = 0;
    // The symbol context: it carries from record to record and from block to block.
    CVerticalEventChunk* m_pVE = nullptr;
    CStemChunk* m_pStem = nullptr;
    bool m_bStemRecord = false;
    bool m_bStemRecordUp = false;
    CRect m_stemRecordRect{0, 0, 0, 0};
    CNoteChunk* m_pNote = nullptr;
    std::unordered_map<int32_t, CBeamChunkData*> m_beams;
    std::unordered_map<int32_t, CTieChunkData*> m_ties;
    std::unordered_map<int32_t, CLongChunkEnd*> m_tuplets;
    std::unordered_map<int32_t, CArpeggioChunk*> m_arpeggios;
    std::unordered_map<int32_t, PedalLine> m_pedals;
    // Tuplet end markers, entered into the measure they name once the import is done.
    std::vector<CLongChunkEnd*> m_tupletEnds;
    // Where the reader is, for the visitor.
    int m_nPart = 0;
    int m_nPage = 0;
    int m_nLine = 0;
};

} // namespace vq
