#include "UI/VelzaQuorn4Doc.h"

#include "Score/Model/Score.h"
#include "Score/Operations/ScoreOperator.h"
#include "Score/Operations/UndoManager.h"
#include "UI/CommonProperties.h"
#include "UI/PropertyDeclarer.h"

#include <array>

namespace vq {

namespace {

// The document's own items start at their defaults; only the shared pages read the store.
constexpr bool kDefaultOnly = false;
constexpr int32_t kMinSizePercent = 10;
constexpr int32_t kMaxSizePercent = 300;
constexpr int32_t kMaxChordScalePercent = 500;
constexpr int32_t kFullSizePercent = 100;
// "Color", the button of the chord-symbol colour.
constexpr unsigned int kIdsColor = 55001;
// "Text styles", the button of the text-styles editor.
constexpr unsigned int kIdsTextStyles = 46033;

// A text style: five items with consecutive ids (font name, bold, italic, underline, size).
struct TextStyleRow
{
    uint32_t nLabelID;
    uint32_t nFirstID;
    const char* pszFace;
    bool bBold;
    bool bItalic;
};

constexpr std::array<TextStyleRow, 7> kTextStyles{{
    {54006, 8256, "Times New Roman", true, true},  // Multimeasure rests
    {54007, 8262, "Times New Roman", true, true},  // Tuplets
    {54008, 8268, "Times New Roman", true, true},  // Dynamics
    {54009, 8274, "Times New Roman", true, true},  // Coda markings
    {54010, 8280, "Times New Roman", true, true},  // Tempo
    {54018, 8286, "Times New Roman", false, true}, // Expression
    {53010, 8293, "Arial", false, false},          // Measure numbers
}};

// "Font name:", "Bold", "Italic", "Underline", "Size (in %)": the columns of the text styles.
constexpr std::array<uint32_t, 5> kTextStyleColumns{54011, 54012, 54013, 54014, 54015};
// The chord-name columns have no underline.
constexpr std::array<uint32_t, 4> kChordNameColumns{54011, 54012, 54013, 54015};

} // namespace

IMPLEMENT_DYNCREATE(CVelzaQuorn4Doc, CDocument)

CVelzaQuorn4Doc::CVelzaQuorn4Doc()
    : m_pUndoManager(std::make_unique<CUndoManager>()),
      m_pOperator(std::make_unique<CScoreOperator>(this, m_pUndoManager.get(), &m_idGenerator))
{
    InitializeProperties();
    InitializeHiddenProperties();
}

CVelzaQuorn4Doc::~CVelzaQuorn4Doc()
{
    // The history's atoms point into the score: they go first.
    m_pOperator.reset();
    m_pUndoManager.reset();
    m_pScore.reset();
}

void CVelzaQuorn4Doc::SetScore(std::unique_ptr<CScore> pScore)
{
    m_pScore = std::move(pScore);
    m_bReady = m_pScore != nullptr;
}

bool CVelzaQuorn4Doc::Clone(CVelzaQuorn4Doc* pSource, CPart* pPart)
{
    if (pSource == nullptr || pSource->GetScore() == nullptr)
        return false;
    CScore* pCopy = pSource->GetScore()->Clone(this, pPart);
    if (pCopy == nullptr)
        return false;
    SetScore(std::unique_ptr<CScore>(pCopy));
    return true;
}

bool CVelzaQuorn4Doc::HasView() const
{
    return GetFirstViewPosition() != nullptr;
}

IScoreLookup* CVelzaQuorn4Doc::GetOperationScore()
{
    return m_pScore.get();
}

void CVelzaQuorn4Doc::InitializeProperties()
{
    DeclareProperties(*this);
}

void CVelzaQuorn4Doc::InitializeHiddenProperties()
{
    DeclareHiddenProperties(*this);
}

void CVelzaQuorn4Doc::DeclareProperties(IPropertiesOwner& owner)
{
    owner.InitializeProperties(false);
    owner.SetPropertiesDialogCaption(CString::LoadString_(kIdsCaption));
    CPropertyDeclarer d(owner);

    d.Page(54005); // "Text symbols"
    d.Group(54005, static_cast<int>(kTextStyles.size()) + 2);
    // One row a text style: its name, font, bold, italic, underline and size side by side
    // under the column labels, so that the page fits a screen.
    d.Table({4, 5, 2, 2, 2, 3});
    for (const TextStyleRow& row : kTextStyles) {
        d.FontCombo(row.nFirstID, kDefaultOnly, row.pszFace, row.nLabelID);
        // The first row carries the column labels.
        if (&row == &kTextStyles.front()) {
            int nColumn = 1;
            for (uint32_t nColumnID : kTextStyleColumns)
                d.ColumnLabel(nColumnID, nColumn++);
        }
        d.Check(row.nFirstID + 1, kDefaultOnly, row.bBold, CString());
        d.Check(row.nFirstID + 2, kDefaultOnly, row.bItalic, CString());
        d.Check(row.nFirstID + 3, kDefaultOnly, false, CString());
        d.SpinEdit(row.nFirstID + 4, kDefaultOnly, kFullSizePercent, kMinSizePercent, kMaxSizePercent,
                   CPropertyDeclarer::kNoLabel);
        d.TableRow();
    }
    d.EndTable();
    owner.CreateItem_command(kTextStylesItem, kCmdTextStyles);
    owner.ItemButton(kIdsTextStyles, d.ControlRect(), SWndDescr::kRoleValue);

    CommonProperties(owner);

    d.Page(53000);     // "Chord symbols"
    d.Group(53027, 3); // "General"
    d.Combo(8194, kDefaultOnly, 0, {55002, 55003, 55004, 63507}, 55005);
    d.Check(8196, kDefaultOnly, true, 55007);
    d.SpinEdit(8203, kDefaultOnly, kFullSizePercent, kMinSizePercent, kMaxChordScalePercent, 55006);
    d.Group(53028, 5); // "Chord name"
    d.FontCombo(8197, kDefaultOnly, "Times New Roman", CPropertyDeclarer::kNoLabel);
    for (uint32_t nColumnID : kChordNameColumns)
        d.Label(nColumnID);
    d.Colour(8193, kDefaultOnly, 0x000000, CString(), kIdsColor);
    d.Check(8200, kDefaultOnly, false, CString());
    d.Check(8198, kDefaultOnly, false, CString());
    d.SpinEdit(8201, kDefaultOnly, kFullSizePercent, kMinSizePercent, kMaxSizePercent, CPropertyDeclarer::kNoLabel);

    d.Page(53017);     // "Playback"
    d.Group(61607, 1); // "Time Signature"
    d.Combo(8321, kDefaultOnly, 0, {61605, 61606}, 61604);
    d.Group(61610, 1); // "Swing"
    d.Check(8322, kDefaultOnly, false, 61611);
    d.Group(61612, 4); // "Randomizer"
    d.Check(8323, kDefaultOnly, false, 61613);
    d.Slider(8324, kDefaultOnly, 5, 1, 50, "%d%%", 61614);
    d.Slider(8326, kDefaultOnly, 15, 1, 50, "%d%%", 61615);
    d.Check(8388, kDefaultOnly, false, CString());
}

void CVelzaQuorn4Doc::DeclareHiddenProperties(IPropertiesOwner& owner)
{
    owner.InitializeHiddenProperties(false);
    owner.CreateItem_int(kMeasureNumbersRestoreItem, kDefaultOnly, 2);
}

} // namespace vq
