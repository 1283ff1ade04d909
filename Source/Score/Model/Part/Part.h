#pragma once
// A part of a score: its own grid of staves and systems (the system manager), its page
// templates and scanned page images, its name and the header settings of its first page. A
// part is what the score view shows and prints as one sequence of pages.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Score/File/ScoreObject.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Page/AssociatedImage.h"
#include "Score/Page/LayoutChanges.h"
#include "Score/Page/PageInfoManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CBitmap;
class CMidiPart;
class CScore;
struct CLineDrawState;
class CDC;
class CPageInfo;
class CProgressInterface;
class CScoreIdGenerator;
class CScoreDC;
class CSelection;
class CScoreSetup;
class CSystemSetup;
class CScoreOperator;
class CZAZPage;
class CZAZSystem;
class CZAZStaff;
class PagesStorageType;
class CZAZSaver;

class CPlaybackOrder;
class CSystem;

// What the unify-score dialog asks for, in the order of its record.
struct CUnifyScoreSettings
{
    bool bUnifyKeys = false;
    bool bUnifyTimes = false;
    bool bUnifyClefs = false;
    bool bUnifySpaces = false;
    // Keys as the first measure has them, else as the first staff has them.
    bool bKeysFromFirstMeasure = false;
    // Spaces as the part's first system has them, else as the given system has them.
    bool bSpacesFromFirstSystem = false;
    // 1 unifies only the clefs at the measures' beginnings.
    int nClefOption = 0;
};

class CPart : public CScoreObject
{
public:
    static constexpr uint32_t kTag = ZAZTag("part");
    // Part records carry the title and composer positions from this version on.
    static constexpr int kPositionsVersion = 523;

    enum part_param
    {
        kShowTitle = 0,
        kShowComposer = 1,
        kTitlePosition = 2,
        kComposerPosition = 3,
    };

    explicit CPart(uint32_t id);
    ~CPart() override;

    // A new part: one staff and one system with fresh ids from the score's document.
    void CreatePart(CScore* pScore);
    // The same with the given ids (the undo side of inserting a part).
    void CreatePart(CScore* pScore, uint32_t nStaffID, uint32_t nSystemID, uint32_t nMeasureID, uint32_t nBegBarlineID,
                    uint32_t nEndBarlineID);
    void CreatePartEmpty(CScore* pScore);
    // After a load: binds the part and gives it an empty grid with a slot per listed staff
    // and system.
    void AssignScoreCreateManager(CScore* pScore);
    void AssignScoreCreateManager(CScoreIdGenerator* pGenerator);
    // The ids of the part's staves and systems, in grid order, for a part made while importing.
    void AddStaffID(uint32_t id);
    void AddSystemID(uint32_t id);
    // Takes over a grid made elsewhere (a builder, a clone).
    void SetSystemManager(std::unique_ptr<CSystemManager> pManager);

    void Load(CZAZLoader& loader) override;
    // A staff or system goes into the first slot its id is listed in, once: a file that lists
    // one twice leaves the other slot empty, which the grid check refuses.
    void ConnectSelfTo(CScoreObject* pObject) override;
    // Numbers the barlines and completes the grid; false when the grid a file made is not one.
    void OnFinishLoading() override;
    // The same, for a load that knows whether any of its notes is written on a neighbouring
    // staff (see CSystemManager::FinishLoading).
    void FinishLoading(bool bNeighbourNotes);
    CSystemManager::GridError GetGridError() const { return m_gridError; }
    void AddToList(CScoreObjectList& list) override;
    void ToCopy(bool bToCopy) override;
    bool SelectedToCopy() override;
    bool HasSelected() const { return true; }

    // The record, then the staves and the systems with their measures.
    virtual void Save(CZAZSaver& saver, bool bOnlyMarked);
    // The part written into memory and read back into a part for another score, with fresh ids
    // from its document; not yet in that score.
    CPart* Clone(CScore* pTarget);

    int32_t GetParam(int nParam) const;
    void SetParamDirect(int nParam, int32_t nValue);
    // The undoable setters: each change an atom when the operator keeps an undo history.
    void SetParam(CScoreOperator* pOperator, int nParam, int32_t nValue);
    void SetName(CScoreOperator* pOperator, const CString& strName);
    // Replaces the page templates, without reformatting the lines.
    void SetPageTemplates(CScoreOperator* pOperator, const CPageInfoManager& templates);
    // The same in three progress steps; with the flag the lines keep the systems they hold.
    void SetPageTemplates(CScoreOperator* pOperator, const CPageInfoManager& templates, bool bKeepLineBreaks,
                          CProgressInterface* pProgress);
    // Fills a freshly made part from the new-score set-up: header, systems, staves, time
    // signature, staff details, page templates and measures per line.
    bool CreatePartFromTemplate(CScore* pScore, CScoreOperator* pOperator, CPageInfo info, CScoreSetup setup,
                                CSystemSetup systemSetup, CPageInfoManager templates);
    // Distances, clefs and key signatures of every staff from the set-up.
    bool CreateStavesFromTemplate(CScore* pScore, CScoreSetup setup, CScoreOperator* pOperator);
    // A staff of the type at the row, with hidden measures in every system (laid out like the
    // model's when one is given), fitted into the brackets, as the step "Create staff".
    CStaff* CreateNewStaff(CScoreOperator* pOperator, int nIndex, STAFF_TYPE nType, CStaff* pModel);
    static constexpr uint32_t kCreateStaffName = 44112;
    // Empties the part down to one staff, system and measure, restates what undo must give back,
    // then deletes the part, which destroys it.
    void Delete(CScoreOperator* pOperator);

    CScore* GetScore() const { return m_pScore; }
    void SetScore(CScore* pScore) { m_pScore = pScore; }
    CSystemManager* GetSystemManager() const { return m_pManager.get(); }
    int GetNumber() const { return m_nNumber; }
    void SetNumber(int nNumber) { m_nNumber = nNumber; }
    const CString& GetName() const { return m_strName; }
    void SetNameDirect(const CString& strName) { m_strName = strName; }
    CMidiPart* GetCorrespondingMidiPart() const;
    CPageInfoManager& GetPageTemplates() { return m_pageTemplates; }
    const CPageInfoManager& GetPageTemplates() const { return m_pageTemplates; }
    CAssociatedImage& GetImages() { return m_images; }

    // Adds the missing ends of the staves' bracket groups, as one operation.
    void CorrectBracketing(CScoreOperator* pOperator);

    bool AssociateImage(int nPage, const std::string& strPath, int nImagePage, const CString& strFolder);
    bool HasAssociatedImages() const { return m_images.GetCount() > 0; }
    bool ValidateImages() const { return m_images.ValidateImages(); }

    // Layout and pages: rebuilt from the grid after every change, never stored; the spans are
    // checked as asked (see SpanCheck).
    void RearrangePages(bool bLongView, SpanCheck check = SpanCheck::kAll);
    CLayoutChanges& GetLayoutChanges() { return m_layoutChanges; }
    // The score's rearrangement of this part (which advances the layout counter).
    void RearrangePages();
    void InvalidateContexts();
    PagesStorageType& GetPages() { return *m_pPages; }
    int GetNumberOfPages() const;
    CZAZPage* GetPage(int nIndex) const;
    CZAZPage* GetFirstPage() const;
    CZAZPage* GetLastPage() const;
    int GetNumOfPage(const CZAZPage* pPage) const;
    bool IsFirstPage(const CZAZPage* pPage) const { return pPage && GetFirstPage() == pPage; }
    CZAZPage* GetPrevPage(const CZAZPage* pPage) const;
    CZAZPage* GetNextPage(const CZAZPage* pPage) const;
    void AddPagesToRef(std::vector<CZAZPage*>& pages) const;
    CZAZSystem* FindZAZSystemForMeasureNum(int nNumber) const;
    CZAZSystem* FindZAZSystemForMeasureIdx(int nIndex) const;
    CZAZSystem* FindMeasureByNumber(int nNumber) const { return FindZAZSystemForMeasureNum(nNumber); }
    bool IsFirst(const CZAZPage* pPage) const { return IsFirstPage(pPage); }
    // The first page; nothing without pages (PartLayoutTools.cpp).
    void Draw(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip);
    void RemoveAllRectsForChunk(const CChunk* pChunk);
    void RemoveAllZAZStaffsForStaff(CScoreOperator* pOperator, const CStaff* pStaff, int nFirstSystem);
    int32_t GetMaximalWidth() const;
    bool GetImageData(int nPage, CString& strPath, int& nImagePage) const;
    CZAZSystem* FindSystem(const CSystem* pSystem) const;
    CZAZStaff* FindZAZStaffForMeasure(const CMeasure* pMeasure) const;
    // Nothing without a rubber band in the selection; else every page collects.
    void FindActiveRects(CSelection* pSelection, CScoreDC& dc, unsigned int nOperation, unsigned int nArg1,
                         unsigned int nArg2);
    void FindActiveMeasures(CSelection* pSelection, CScoreDC& dc);
    // Gives the systems from the first to the last index n to a line (each the line's width / n).
    void SetNumMeasuresPerSystem(CScoreOperator* pOperator, int nFirst, int nLast, int nCount);
    // Appends groups of empty systems, each group starting a line of its own.
    void AddEmptyPages(CScoreOperator* pOperator, int nGroups, int nMeasuresPerLine);

    // Formatting over every system or measure of the part (PartFormatting.cpp).
    void Repunctuate(CScoreOperator* pOperator);
    // The first system takes the indent on its left and none on its right; the others none.
    void SetupIdents(CScoreOperator* pOperator, int32_t nIndent);
    // The distance above every system, and the top and bottom distances of every measure (each
    // keeping its line distance).
    void SetupSpacing(CScoreOperator* pOperator, int32_t nAbove, int32_t nTop, int32_t nBottom);
    void SetupLineDistances(CScoreOperator* pOperator, int32_t nLineDistance);
    // The spanning symbols of every staff take their pieces and stems again.
    void RecalculateObjects();
    // Duplicate signatures and useless clefs go, then what the settings ask for is unified; one
    // undo step in six progress steps, after which the pages are arranged again.
    void UnifyScore(CScoreOperator* pOperator, CProgressInterface* pProgress, const CUnifyScoreSettings& settings,
                    CSystem* pSystem);
    static constexpr uint32_t kUnifyScoreName = 44157;
    // Divisions of a quarter that express every value of the part exactly.
    int CalculateOptimalDurationDivision() const;
    void SetupPlaybackOrder(CPlaybackOrder& order) const;

    // Score-wide edits handed to the system manager (PartWideForwards.cpp).
    bool NormalizeVelocity(CScoreOperator* pOperator, double factor);
    bool ClearVelocity(CScoreOperator* pOperator);
    bool NormalizeTempo(CScoreOperator* pOperator, double factor);
    bool ClearTempo(CScoreOperator* pOperator);
    void ChangeAllHearpins(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType);
    void ChangeAllCrescendos(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd, int nSubType);
    void ChangeAllSlurs(CScoreOperator* pOperator, int nValue, bool bOn);
    void DefaultVoices(CScoreOperator* pOperator);
    void ChangeAllTrillsProp(CScoreOperator* pOperator, int nValue);
    void ChangeAllAccelDescelValues(CScoreOperator* pOperator, int nBegin, int nEnd, int nSubType);
    void ChangeAllDynamicSymbolsVolumes(CScoreOperator* pOperator, int32_t nVolume, int nKind);
    void ChangeAllTempos(CScoreOperator* pOperator, int32_t nValue, int nKind);
    void ChangeAllStemsProperty(CScoreOperator* pOperator, int nParam, int nValue, bool bStems, bool bRests);
    void ChangeAllTupletsText(CScoreOperator* pOperator, int nFirst, int nSecond, const CString& strText);
    void AutoTuplets(CScoreOperator* pOperator, const CString& strPattern, int nFirst, int nSecond, int nVoice,
                     const CString& strText, int nGroupRule);
    void RemoveUselessClefs(CScoreOperator* pOperator);
    void RemoveTextStyle(CScoreOperator* pOperator, int nStyle);
    void RecalculateTextsSizes(CDC* pDC);
    void SetTextStyleToSelectedTexts(CScoreOperator* pOperator, int nStyle);
    void MassPitchChange(CScoreOperator* pOperator, int a, int b);
    void RecalculateAllVEs();
    void UnhighlightAll();
    // Scales every system (layout parameters, width, staff distances), then the page templates
    // (set without reformatting the lines).
    void Scale(CScoreOperator* pOperator, int nPercent);
    // Registers the geometry of every page with the drawing context.
    void CalculateSelf(CScoreDC& dc);

    // Selection passes and page passes (PartPasses.cpp).
    // The grid deletes the selected symbols, then the selection is cleared.
    void DeleteSelected(CScoreOperator* pOperator);
    void VerticalAlignment(CScoreOperator* pOperator);
    void ClearSelection();
    void StorePositionsFromFirst(CScoreOperator* pOperator);
    void StorePositionsFromNext(CScoreOperator* pOperator);
    // Every page whose rectangle with its shadow meets the clip rectangle draws itself.
    void DrawPages(CScoreDC& dc, const CLineDrawState* pState, const CRect& clip);
    // The image entries with the part's number, then an empty entry for every page of the
    // layout beyond them, so that the list holds one entry per page.
    template <class ImageList>
    void EnumerateImageFiles(ImageList* pList) const
    {
        m_images.EnumerateImageFiles(pList, m_nNumber);
        for (int n = static_cast<int>(m_images.GetCount()); n < GetNumberOfPages(); ++n)
            pList->AddItem(CString(), 0, 0, m_nNumber, n);
    }
    void CreateEmptyZoomedImages(std::vector<CBitmap*>& bitmaps) const { m_images.CreateEmptyZoomed(bitmaps); }
    // Every page whose rectangle with its shadow meets the clip rectangle draws its scanned
    // image. Slot n of the cache holds page n's image at the context's zoom: an empty slot is
    // filled on first use, and the cache's owner deletes what it holds.
    void DrawImagePages(CScoreDC& dc, const CRect& clip, std::vector<CBitmap*>& zoomed);
    // Takes over the other part's images, page templates and grid (appended after this one).
    void AddDataFromPart(CPart* pOther, bool bAlignFromBottom);

private:
    CScoreIdGenerator* GetIdGenerator() const;
    void MakeEmptyManager(CScoreIdGenerator* pGenerator);

    CScore* m_pScore = nullptr;
    std::unique_ptr<CSystemManager> m_pManager;
    int m_nNumber = 0;
    CString m_strName;
    bool m_bShowTitle = false;
    bool m_bShowComposer = false;
    int32_t m_nTitlePosition = 0;
    int32_t m_nComposerPosition = 0;
    CPageInfoManager m_pageTemplates;
    CAssociatedImage m_images;
    CSystemManager::GridError m_gridError = CSystemManager::GridError::None;
    CLayoutChanges m_layoutChanges;
    // Declared after the grid so the pages, which refer to its systems, go first.
    std::unique_ptr<PagesStorageType> m_pPages;
};

} // namespace vq
