#pragma once
// The fretboard diagram of one guitar chord inside the chord dialogs, painted on a frame of the
// dialog's form, and the program-wide clipboard that whole diagrams are copied through.

#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/String.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"

#include <array>
#include <cstdint>

class QLabel;

namespace vq {

class CDC;

class CGuchCtrl : public CStatic
{
public:
    static constexpr uint32_t kMarkColor = 0x000080;
    static constexpr uint32_t kGridColor = 0xA00000;
    static constexpr int kMaxPositions = CGuitarChunkData::kMaxStrings;
    // The drawer's factor on the view scale, and the share of it the diagram gets.
    static constexpr double kScaleFactor = 200.0;
    static constexpr double kSizeShare = 0.7;
    // The left string's x when the fret number is written beside the diagram.
    static constexpr int kShiftedLeft = 9;

    CGuchCtrl();
    ~CGuchCtrl() override;

    // The chord shown (not owned; it must outlive its showing), or none.
    void SetGuch(CGuitarChordChunk* pGuch);
    CGuitarChordChunk* GetGuch() const { return m_pGuch; }
    // Shown while no chord is set, hidden while one is; not owned.
    void SetEmptyGuchText(QLabel* pLabel);

    void OnDraw(CDC* pDC) override;

    // The cell of a point in the control's client coordinates, from the positions of a painting:
    // x the string, y the fret (0 above the nut), both inside the layout.
    static CPoint GetCellPosition(const CPoint& point, const int* pStringX, int nStrings, const int* pLineY,
                                  int nLines);

    // Client x of each drawn string and y of each drawn fret line, the nut first, of the last
    // painting.
    std::array<int, kMaxPositions> m_stringX{};
    std::array<int, kMaxPositions> m_lineY{};

private:
    void ShowEmptyLabel(bool bShow);

    CGuitarChordChunk* m_pGuch = nullptr;
    uint32_t m_nMarkColor = kMarkColor;
    uint32_t m_nGridColor = kGridColor;
    CString m_strSavedText;
    QLabel* m_pEmptyLabel = nullptr;
};

// The diagram copied last in this run; only the layout, position and string words are used.
class CGuchClipboard : public CGuitarChordChunk
{
public:
    CGuchClipboard();

    // Each is false only for a null chord.
    bool CopyMatrix(const CGuitarChordChunk* pGuch);
    bool PasteMatrix(CGuitarChordChunk* pGuch) const;
    // Clears the string words and keeps the layout and the position.
    static bool ClearMatrix(CGuitarChordChunk* pGuch);
};

extern CGuchClipboard theGuchClipboard;

} // namespace vq
