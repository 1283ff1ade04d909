#pragma once
// The score model of one document: the ordered parts and what all parts share (title,
// composer, default tempo, voices, text styles, the automatic drum track, channel volumes).
// It reads a whole ZAZ stream into a connected model and writes it back.
//
// The layout, in the order its passes run (each later pass reads what the earlier ones stored):
//  1. Time positions: every column gives its events their start times and logical positions
//     (`SetupTimePositions`, Model/System.cpp); the playing order over repeats and jumps is a
//     separate walk (Time/PlaybackOrder.cpp).
//  2. Spacing: each column spaces its events by time and the room they need and may widen
//     itself once (`CSystem::Punctuate`, Time/PunctuationArranger.cpp).
//  3. Page arrangement: a part's columns are broken into lines and the lines onto pages from
//     the page templates (`RearrangePages`, Page/PartPages.cpp, then
//     `CSystemManager::ArrangeToPages`, Page/PageArrangement.cpp).
//  4. Line staves: each line makes one line staff for every shown staff row, holding that row's
//     measures of the line's columns (`CZAZSystem::CreateZAZStaffs`, Page/ZAZSystem.cpp).
//  5. Chunk rectangles: every page has its line staves lay out their symbols' rectangles and edit
//     points in the score's pools (`CreateAllChunkRectangles`, `CZAZPage::CreateRectangles`).
//  6. Drawing: the parts compute their pages' geometry on the drawing context, then draw the
//     pages that meet the clip (`CalculateSelf`, `DrawPages`; Drawing/ScoreDC.h).

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Score/File/ScoreObject.h"
#include "Score/File/SelectionMarks.h"
#include "Score/File/ZAZTag.h"
#include "Score/Operations/Core/ScoreLookup.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutChanges.h"
#include "Score/Page/StaffRect.h"
#include "Score/Setup/DrumPatternList.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Setup/Voices.h"
#include "Score/Symbols/Midi/ControllerRects.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vq {

class CBitmap;
class CMidi;
class CDC;
class CChunk;
class CNewScoreTemplates;
class CPageInfo;
class CPageInfoManager;
class CScoreSetup;
class CSystemSetup;
class CPart;
class CScoreDC;
class CScoreOperator;
class CProgressInterface;
class CScoreIdGenerator;
class CZAZLoader;
class CZAZPage;
struct CLineDrawState;
class CZAZSaver;
class IPropertiesOwner;
class IScoreDocument;

class CScore : public CScoreObject, public IScoreLookup
{
public:
    static constexpr uint32_t kTag = ZAZTag("scor");
    static constexpr int kNumChannels = 32;
    static constexpr int32_t kPoolSize = 1000;
    static constexpr int32_t kUnsetVolume = 65535;
    static constexpr int32_t kDefaultPercussionPan = 64;
    static constexpr int32_t kDefaultPercussionVolume = 100;
    // Versions at which fields of the score record begin (or, for the drum map, end).
    static constexpr int kPaletteVersion = 581;
    static constexpr int kDrumPartVersion = 513;
    static constexpr int kDrumMapLastVersion = 575;
    static constexpr int kVolumesVersion = 528;
    static constexpr int kPercussionVersion = 525;
    static constexpr int kTiffSyncVersion = 516;
    // Application property: the view mode a new score starts with.
    static constexpr uint32_t kPropViewMode = 8372;
    static constexpr int32_t kLongView = 3;
    // Messages of a failed load.
    static constexpr unsigned int kIdsIncorrectVersion = 35;
    static constexpr unsigned int kIdsFileCorrupted = 162;
    static constexpr unsigned int kIdsLoadingFile = 262;
    static constexpr unsigned int kMbIconStop = 0x10;

    // Why a load failed, so callers choose the message and tests assert the reason.
    enum class LoadError
    {
        None,
        NotAScore,
        IncorrectVersion,
        Corrupted,
    };

    CScore();
    ~CScore() override;

    void CreateScoreEmpty(IScoreDocument* pDocument);
    // Loads the whole model from a loader over a file's bytes; false, with the message the
    // failure calls for, when it cannot. A failed load leaves no parts. Without bLayOut the
    // pages are not arranged, for a caller that only saves the score again.
    bool CreateScore(IScoreDocument* pDocument, CZAZLoader& loader, bool bLayOut = true);
    // The job CreateScore runs on the progress worker.
    bool CreateScoreProc(CProgressInterface* pProgress);
    LoadError GetLoadError() const { return m_loadError; }

    // Items 4 onwards of the score record.
    void LoadContents(CZAZLoader& loader);
    void SaveContents(CZAZSaver& saver);
    void Save(CZAZSaver& saver, bool bOnlyMarked);
    // A new score for another document with a copy of one part, or of all parts.
    CScore* Clone(IScoreDocument* pDocument, CPart* pPart);

    // The finishing steps of a read list, shared with cloning: every object but the grids
    // finishes, then each part completes and checks its grid, then objects that find
    // themselves incomplete leave. False when a part's grid is not one.
    static bool FinishLoadedObjects(CScoreObjectList& list, const std::vector<CPart*>& parts);
    // Deletes the objects a walk took out of the model (and what they own) once the walk is
    // over, and takes them out of the list when one is given.
    static void DeleteRemovedObjects(CScoreObjectList* pList, const CScoreObjectList& removed);

    // Gives every object of every part a fresh id from the generator, in the order a save
    // writes them.
    void RenumberInSaveOrder(CScoreIdGenerator& generator);

    void AddPart(CPart* pPart);
    // The undo sides of inserting and deleting a part.
    void InsertPart(int nIndex, uint32_t nPartID, uint32_t nStaffID, uint32_t nSystemID, uint32_t nMeasureID,
                    uint32_t nBegBarlineID, uint32_t nEndBarlineID);
    void DeletePart(int nIndex);
    // The undoable forms: "Insert part" makes a part of one staff, system and measure under new
    // ids and answers it; "Delete part" lets the part record its deletion, then lays out the
    // remaining parts again.
    CPart* InsertPart(CScoreOperator* pOperator, int nIndex);
    void DeletePart(CPart* pPart, CScoreOperator* pOperator);
    static constexpr uint32_t kInsertPartName = 44121;
    static constexpr uint32_t kDeletePartName = 44124;
    // A part built from the new-score set-up, as "Insert part"; returns the new layout counter.
    uint32_t InsertPart(int nIndex, CScoreOperator* pOperator, CPageInfo info, CScoreSetup setup,
                        CSystemSetup systemSetup, CPageInfoManager templates);
    // A whole new score for the document: a template score loaded and set up, or for the
    // custom type one part built from the set-up alone. False when no template fits or the
    // template does not load.
    bool CreateScoreFromTemplate(IScoreDocument* pDocument, CPageInfo info, CScoreSetup setup, CSystemSetup systemSetup,
                                 CPageInfoManager templates, const CNewScoreTemplates& templateList);
    static constexpr const char* kTemplateFolder = ":/templates/";
    // The template that receives the instruction for building a drum pattern.
    static constexpr const char* kDrumTemplateId = "IDR_ST_SYSTEM_DRUM";
    // That instruction: a text of one line for each piece between line breaks (the empty one
    // too), left of the first part's first measure; at 0 while that measure has no inside width.
    void InsertDrumInstruction();
    // Copies a pattern list (none empties the score's) and makes the part the drum part.
    void SetDrumPatternList(const CDrumPatternList* pList, CPart* pPart);
    void CopyDataFromScore(const CScore& other);
    void SetVoices(const CVoices& voices) { m_voices = voices; }
    // Items 11 and 12 of the score record alone.
    void LoadDocProperties(CZAZLoader& loader);
    void SaveDocProperties(CZAZSaver& saver);
    void RenumberParts();
    CPart* FindPartByID(uint32_t id) const;
    int GetPartNum(const CPart* pPart) const;
    const std::vector<CPart*>& GetParts() const { return m_parts; }

    IScoreDocument* GetDocument() const { return m_pDocument; }
    // The MIDI mirror: the link partner when it is a MIDI model, else null.
    CMidi* GetCorrespondingMidi() const;
    // Has the document's MIDI model mirror this score; nothing without one.
    void CreateCorrespondingMidi();
    // Copies the 32 left and right channel volumes into the model.
    void SetupGeneralVolume(CMidi* pMidi) const;
    IPropertiesOwner* GetDocProperties() const;
    CScoreIdGenerator* GetIDGen() const;

    int GetScoreParam(int nParam) const { return nParam == 0 && m_bTiffSync ? 1 : 0; }
    void SetScoreParamDirect(int nParam, int nValue)
    {
        if (nParam == 0)
            m_bTiffSync = nValue != 0;
    }
    void SetScoreParam(CScoreOperator* pOperator, int nParam, int nValue);
    void GetDefaultTempo(int& nNote, int& nDots, int& nBPM) const
    {
        nNote = m_nTempoNote;
        nDots = m_nTempoDots;
        nBPM = m_nTempoBPM;
    }
    // The default tempo in quarter notes per minute.
    int GetDefaultTempoBPM() const;
    // The score that holds a chunk of one of its measures; null for a detached chunk or a grid
    // outside any score.
    static CScore* FindScoreOf(const CChunk& chunk);
    // "Set default tempo" as one step.
    void SetDefaultTempo(CScoreOperator* pOperator, int nNote, int nDots, int nBPM);
    static constexpr uint32_t kSetDefaultTempoName = 44098;
    // Also sets the MIDI mirror's default tempo.
    void SetDefaultTempoDirect(int nNote, int nDots, int nBPM);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    const CString& GetComposer() const { return m_strComposer; }
    void SetComposer(const CString& strComposer) { m_strComposer = strComposer; }
    CVoices& GetVoices() { return m_voices; }
    CETextStyleMgr& GetTextStyles() { return m_textStyles; }
    CDrumPatternList& GetDrumPatternList() { return m_drumPatterns; }
    CPart* GetDrumPart() const { return m_pDrumPart; }
    void SetDrumPart(CPart* pPart) { m_pDrumPart = pPart; }
    int32_t GetLVol(int nChannel) const { return m_lVolumes[nChannel]; }
    int32_t GetRVol(int nChannel) const { return m_rVolumes[nChannel]; }
    void SetVolumes(int nChannel, int32_t nLeft, int32_t nRight)
    {
        m_lVolumes[nChannel] = nLeft;
        m_rVolumes[nChannel] = nRight;
    }
    int32_t GetPercussionPan() const { return m_nPercussionPan; }
    int32_t GetPercussionVolume() const { return m_nPercussionVolume; }
    void SetPercussion(int32_t nPan, int32_t nVolume);
    int32_t GetViewMode() const { return m_nViewMode; }
    // The pools the layout takes its records from; never stored.
    // The layout's pools are made when the layout first asks for them: a score that is only
    // loaded and saved never needs them.
    CStaffRect::Pool& GetStaffRects() { return Prepared(m_staffRects); }
    CEditShapePoint::Pool& GetEditShapePoints() { return Prepared(m_editShapePoints); }
    CStaffPropRect::Pool& GetStaffPropRects() { return Prepared(m_staffPropRects); }
    CVelocityControllerRect::Pool& GetVelocityRects() { return m_velocityRects; }
    CTempoControllerRect::Pool& GetTempoRects() { return m_tempoRects; }
    uint32_t GetLayoutCounter() const { return m_nLayoutCounter; }
    // The count of selection marks set when the score was made: while it stands, none of the
    // score's symbols or measures has been marked.
    uint64_t GetSelectionMarksAtCreation() const { return m_nSelectionMarksAtCreation; }
    void SetLayoutCounterDirect(uint32_t nCounter) { m_nLayoutCounter = nCounter; }
    uint32_t InvalidateLayout();
    // Rebuilds the pages of one part, or of every part (null), then advances the layout
    // counter; returns the new counter. The spans are checked as asked (see SpanCheck).
    uint32_t RearrangePages(CPart* pPart, SpanCheck check = SpanCheck::kAll);
    // The part the layout counter's last step rearranged alone, when that step came from the
    // counter given (see CSystemManager::IsRedrawKnown for what it changed); null otherwise.
    CPart* GetPartRearrangedSince(uint32_t nLayout) const
    {
        return nLayout != 0 && nLayout == m_nRearrangedFrom && m_nLayoutCounter == m_nRearrangedTo ? m_pRearranged
                                                                                                   : nullptr;
    }
    // Stores the view mode and rearranges every part.
    void SwitchToView(int32_t nMode);
    bool IsLongView() const { return m_nViewMode == kLongView; }
    // Refills the list of all pages of all parts and numbers each page with its index.
    void RebuildPageReferences();
    const std::vector<CZAZPage*>& GetPages() const { return m_pages; }
    // The page's index among all pages of the score; -1 if absent.
    int GetPageNum(const CZAZPage* pPage) const;

    // Score-wide edits (ScoreWideOperations.cpp). These open one named operation of their own,
    // even when no part changes, and pass the change to every part in score order; the four
    // velocity and tempo edits answer true when any part changed.
    bool NormalizeVelocity(CScoreOperator* pOperator, double factor);
    bool ClearVelocity(CScoreOperator* pOperator);
    bool NormalizeTempo(CScoreOperator* pOperator, double factor);
    bool ClearTempo(CScoreOperator* pOperator);
    void ChangeAllHearpins(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nKind);
    void ChangeAllCrescendos(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nKind);
    void ChangeAllSlurs(CScoreOperator* pOperator, int nValue, bool bOn);
    void ChangeAllTrillsProp(CScoreOperator* pOperator, int nValue);
    void ChangeAllAccelDescelValues(CScoreOperator* pOperator, int nBegin, int nEnd, int nKind);
    void ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind);
    void ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind);
    // With a progress interface, one step per part.
    void RemoveUselessClefs(CScoreOperator* pOperator, CProgressInterface* pProgress);
    static constexpr uint32_t kChangeVelocityName = 44130;
    static constexpr uint32_t kEditTempoName = 63503;
    static constexpr uint32_t kDynamicsPropertiesName = 44104;
    static constexpr uint32_t kSlurPropertiesName = 44105;
    static constexpr uint32_t kTrillPropertiesName = 44107;
    static constexpr uint32_t kAccelDescelPropertiesName = 44108;
    static constexpr uint32_t kDynamicSymbolPropertiesName = 44109;
    static constexpr uint32_t kTempoPropertiesName = 44111;
    static constexpr uint32_t kRemoveUselessClefsName = 44094;
    // Passes over every part; the caller opens the operation.
    void ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests);
    void ChangeAllTupletsText(CScoreOperator* pOperator, int nFirst, int nSecond, const CString& strText);
    void AutoTuplets(CScoreOperator* pOperator, const CString& strPattern, int nFirst, int nSecond, int nVoice,
                     const CString& strText, int nGroupRule);
    void RemoveTextStyle(CScoreOperator* pOperator, int nStyle);
    // Has every text of the score measure itself on the device (after a load, and when texts
    // or text styles change); on the UI thread, where the device lives.
    void RecalculateTextsSizes(CDC* pDC);
    // The texts measured again on the device of the document's first view; nothing without one.
    void RearrangeTexts();
    // The finish of a recognised score: as after a load, the texts measured on the device and
    // the pages laid out twice.
    void FinishRecognition(CDC* pDC);
    void SetTextStyleToSelectedTexts(CScoreOperator* pOperator, int nStyle);
    void RecalculateAllVEs();
    void UnhighlightAll();
    void SetupTimePositions();
    // Every MIDI system takes its system's lock as the play-as-written setting leaves it.
    void SetupLockToTimeSignatureInMIDI();
    void RenumberBarlines();
    void SetupClefsAndSignatures();
    bool HasOssia() const;
    bool HasAssociatedImages() const;
    // Stops at the first part whose images fail.
    bool ValidateImages() const;
    // In cut time (2/2, or 2/0 which stands for 2/2) the default tempo becomes a half note at 60
    // as "Set default tempo"; any other time records nothing.
    void SetTempoAutomaticalyFor_2_2(CScoreOperator* pOperator);
    // Text styles from index 6 on take height x percent / 100 (toward zero), then every part
    // scales itself; the caller opens the operation.
    void Scale(CScoreOperator* pOperator, int nPercent);
    // Every part takes the four page templates of the manager in place of its own (the rest
    // of its manager stays) with SetPageTemplates; progress counts one step a part.
    void ChangePageTemplatesInAllParts(CScoreOperator* pOperator, const CPageInfoManager& templates, bool bReformat,
                                       CProgressInterface* pProgress);
    // Every vertical event's arpeggio takes the duration byte; the caller opens the operation.
    void ChangeAllArpeggioProperties(CScoreOperator* pOperator, uint8_t nValue);
    // Every part computes the geometry of its pages, then the context finishes.
    void CalculateSelf(CScoreDC& dc);
    void Draw(CScoreDC&) {}
    // Paste from the clipboard's score: the target gets this score's voices (text styles) that
    // it lacks as one atom; the map takes each of this score's indices to the target's.
    void MergeSelfVoicesInto(CScore* pTarget, CScoreOperator* pOperator, int* pMap) const;
    void MergeSelfTextStylesInto(CScore* pTarget, CScoreOperator* pOperator, std::multimap<int, int>& map) const;
    // Selection, alignment, set-up and page passes over every part (ScorePasses.cpp); the caller
    // opens the operation. Those that report answer true when any part changed.
    void DeleteSelected(CScoreOperator* pOperator);
    bool ChunksAlignBottom(CScoreOperator* pOperator, uint32_t nTag, bool bSelectedOnly);
    bool ChunksAlignToSelected(CScoreOperator* pOperator, uint32_t nTag);
    bool ApplyAutoBeamsInSelectedMeasures(CScoreOperator* pOperator);
    bool ApplyAutoSpaceInSelectedMeasures(CScoreOperator* pOperator);
    void SetupDistancesInHiddenMeasures(CScoreOperator* pOperator);
    void RemoveEmptyOssias(CScoreOperator* pOperator);
    void SetupDynamics(CScoreOperator* pOperator);
    void StorePositionsFromFirst(CScoreOperator* pOperator);
    void StorePositionsFromNext(CScoreOperator* pOperator);
    // Every page of the score's page list builds its chunk rectangles.
    void CreateAllChunkRectangles();
    // Every part draws its pages that meet the clip rectangle.
    void DrawPages(CScoreDC& dc, const CLineDrawState* pState, const CRect& clip);
    // Page images: one group of entries per part, in part order (ScoreImageFiles.h).
    template <class ImageList>
    void EnumerateImageFiles(ImageList* pList) const;
    // Nothing for a part index outside the parts.
    void AssociateImage(int nPart, int nPage, const std::string& strPath, int nImagePage);
    bool HasAnyValidAssociation() const;
    // One entry per part, each prepared by its part.
    void CreateEmptyZoomedImages(std::vector<std::vector<CBitmap*>>& images) const;
    // Each part with an entry in the cache draws the images of its pages that meet the clip
    // rectangle, filling its entry (see CPart::DrawImagePages).
    void DrawImagePages(CScoreDC& dc, const CRect& clip, std::vector<std::vector<CBitmap*>>& images);
    // Merges a recognised score: its text styles beyond the standard ones map onto recognition
    // styles of this score, then its first part becomes a new part here, or (without the flag
    // and with parts here) joins this score's last part. The other score is left without parts.
    void AddDataFromScore(CScore* pOther, bool bAsNewPart, bool bAlignFromBottom);

    // Every part marks itself for copying from its selection; answers the marked count.
    int SelectedPartsToCopy();
    CPart* GetPartWithSelection() const;

    // Where undo atoms find the objects they change by id (ScoreLookups.cpp).
    CScoreObject* LookupPart(uint32_t nPartID) override;
    CScoreObject* LookupStaff(CScoreObject* pPart, uint32_t nStaffID) override;
    CScoreObject* LookupSystem(CScoreObject* pPart, uint32_t nSystemID) override;
    CScoreObject* LookupMeasure(CScoreObject* pSystem, uint32_t nMeasureID) override;
    CChunk* LookupChunk(CScoreObject* pMeasure, uint32_t nChunkID) override;
    // A change of an event (its stems, notes and rests) or of a span's marker stays in its
    // measure, one of a span in the measures the span covers; any other change may reach anywhere in its part, and one without
    // a part anywhere in the score.
    void NoteChange(const ChangeReach& reach) override;

private:
    // The channel volumes and the percussion pan and volume as the MIDI mirror plays them; the
    // values read from the file while the score has no mirror.
    void SaveMidiMix(CZAZSaver& saver) const;
    bool FailLoad(LoadError error, CScoreObjectList& list, const char* pszReason);
    void DeleteParts();

    IScoreDocument* m_pDocument = nullptr;
    CZAZLoader* m_pLoader = nullptr;
    template <class Pool>
    static Pool& Prepared(Pool& pool)
    {
        if (pool.GetCapacity() == 0)
            pool.Grow(kPoolSize);
        return pool;
    }

    CStaffRect::Pool m_staffRects;
    CEditShapePoint::Pool m_editShapePoints;
    CStaffPropRect::Pool m_staffPropRects;
    CVelocityControllerRect::Pool m_velocityRects;
    CTempoControllerRect::Pool m_tempoRects;
    CVoices m_voices;
    CETextStyleMgr m_textStyles;
    int32_t m_lVolumes[kNumChannels];
    int32_t m_rVolumes[kNumChannels];
    CDrumPatternList m_drumPatterns;
    CPart* m_pDrumPart = nullptr;
    uint32_t m_nDrumPartID = 0;
    std::vector<CPart*> m_parts;
    std::vector<CZAZPage*> m_pages;
    uint32_t m_nLayoutCounter = 1;
    uint64_t m_nSelectionMarksAtCreation = GetSelectionMarks();
    CPart* m_pRearranged = nullptr;
    uint32_t m_nRearrangedFrom = 0;
    uint32_t m_nRearrangedTo = 0;
    int32_t m_nViewMode = 0;
    uint16_t m_nTempoNote = 4;
    uint8_t m_nTempoDots = 0;
    uint16_t m_nTempoBPM = 100;
    CString m_strTitle;
    CString m_strComposer;
    bool m_bTiffSync = false;
    // Channel volumes, percussion pan and volume are written back as they were read until a
    // MIDI model owns them: without it a save must not replace them by defaults.
    int32_t m_nPercussionPan = kDefaultPercussionPan;
    int32_t m_nPercussionVolume = kDefaultPercussionVolume;
    LoadError m_loadError = LoadError::None;
    // The length of the last save of the whole score, or of the stream it was read from: the
    // next save is about as long.
    size_t m_nLastSaveLength = 0;
};

// What the progress interface runs: the CreateScoreProc of the score passed as data.
int ___CreateScore(CProgressInterface* pProgress, void* pScore);

} // namespace vq
