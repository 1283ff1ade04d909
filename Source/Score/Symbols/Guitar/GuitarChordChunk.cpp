/*
 * Keeps a chord name and fretboard record as a measure chunk and handles its storage, drawing,
 * measuring, editing and library matching. Load and SaveContents walk the same fields in the same
 * order. Draw and CalculateExtents both build the name from the record and take style, size and
 * scale from the document properties, so a change to one usually needs the matching change in the
 * other. Remove and PasteCopyOfSelf go through atoms when the operator records them and otherwise
 * change the measure directly. The two CompareWithLibrary searches overwrite the chord content
 * from a library entry of similar shape.
 */
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Page/EditShapePoint.h"

#include "Mac/MacMFC/EncodingConversion.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpGuitarChordAtoms.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/StaffRect.h"
#include "Score/Setup/GuchLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace vq {

namespace {

constexpr int kBoldWeight = 700;
constexpr int kEditPointKindChord = 7;
// Millimetres of the diagram in page units, and the spacing of its strings and frets.
constexpr double kGuitarChordChunkUnitsPerMm = 28.346456692913385;
constexpr double kStringSpacing = 14.4;
constexpr int kFretSpacing = 16;
constexpr int kPositionNumberWidth = 40;
constexpr int kWidePositionNumber = 20;
constexpr int kNameOnlyMargin = 20;

// Rounds toward zero, so a negative font height shrinks in magnitude as a positive length does:
// -4.4 gives -4, not -5.
int Trunc(double value)
{
    return static_cast<int>(std::trunc(value));
}

// The text fields are stored whole, with their zero padding, so that a record reads back as
// the same bytes.
void AddField(CZAZSaver& saver, const char* pField, size_t nSize)
{
    saver.AddString(pField, nSize, CEncodingConversion::kUtf8);
}

// A document property, or its default where no property set is reached.
template <class T>
T PropertyOr(const IPropertiesOwner* pDoc, T (IPropertiesOwner::*pGet)(uint32_t) const, uint32_t nID, T nDefault)
{
    return pDoc ? (pDoc->*pGet)(nID) : nDefault;
}

size_t CommonPrefix(const std::string& a, const std::string& b)
{
    // The four-iterator form of mismatch stops at the end of the shorter string, so neither string
    // is read past its end.
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    (void)ib;
    return static_cast<size_t>(ia - a.begin());
}

} // namespace

CGuitarChordChunk::CGuitarChordChunk(uint32_t id, int32_t nBasePitchEx) : CMeasureSimplePosChunk(id, kTag, nBasePitchEx)
{
    // Only a newly made chord gets this layout; Load replaces the whole record and reads the
    // layout from the file.
    m_data.layout = kDefaultLayout;
}

void CGuitarChordChunk::Load(CZAZLoader& loader)
{
    CMeasureSimplePosChunk::Load(loader);
    m_data = CGuitarChunkData();
    loader.GetNumber(m_data.root);
    loader.GetNumber(m_data.bass);
    // A field read from a file may fill its bytes: the reader terminates it inside its size.
    loader.GetString(m_data.kind, sizeof(m_data.kind), CEncodingConversion::kUtf8);
    loader.GetString(m_data.degree, sizeof(m_data.degree), CEncodingConversion::kUtf8);
    loader.GetString(m_data.addition, sizeof(m_data.addition), CEncodingConversion::kUtf8);
    loader.GetNumber(m_data.layout);
    loader.GetNumber(m_data.position);
    // The strings come last in the record and are counted by the record itself, so this loop has
    // to run after the fields above are read. SaveContents uses the same count.
    for (int i = 0; i < m_data.GetStringCount(); ++i)
        loader.GetNumber(m_data.strings[i]);
    // Records older than kDisplayModeVersion hold no mode byte. The zero kept here makes such a
    // chord follow the document.
    uint8_t mode = 0;
    if (loader.GetVersion() >= kDisplayModeVersion)
        loader.GetNumber(mode);
    m_nDisplayMode = mode;
    loader.CheckRecordEnd();
}

void CGuitarChordChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMeasureSimplePosChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_data.root);
    saver.AddNumber(m_data.bass);
    AddField(saver, m_data.kind, sizeof(m_data.kind));
    AddField(saver, m_data.degree, sizeof(m_data.degree));
    AddField(saver, m_data.addition, sizeof(m_data.addition));
    saver.AddNumber(m_data.layout);
    saver.AddNumber(m_data.position);
    for (int i = 0; i < m_data.GetStringCount(); ++i)
        saver.AddNumber(m_data.strings[i]);
    // Written without a version test and as a single byte, to match the uint8_t that Load reads.
    // The value is the stored form, with 0 for the document's mode, not the effective mode.
    saver.AddNumber(static_cast<uint8_t>(m_nDisplayMode));
}

void CGuitarChordChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pRect)
        return;
    pDC->SetDefaultColor(nFlags, GetVoice());
    // The name is sized for the document's mode, whatever the chord's own.
    const tagLOGFONTA font = GetNameFont(GetDocumentDisplayMode());
    std::string name;
    m_data.ConstructChordName(name, GetLongStyle());
    // The drawer is given the address of m_data and lives only for this call, so the record must
    // not change before DrawGuitarChord returns.
    CGuitarChordChunkDrawer drawer(&m_data, CString(name.c_str()), font, GetNameColor());
    drawer.SetUnit(CGuitarChordChunkDrawer::kUnitPage);
    pDC->DrawGuitarChord(pRect->m_nAnchorX, GetBasePitchEx(), GetViewScale(), &drawer, nFlags,
                         GetEffectiveDisplayMode());
    pDC->RestoreColor();
}

// The tests run from the broadest to the narrowest. The force modifier accepts whatever the tool,
// and erase or signatures accept whatever the command. Select takes the chord's own command or
// none. Insert takes its own command, but command 0 only together with kEmptyCommand, so a plain
// insert with command 0 is refused.
bool CGuitarChordChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                              unsigned int nModifiers)
{
    using namespace ToolFlags;
    const bool own = nCommand == static_cast<unsigned int>(kMainCommand);
    if (nModifiers & kForceModifier)
        return true;
    if ((nToolFlags & kSelect) && (nCommand == 0 || own))
        return true;
    if (nToolFlags & (kErase | kSignatures))
        return true;
    if ((nToolFlags & kInsert) && own)
        return true;
    return (nToolFlags & kInsert) && (nToolFlags & kEmptyCommand) && nCommand == 0;
}

int CGuitarChordChunk::GetEffectiveDisplayMode() const
{
    // A stored 3 gives 2, name only; a stored 1 gives 0, name and fretboard, even if the document
    // says otherwise.
    return m_nDisplayMode != 0 ? m_nDisplayMode - 1 : GetDocumentDisplayMode();
}

IPropertiesOwner* CGuitarChordChunk::GetDocProperties() const
{
    // Inside a measure the owner set by a dialog is ignored, even when no score is found. The
    // result is then null and the property getters fall back to their defaults.
    if (!GetParentMeasureObject())
        return m_pPropertiesOwner;
    CScore* pScore = CScore::FindScoreOf(*this);
    return pScore ? pScore->GetDocProperties() : nullptr;
}

int CGuitarChordChunk::GetViewScale() const
{
    // A document value of 900 is used as 500 and one of 0 as 10, so lengths multiplied by the
    // scale never collapse to nothing.
    return std::clamp(PropertyOr(GetDocProperties(), &IPropertiesOwner::GetPropertyValue_int, kPropDiagramScale,
                                 kDefaultDocumentScale),
                      kMinDocumentScale, kMaxDocumentScale);
}

int CGuitarChordChunk::GetDocumentDisplayMode() const
{
    return PropertyOr(GetDocProperties(), &IPropertiesOwner::GetPropertyValue_int, kPropDisplayMode,
                      kDefaultDocumentMode);
}

bool CGuitarChordChunk::GetLongStyle() const
{
    return PropertyOr(GetDocProperties(), &IPropertiesOwner::GetPropertyValue_bool, kPropLongStyle, kDefaultLongStyle);
}

int CGuitarChordChunk::GetNameSize() const
{
    return std::clamp(
        PropertyOr(GetDocProperties(), &IPropertiesOwner::GetPropertyValue_int, kPropNameSize, kDefaultNameSize),
        kMinNameSize, kMaxNameSize);
}

uint32_t CGuitarChordChunk::GetNameColor() const
{
    return PropertyOr(GetDocProperties(), &IPropertiesOwner::GetPropertyValue_dword, kPropNameColor, kDefaultNameColor);
}

tagLOGFONTA CGuitarChordChunk::GetNameFont(int nMode) const
{
    tagLOGFONTA font;
    const IPropertiesOwner* pDoc = GetDocProperties();
    if (!pDoc) {
        FillGuchFont(font, kDefaultNameFace, kDefaultNameBold, kDefaultNameItalic, kDefaultNameSize, nMode);
        return font;
    }
    // The local string keeps the face's characters alive until FillGuchFont has copied them into
    // the font record.
    const CString strFace = pDoc->GetPropertyValue_string(kPropNameFace);
    FillGuchFont(font, strFace.GetString(), pDoc->GetPropertyValue_bool(kPropNameBold),
                 pDoc->GetPropertyValue_bool(kPropNameItalic), GetNameSize(), nMode);
    return font;
}

void CGuitarChordChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list,
                                              const CStaffRect& rect)
{
    TakeEditPoint(pool, list, this, rect.m_nAnchorX, GetBasePitchEx(), kESMoveFree, kEditPointKindChord);
}

int CGuitarChordChunk::GetEditPointWidth() const
{
    // Dividing by 100.0 keeps the fraction; an integer division would turn each scale below 100
    // into 0. Six strings at scale 100 give 86.4, cut to 86. Unlike the extents, this width is not
    // multiplied by the units per millimetre.
    return Trunc(GetViewScale() / 100.0 * m_data.GetStringCount() * kStringSpacing);
}

// Works in page units, with s converting diagram lengths at the current scale. Six strings at
// scale 100 give w = 2449 for six spacings and w1 = 2040 for the five gaps between the outer
// strings. The line distance must not be zero, because the heights are divided by half of it.
CGuitarChordChunk::Extents CGuitarChordChunk::CalculateExtents(int nLineDistance) const
{
    Extents extents;
    const int scale = GetViewScale();
    const double s = scale * kGuitarChordChunkUnitsPerMm / 100;
    // Same rate of 8 per 100 percent as FillGuchFont uses for the diagram modes; the sign is
    // dropped on the next line. A size of 100 gives a height of 8.
    const int h = Trunc(GetNameSize() * -8.0 / 100);
    const double nameHeight = std::ceil(std::abs(h));
    std::string name;
    m_data.ConstructChordName(name, GetLongStyle());
    const int n = static_cast<int>(name.size());
    const int strings = m_data.GetStringCount();
    const int mode = GetEffectiveDisplayMode();
    const double halfSpace = nLineDistance * 0.5;
    const int w = Trunc(s * (strings * kStringSpacing));
    const int w1 = Trunc(s * ((strings - 1) * kStringSpacing));
    if (mode < kNameOnly) {
        int w2 = w;
        // A diagram that starts above the first fret needs room for its position number, and a
        // two-digit number needs more. Neither addition is scaled: with w = 2449, first fret 5
        // gives 2489 and first fret 12 gives 2509.
        if (m_data.GetFirstFret() >= 2)
            w2 += kPositionNumberWidth;
        if (m_data.GetFirstFret() >= 10)
            w2 += kWidePositionNumber;
        const int u = Trunc(s * kStringSpacing);
        // Estimates half the name's width from its length in bytes; without a name it is 0. A
        // four-byte name at height 8 gives 15 * 4 / 2 = 30. With six strings at scale 100, left is
        // then max(30 - 1020, 408) = 408, so one string spacing is the least reach to the left.
        const int t = mode == kNameAndFretboard ? (Trunc(nameHeight * 1.9) * n) / 2 : 0;
        extents.left = std::max(t - w1 / 2, u);
        extents.right = std::max(t + w2 / 2, w2);
        extents.halfSpaces = (mode == kNameAndFretboard ? Trunc(nameHeight * 3.7 / halfSpace) : 0)
                             + Trunc(s * (kFretSpacing * m_data.GetFretLines()) / halfSpace) + 1;
    } else if (mode == kNameOnly) {
        // The name's width follows the name size but not the diagram scale, while w and w1 do
        // follow it. Eight bytes at height 8 give t = 1723, and with six strings at scale 100 left
        // becomes 723 and right 2947.
        const int t = Trunc(n * ((1.9 * nameHeight) * kGuitarChordChunkUnitsPerMm)) / 2;
        extents.left = t - w1 / 2 + kNameOnlyMargin;
        extents.right = t + w / 2;
        extents.halfSpaces = Trunc(nameHeight * 2.7 / halfSpace);
    }
    // Half the distance between the outer strings, 1020 for six strings at scale 100. It is set
    // whatever the mode; a mode above kNameOnly leaves the other extents at zero.
    extents.shift = Trunc((scale * kGuitarChordChunkUnitsPerMm / 200) * ((strings - 1) * kStringSpacing));
    return extents;
}

bool CGuitarChordChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // A chord outside a measure belongs to a dialog, which keeps it.
    auto* pMeasure = dynamic_cast<CMeasure*>(GetParentMeasureObject());
    if (pMeasure && RecordsAtoms(pOperator))
        RecordGuitarChordRemoval(*pOperator, this);
    else if (pMeasure)
        pMeasure->RemoveChunk(this, true, nullptr);
    // True is returned even when nothing was removed. No member is read after the removal, so this
    // line does not depend on the chord still existing.
    return true;
}

// Both ways carry over the record, stored display mode, base pitch and shifted position; view
// mode, view scale and properties owner are not copied. The result is null without a measure, for
// id 0, or when the new chord does not end up in the measure.
CGuitarChordChunk* CGuitarChordChunk::PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, int nOffset) const
{
    const uint32_t id = NewChunkID(pOperator, pMeasure);
    if (!pMeasure || id == 0)
        return nullptr;
    if (RecordsAtoms(pOperator)) {
        // A bare chord, then its record, mode and base pitch, each undoable.
        pOperator->BeginOperation(0);
        pOperator->ExecuteAtom(std::make_unique<COpGuitarChordChunkIns>(pMeasure, id, nOffset + GetLogicalPos()));
        // The insertion atom makes the chord itself, so it has to be found again by its id before
        // the other atoms can be aimed at it.
        auto* pMade = dynamic_cast<CGuitarChordChunk*>(pMeasure->FindChunkByID(id));
        if (pMade) {
            pOperator->ExecuteAtom(std::make_unique<COpGuitarChordChunkChange>(pMade, m_data, m_nDisplayMode));
            pOperator->ExecuteAtom(std::make_unique<COpMeasureChunkSimplePosPitch>(pMade, GetBasePitchEx()));
        }
        // Reached even when the lookup failed, so that the operation begun above is always closed.
        pOperator->FinishOperation();
        return pMade;
    }
    auto* pChord = new CGuitarChordChunk(id, GetBasePitchEx());
    pChord->SetLogicalPos(nOffset + GetLogicalPos());
    pChord->SetDataDirect(m_data);
    pChord->SetDisplayModeDirect(m_nDisplayMode);
    // Until the measure accepts the chord it belongs to this function, which therefore deletes it
    // on refusal.
    if (!pMeasure->InsertChunk(pChord)) {
        delete pChord;
        return nullptr;
    }
    return pChord;
}

void CGuitarChordChunk::SetViewScale(int nScale)
{
    m_nViewScale = std::clamp(nScale, kMinViewScale, kMaxViewScale);
}

void CGuitarChordChunk::FillGuchFont(tagLOGFONTA& font, const char* pszFace, bool bBold, bool bItalic, int nSize,
                                     int nMode)
{
    // Clearing the whole record also supplies the face name's terminator: at most one byte less
    // than the field is copied. A null face leaves the name empty.
    std::memset(&font, 0, sizeof(font));
    if (pszFace) {
        const size_t length = strnlen(pszFace, sizeof(font.lfFaceName) - 1);
        std::memcpy(font.lfFaceName, pszFace, length);
    }
    font.lfItalic = bItalic ? 1 : 0;
    font.lfWeight = bBold ? kBoldWeight : 0;
    // With size 100 the height is -10 for name only and -8 otherwise. A negative height in a
    // LOGFONT asks for a character height rather than a cell height.
    font.lfHeight = static_cast<int32_t>(std::trunc(nSize * (nMode == kNameOnly ? -10.0 : -8.0) / 100));
}

// With no preference the first similar entry wins. With one, an early match serves as a fallback
// and the search goes on for a root with the wanted accidental. The chord may therefore have
// changed even when 0 is returned.
int CGuitarChordChunk::CompareWithLibrary(const CGuchLibrary& library, bool bPreferSharp, bool bPreferFlat)
{
    bool taken = false;
    bool onlyFlatSoFar = true;
    CGuitarChunkData entry;
    for (int i = 0; i < library.GetSize(); ++i) {
        if (library.GetAt(i, &entry) < 0 || !m_data.IsSimilarTo(entry))
            continue;
        const bool flat = (entry.root & CGuitarChunkData::kFlat) != 0;
        const bool sharp = (entry.root & CGuitarChunkData::kSharp) != 0;
        bool take = false;
        bool stop = false;
        if (!bPreferSharp && !bPreferFlat) {
            take = stop = true;
        } else if (bPreferFlat && !bPreferSharp) {
            take = !taken || flat;
            stop = flat;
        } else if (bPreferSharp && !bPreferFlat) {
            // Entries replace one another as long as all similar ones before them were flat, so a
            // flat fallback gives way to a natural root. For flat, natural, sharp each is taken in
            // turn and the search stops at the sharp; for natural, flat the natural is kept.
            take = onlyFlatSoFar || sharp;
            stop = sharp;
        } else {
            take = !taken || flat || sharp;
            stop = flat || sharp;
        }
        // Updated only after the choice above, so that the flag describes the earlier matches and
        // not the present one.
        onlyFlatSoFar = onlyFlatSoFar && flat;
        if (take) {
            m_data.TakeChordFrom(entry);
            taken = true;
        }
        if (stop)
            return 1;
    }
    return 0;
}

int CGuitarChordChunk::CompareWithLibrary(const CGuchLibrary& library, const char* pszName)
{
    // A null name counts as empty. It shares no beginning with any entry, so the result is 0 and
    // the record stays as it was.
    const std::string typed = pszName ? pszName : "";
    size_t best = 0;
    CGuitarChunkData bestEntry;
    CGuitarChunkData entry;
    for (int i = 0; i < library.GetSize(); ++i) {
        if (library.GetAt(i, &entry) < 0 || !m_data.IsSimilarTo(entry))
            continue;
        for (const bool bLong : {false, true}) {
            std::string name;
            entry.ConstructChordName(name, bLong);
            // A name no longer than the best score cannot beat it, so building its score is
            // pointless.
            if (name.size() <= best)
                continue;
            const size_t score = CommonPrefix(typed, name);
            // Only a strictly longer shared beginning wins, so ties stay with the earlier entry.
            // For a typed Am7, Am scores 2, Am7 then scores 3, and a later Am7b5 also scores 3 and
            // is passed over.
            if (score > best) {
                best = score;
                bestEntry = entry;
            }
        }
    }
    if (best == 0)
        return 0;
    // The record is changed only after the loop, so all entries are compared with the same shape.
    m_data.TakeChordFrom(bestEntry);
    return 1;
}

} // namespace vq
