#pragma once
// What the user has selected in a score: symbol areas (staff rectangles), symbols and measures.
// The selection refers to them and owns none of them.

#include "Mac/MacMFC/Rect.h"
#include "Score/Model/Selection/SelectionRect.h"

#include <list>
#include <memory>

namespace vq {

class CChunk;
class CEMFPalettes;
class CMeasure;
class CScoreContext;
class CStaffRect;
class CSystemManager;

class CSelection
{
public:
    enum Kind
    {
        kNotByMouse = 0,
        kSymbolBand = 1,
        kMeasureDrag = 2,
    };

    CSelection() = default;
    CSelection(const CSelection&) = default;
    CSelection& operator=(const CSelection&) = default;

    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }

    void AddStaffRect(CStaffRect* pRect) { m_staffRects.push_back(pRect); }
    // The staff's rectangle search offers every area outside the band; nothing is taken away.
    void RemoveStaffRect(CStaffRect*) {}
    void AddChunk(CChunk* pChunk) { m_chunks.push_back(pChunk); }
    void AddMeasure(CMeasure* pMeasure) { m_measures.push_back(pMeasure); }
    // The symbols of the areas that allow the palette's current operation, in area order (a
    // symbol with several areas once per area); without a palette, the operation of no tool.
    void GetChunks(const CEMFPalettes* pPalettes);
    // Clears the selected flag of those symbols.
    void Unselect(const CEMFPalettes* pPalettes);
    // Lets the controller mark (or unmark) every area, each on the active staff only, and then
    // every measure.
    void Highlight(CScoreContext* pContext, int nOn) const;

    const std::list<CStaffRect*>& GetStaffRects() const { return m_staffRects; }
    const std::list<CChunk*>& GetChunkList() const { return m_chunks; }
    const std::list<CMeasure*>& GetMeasures() const { return m_measures; }

    // The measures of the selected symbols; the measures stay as they were when no symbol
    // names one.
    void GetMeasuresFromChunks();
    // The whole block of measures the selected ones span, staff by staff, all highlighted.
    void SelectMeasuresRange(CSystemManager* pManager);
    // Sets the selected flag of every symbol and measure.
    void Select();
    // Empties the areas only.
    void Clear() { m_staffRects.clear(); }
    void ClearChunks() { m_chunks.clear(); }
    bool IsEmpty() const { return m_staffRects.empty() && m_chunks.empty() && m_measures.empty(); }
    bool IsInSelection(const CStaffRect* pRect) const;
    bool IsInSelection(const CMeasure* pMeasure) const;
    // The areas and then the measures of this selection that the other lacks; no symbols.
    std::unique_ptr<CSelection> Substract(const CSelection* pOther) const;
    // -2 without symbols; the symbols' common voice (-1 for a symbol without one), else -1.
    int GetVoiceForSelection() const;
    // The list must not be empty.
    CChunk* GetFirstChunk() const { return m_chunks.front(); }
    CChunk* GetLastChunk() const { return m_chunks.back(); }

    // Staff position -1 stands for any staff.
    CMeasure* FindFirstSelectedMeasureOnStaff(int nStaffPosition) const;
    // Column indexes; the largest int and -1 without measures.
    int FindFirstSelectedMeasureIdx() const;
    int FindLastSelectedMeasureIdx() const;
    // Measure numbers; the largest int and -1 without measures.
    int FindFirstSelectedMeasureNumber() const;
    int FindLastSelectedMeasureNumber() const;

    // The rubber band the selection is made from (not owned), or null; a band also sets the
    // picture's rectangle to its logical corners as they are. The controller deletes the band
    // when the button goes up, while the selection lives on: the selection keeps its own copy
    // of the band's corners and direction and reads only that.
    void SetSelectionRect(CSelectionRect* pRect);
    CSelectionRect* GetSelectionRect() const { return m_pRect; }
    bool HasBand() const { return m_bHasBand; }
    const CPointEx& GetBandBegin() const { return m_bandBegin; }
    const CPointEx& GetBandEnd() const { return m_bandEnd; }
    // Whether the band went upwards.
    bool IsInverted() const { return m_bBandInverted; }

    const CRect& GetBitmapRect() const { return m_bitmapRect; }
    void SetBitmapRect(const CRect& rect) { m_bitmapRect = rect; }

private:
    int m_nKind = kNotByMouse;
    CSelectionRect* m_pRect = nullptr;
    std::list<CStaffRect*> m_staffRects;
    std::list<CChunk*> m_chunks;
    std::list<CMeasure*> m_measures;
    CRect m_bitmapRect;
    bool m_bHasBand = false;
    bool m_bBandInverted = false;
    CPointEx m_bandBegin{};
    CPointEx m_bandEnd{};
};

// x rounded to the nearer whole number, ties up (from x truncated toward zero). With an error,
// x plus the error decides between the same two numbers, and the error becomes the result
// less x.
double dround(double x, double* pErr = nullptr);

} // namespace vq
