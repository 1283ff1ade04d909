#pragma once
// The program's own score clipboard. A copy is a private score of one part holding only the
// objects that were marked for copying: the marked objects are written into an in-memory ZAZ
// stream and read back, so every class copies itself through its own record code. Pasting walks
// that part and has every object paste a copy of itself into the target, as one undo step, after
// merging the copy's voices and text styles into the target score; what the merge added but no
// pasted object uses is dropped again in the same step. Nothing here reaches the system's own
// clipboard, and a copy lives only while the program runs.

#include "Score/Model/Selection/PasteData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace vq {

class CMeasure;
class CPart;
class CScore;
class CScoreObjectList;
class CScoreOperator;
class CStaff;
class CSystemManager;
class IScoreDocument;

class CClipboard : public CPasteAssociationsMap
{
public:
    // "Paste", the name of every paste step.
    static constexpr uint32_t kPasteName = 44093;
    // The application's switch for the paste options dialog before a system paste. No
    // property table declares it, so it reads false and pastes go on without asking.
    static constexpr uint32_t kPropShowPasteDialog = 80;

    // Runs the paste options dialog on the clipboard; true lets the paste go on.
    using OptionsDialog = std::function<bool(CClipboard&)>;

    CClipboard();
    ~CClipboard() override;
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    // Back to empty: the private part, score and document go.
    void Kill();
    bool IsEmpty() const { return m_pPart == nullptr; }

    void SetShowDialog(bool bShow) { m_bShowDialog = bShow; }
    bool GetShowDialog() const { return m_bShowDialog; }
    // The window layer gives the dialog; without one a system paste never asks.
    void SetOptionsDialog(OptionsDialog dialog) { m_optionsDialog = std::move(dialog); }
    bool HasOptionsDialog() const { return static_cast<bool>(m_optionsDialog); }
    ClipboardData& GetData() { return m_data; }
    const ClipboardData& GetData() const { return m_data; }

    // Marks the selected objects for copying; whether anything is marked (how many parts).
    static bool SelectedToCopy(CPart* pPart);
    static int SelectedToCopy(CScore* pScore);

    // The source part's marked objects become the private part; the list receives every copied
    // object in load order. Nothing happens for a null part. A source the stream cannot hold
    // leaves the clipboard empty.
    void CopyEverythingSelected(CPart* pSource, CScoreObjectList& list);
    // A copy trimmed of what reaches past the marked range and, on request, of empty systems
    // and staves; a copy left without a staff or a system empties the clipboard.
    void Copy(CPart* pSource, bool bRemoveEmptySystems, bool bRemoveEmptyStaves);
    // One staff of the marked content, for the structure editor and the MIDI conversion.
    void CopyOneStaff(CPart* pSource, bool bRemoveEmptySystems, int nStaffIndex);
    // The clean-up steps of a copy; each takes what it removed out of the list.
    void TrimLongSymbolsOnStaves(CScoreObjectList* pList);
    void RemoveEmptySystems(CScoreObjectList* pList, bool bBarlines);
    void RemoveEmptyStaves(CScoreObjectList* pList);
    void RemoveInvalidChunks(CScoreObjectList* pList);
    void RemoveAllStavesButOne(CScoreObjectList* pList, int nIndex);
    // The private part's multi-measure rests become single measures.
    void ConvertMultiRestsToMeasures();

    // System paste: the copy's systems from the index on.
    void Paste(CSystemManager* pTarget, unsigned long nSystemIndex, CScoreOperator* pOperator, bool bReplace);
    void ProcessPaste(CSystemManager* pTarget, unsigned long nSystemIndex, CScoreOperator* pOperator,
                      ClipboardData* pData);
    // Measure paste: the copy's first real symbol lands at the position of the measure.
    void Paste(CMeasure* pTarget, unsigned long nPosition, CScoreOperator* pOperator, bool bReplace);
    void ProcessPaste(CMeasure* pTarget, unsigned long nPosition, CScoreOperator* pOperator, ClipboardData* pData);
    // Staff paste with the caller's options; the caller brackets it in its own step.
    void Paste(CStaff* pTarget, CScoreOperator* pOperator, ClipboardData* pOptions, int nSystemIndex);

    // The merges as separate steps, and the removal of what a paste merged but did not use.
    void PasteVoicesPreprocessing(CSystemManager* pTarget, CScoreOperator* pOperator, int* pVoiceMap, int* pIgnored,
                                  int& nOldCount, int& nNewCount);
    void PasteVoicesPostprocessing(CSystemManager* pTarget, CScoreOperator* pOperator, const int* pUsedVoices,
                                   int nOldCount, int nNewCount);
    void PasteTextStylesPreprocessing(CSystemManager* pTarget, CScoreOperator* pOperator,
                                      std::multimap<int, int>* pStyleMap, std::multimap<int, int>* pUsedStyles,
                                      int& nOldCount, int& nNewCount);
    void PasteTextStylesPostprocessing(CSystemManager* pTarget, CScoreOperator* pOperator,
                                       const std::multimap<int, int>* pUsedStyles, int nOldCount, int nNewCount);

    // The private objects, read directly by the MIDI conversion; null while empty (the
    // document and score stay once made).
    IScoreDocument* GetDocument() const;
    CScore* GetScore() const { return m_pScore; }
    CPart* GetPart() const { return m_pPart; }

private:
    class CPrivateDocument;

    // The score a system manager belongs to, or null.
    static CScore* ScoreOf(const CSystemManager* pManager);
    void EnsurePrivateScore();
    // Fresh ids from the private document for every object of the copy.
    void RenumberCopy(CScoreObjectList& list);
    // Merges the copy's text styles into the score and points the options at the paste's maps.
    void MergeTextStyles(CScore* pTarget, CScoreOperator* pOperator, ClipboardData* pData,
                         std::multimap<int, int>& styleMap, std::multimap<int, int>& usedStyles, int& nOldCount,
                         int& nNewCount);

    bool m_bShowDialog = true;
    ClipboardData m_data;
    std::unique_ptr<CPrivateDocument> m_pDoc;
    // Owned by the private document; its part list holds the private part alone.
    CScore* m_pScore = nullptr;
    CPart* m_pPart = nullptr;
    OptionsDialog m_optionsDialog;
};

} // namespace vq
