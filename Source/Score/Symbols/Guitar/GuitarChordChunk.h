#pragma once
// A chord symbol placed freely in a measure: a chord name such as C#m7/G with a fretboard
// diagram above it. Its musical content is the same record as an entry of the chord library.

#include "Mac/MacMFC/GdiTypes.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/MeasureSimplePosChunk.h"
#include "Score/Page/SymbolRect.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vq {

class CGuchLibrary;
class CEditShapePoint;
class IPropertiesOwner;
class CMeasure;

class CGuitarChordChunk : public CMeasureSimplePosChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("guch");
    // Twelve half line spaces above the staff's bottom line.
    static constexpr int32_t kDefaultBasePitchEx = 0x8800c00;
    static constexpr unsigned char kDefaultLayout = 0x65;
    // The display mode is stored from this version on.
    static constexpr int kDisplayModeVersion = 515;
    static constexpr int kMainCommand = 16531;
    static constexpr int kRemoveTransactionName = 44067;
    static constexpr int kMinViewScale = 1;
    static constexpr int kMaxViewScale = 100;
    // The document's chord properties: name colour, display mode, long tonality names, name
    // face, italic, bold, name size in percent and diagram scale in percent.
    static constexpr uint32_t kPropNameColor = 8193;
    static constexpr uint32_t kPropDisplayMode = 8194;
    static constexpr uint32_t kPropLongStyle = 8196;
    static constexpr uint32_t kPropNameFace = 8197;
    static constexpr uint32_t kPropNameItalic = 8198;
    static constexpr uint32_t kPropNameBold = 8200;
    static constexpr uint32_t kPropNameSize = 8201;
    static constexpr uint32_t kPropDiagramScale = 8203;
    // Their defaults, in force where no property set is reached.
    static constexpr uint32_t kDefaultNameColor = 0;
    static constexpr int kDefaultDocumentMode = 0;
    static constexpr bool kDefaultLongStyle = true;
    static constexpr const char* kDefaultNameFace = "Times New Roman";
    static constexpr bool kDefaultNameItalic = false;
    static constexpr bool kDefaultNameBold = false;
    static constexpr int kDefaultNameSize = 100;
    static constexpr int kDefaultDocumentScale = 100;
    // The chord dialog's ranges. Values from a file are taken within them, so that a damaged
    // property block cannot overflow the lengths worked out from them.
    static constexpr int kMinDocumentScale = 10;
    static constexpr int kMaxDocumentScale = 500;
    static constexpr int kMinNameSize = 10;
    static constexpr int kMaxNameSize = 300;

    // Display modes, stored as the chord's own mode + 1; 0 follows the document.
    enum DisplayMode
    {
        kNameAndFretboard = 0,
        kFretboardOnly = 1,
        kNameOnly = 2,
    };

    // Id 0 serves the chord dialogs.
    explicit CGuitarChordChunk(uint32_t id = 0, int32_t nBasePitchEx = kDefaultBasePitchEx);

    // The chord's reach around its anchor, in page units, and its height in half line spaces
    // above the base pitch, for a staff of the given line distance.
    struct Extents
    {
        int left = 0;
        int right = 0;
        int halfSpaces = 0;
        // The diagram is centred on the anchor: the whole box moves left by this much.
        int shift = 0;
    };
    Extents CalculateExtents(int nLineDistance) const;
    // The name and diagram around the anchor, from the base pitch up by two half line spaces
    // more than the extents' height.
    void CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth, int nLineDistance);
    const std::optional<CSymbolRect>& GetRect() const { return m_rect; }
    // The display mode in effect: the chord's own, else the document's.
    int GetEffectiveDisplayMode() const;
    // Width of the edit point.
    int GetEditPointWidth() const;
    // One point, moved freely, at the rectangle's anchor and the base pitch.
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;

    // The direct forms of removal and paste.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    CGuitarChordChunk* PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, int nOffset) const;

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect*) override { return kMainCommand; }
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;

    const CGuitarChunkData& GetData() const { return m_data; }
    CGuitarChunkData& GetData() { return m_data; }
    void SetDataDirect(const CGuitarChunkData& data) { m_data = data; }
    int GetDisplayMode() const { return m_nDisplayMode; }
    void SetDisplayModeDirect(int nMode) { m_nDisplayMode = nMode; }

    void SetViewMode(int nMask, int nBits) { m_nViewMode = (m_nViewMode & ~nMask) | (nBits & nMask); }
    int GetViewMode() const { return m_nViewMode; }
    void SetViewScale(int nScale);
    // The document's diagram scale, not the stored one.
    int GetViewScale() const;
    // The properties of the document of the chord's measure; outside a measure (in the chord
    // dialogs) the owner given here, which is not owned.
    IPropertiesOwner* GetDocProperties() const;
    void SetPropertiesOwner(IPropertiesOwner* pOwner) { m_pPropertiesOwner = pOwner; }
    // The document's chord properties, at their defaults without a property set.
    int GetDocumentDisplayMode() const;
    bool GetLongStyle() const;
    int GetNameSize() const;
    uint32_t GetNameColor() const;
    // The chord name's font for a display mode, from the document's face, bold, italic and size.
    tagLOGFONTA GetNameFont(int nMode) const;
    int GCLAttachSymbol(CScoreOperator*, int) { return -1; }

    // The font of the chord name: the face within the record's bound, height from the size in
    // percent (larger in display mode 2).
    static void FillGuchFont(tagLOGFONTA& font, const char* pszFace, bool bBold, bool bItalic, int nSize, int nMode);

    // Matching by shape; 1 when the search stopped at a match it wanted, 0 when the library ran
    // out, even after taking a match on the way.
    int CompareWithLibrary(const CGuchLibrary& library, bool bPreferSharp, bool bPreferFlat);
    // The similar entry whose name shares the longest beginning with the typed name.
    int CompareWithLibrary(const CGuchLibrary& library, const char* pszName);

private:
    CGuitarChunkData m_data;
    int m_nDisplayMode = 0;
    int m_nViewMode = 0;
    int m_nViewScale = kMaxViewScale;
    IPropertiesOwner* m_pPropertiesOwner = nullptr;
    std::optional<CSymbolRect> m_rect;
};

} // namespace vq
