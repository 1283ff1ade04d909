/*
 * Collects the settings for a new score or for a part added to an existing one. DoModal and
 * DoPartModal set m_bNewDocument and then run the same dialog, whose fields DoDataExchange carries
 * to and from m_scoreSetup, while m_systemSetup holds the staff template of the chosen type. When
 * a part is added the type list is shortened, so a list position has to pass through MapScoreType
 * to become a template number. The chosen type is kept in the hidden properties as soon as it
 * changes, the custom numbers on OK, and OnInitDialog reads them back.
 */
#include "UI/Dialogs/Score/NewEmfDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Score/Score.h"
#include "UI/Dialogs/Score/DialogDocumentPageSetup.h"
#include "UI/UiLogging.h"

#include "ui_NewEmfDlg.h"

#include <QtCore/QSignalBlocker>

#include <algorithm>

namespace vq {

namespace {

using NewEmfForm = VQQtDialogUIImpl<Ui::CNewEmfDlg>;

// The page a new score starts on before Page Setup: portrait letter.
constexpr int32_t kNewPageWidth = 77724;
// Together with the width this is 8.5 by 11 inches at 9144 units to the inch: 77724 / 8.5 and
// 100584 / 11 both give that figure.
constexpr int32_t kNewPageHeight = 100584;
constexpr int32_t kPortrait = 0;
// An item text starts with the add-part mark, two digits of staves and two type marks.
constexpr int kItemPrefixLength = 5;
// A staff is five lines, so four line spacings high.
constexpr int kLineSpacingsPerStaff = 4;

// Null while the dialog or its form does not exist; the callers return early on it.
Ui::CNewEmfDlg* NewEmfFormOf(VQQtDialog* pDialog)
{
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CNewEmfDlg*>(pDialog->GetUI()->GetForm());
}

// The settings kept across runs; without an installed owner the declared defaults serve.
int32_t ReadHidden(uint32_t nID, int32_t nFallback)
{
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        return pOwner->GetHiddenPropertyValue_int(nID);
    qCWarning(lcUi, "new score dialog: no settings owner, hidden %u reads its default", nID);
    return nFallback;
}

// Without an owner the value is dropped and only a warning is logged.
void WriteHidden(uint32_t nID, int32_t nValue)
{
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        pOwner->SetHiddenPropertyValue_int(nID, nValue);
    else
        qCWarning(lcUi, "new score dialog: no settings owner, hidden %u not kept", nID);
}

// Inclusive limits, used both for the spin boxes and for the check of typed values, so the two
// cannot drift apart.
struct SpinRange
{
    int nMin;
    int nMax;
};
constexpr SpinRange kStavesRange{1, 32};
constexpr SpinRange kSystemsRange{1, 32};
constexpr SpinRange kMeasuresRange{1, 16};
constexpr SpinRange kStaffSpacingRange{72, 720};
constexpr SpinRange kSystemSpacingRange{120, 1200};
constexpr SpinRange kLineSpacingRange{18, 180};

// The limits are checked only when the fields are read, not when they are filled, and the check
// comes before the value is handed back to the caller.
void ExchangeRanged(CDataExchange* pDX, int nID, int32_t& value, SpinRange range)
{
    int nValue = value;
    DDX_Text(pDX, nID, nValue);
    if (pDX->m_bSave)
        DDV_MinMaxInt(pDX, nValue, range.nMin, range.nMax);
    value = nValue;
}

} // namespace

CNewEmfDlg::CNewEmfDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // The lowest permitted values stand in until OnInitDialog loads a template or the stored
    // custom numbers.
    m_scoreSetup.m_nStavesPerSystem = 1;
    m_scoreSetup.m_nNumberOfSystems = 1;
    m_scoreSetup.m_nMeasuresInSystem = 1;
    m_scoreSetup.m_nStaffSpacing = kStaffSpacingRange.nMin;
    m_scoreSetup.m_nSystemSpacing = kSystemSpacingRange.nMin;
    m_scoreSetup.m_nLineSpacing = kLineSpacingRange.nMin;
    // The width is free; the height follows the contents.
    SetSizeConstraint(kSizeFree, kSizeFixed);
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CNewEmfDlg::~CNewEmfDlg() = default;

VQQtDialog* CNewEmfDlg::CreateQtDialog()
{
    auto* pUI = new NewEmfForm();
    auto* pDialog = new VQQtDialog(pUI, m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr, this);
    Ui::CNewEmfDlg* pForm = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {pForm->titleCheckBox, kIdShowTitle},       {pForm->titleLineEdit, kIdTitle},
        {pForm->composerCheckBox, kIdShowComposer}, {pForm->composerLineEdit, kIdComposer},
        {pForm->partLineEdit, kIdPartName},         {pForm->labelSystemType, kIdTypeLabel},
        {pForm->systemTypeComboBox, kIdSystemType}, {pForm->pageSetupPushButton, kIdPageSetup},
        {pForm->tempoPushButton, kIdTempo},         {pForm->insertClefsCheckBox, kIdInsertClefs},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // Each spin box gets two ids: the spin id serves the range and the control binding, the edit
    // id serves the exchange of the typed number.
    const struct
    {
        VQQtSpinBox* pSpin;
        int nSpinID;
        int nEditID;
    } spins[] = {
        {pForm->stavesPerSystemSpinBox, kIdStavesSpin, kIdStavesEdit},
        {pForm->numOfSystemsSpinBox, kIdSystemsSpin, kIdSystemsEdit},
        {pForm->measuresInSystemSpinBox, kIdMeasuresSpin, kIdMeasuresEdit},
        {pForm->staffSpacingSpinBox, kIdStaffSpacingSpin, kIdStaffSpacingEdit},
        {pForm->systemSpacingSpinBox, kIdSystemSpacingSpin, kIdSystemSpacingEdit},
        {pForm->lineSpacingSpinBox, kIdLineSpacingSpin, kIdLineSpacingEdit},
    };
    for (const auto& spin : spins) {
        SetControlID(spin.pSpin, spin.nSpinID, 0);
        SetControlID(spin.pSpin->GetRelatedLineEdit(), spin.nEditID, 0);
    }
    // Connected before OnInitDialog fills the list, which is why code that changes the list blocks
    // its signals.
    QObject::connect(pForm->systemTypeComboBox, &QComboBox::currentIndexChanged, this,
                     [this] { OnSelChangeScoreType(); });
    QObject::connect(pForm->pageSetupPushButton, &QPushButton::clicked, this, [this] { OnPageSetup(); });
    QObject::connect(pForm->tempoPushButton, &QPushButton::clicked, this, [this] { OnTempo(); });
    return pDialog;
}

int CNewEmfDlg::DoModal()
{
    m_bNewDocument = 1;
    return CDialog::DoModal();
}

// Title and composer are taken over from the score for display; with a null score they keep what
// m_scoreSetup holds.
int CNewEmfDlg::DoPartModal(CScore* pScore)
{
    m_bNewDocument = 0;
    if (pScore != nullptr) {
        m_scoreSetup.m_strTitle = pScore->GetTitle();
        m_scoreSetup.m_strComposer = pScore->GetComposer();
    }
    return CDialog::DoModal();
}

void CNewEmfDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdLineSpacingSpin, m_spinLineSpacing);
    ExchangeRanged(pDX, kIdStavesEdit, m_scoreSetup.m_nStavesPerSystem, kStavesRange);
    ExchangeRanged(pDX, kIdSystemsEdit, m_scoreSetup.m_nNumberOfSystems, kSystemsRange);
    ExchangeRanged(pDX, kIdMeasuresEdit, m_scoreSetup.m_nMeasuresInSystem, kMeasuresRange);
    ExchangeRanged(pDX, kIdStaffSpacingEdit, m_scoreSetup.m_nStaffSpacing, kStaffSpacingRange);
    ExchangeRanged(pDX, kIdSystemSpacingEdit, m_scoreSetup.m_nSystemSpacing, kSystemSpacingRange);
    DDX_Control(pDX, kIdStavesSpin, m_spinStaves);
    DDX_Control(pDX, kIdSystemsSpin, m_spinSystems);
    DDX_Control(pDX, kIdMeasuresSpin, m_spinMeasures);
    DDX_Control(pDX, kIdStaffSpacingSpin, m_spinStaffSpacing);
    DDX_Control(pDX, kIdSystemSpacingSpin, m_spinSystemSpacing);
    DDX_Text(pDX, kIdTitle, m_scoreSetup.m_strTitle);
    DDX_Text(pDX, kIdComposer, m_scoreSetup.m_strComposer);
    // The exchange works on the list position. When a part is added this is not the template
    // number, so users of m_nSystemType map it first.
    int nType = m_scoreSetup.m_nSystemType;
    DDX_CBIndex(pDX, kIdSystemType, nType);
    m_scoreSetup.m_nSystemType = nType;
    int bInsertClefs = m_scoreSetup.m_bInsertClefs;
    DDX_Check(pDX, kIdInsertClefs, bInsertClefs);
    m_scoreSetup.m_bInsertClefs = bInsertClefs;
    ExchangeRanged(pDX, kIdLineSpacingEdit, m_scoreSetup.m_nLineSpacing, kLineSpacingRange);
    DDX_Text(pDX, kIdPartName, m_scoreSetup.m_strPartName);
    int bShowTitle = m_scoreSetup.m_bShowTitle;
    DDX_Check(pDX, kIdShowTitle, bShowTitle);
    m_scoreSetup.m_bShowTitle = bShowTitle;
    int bShowComposer = m_scoreSetup.m_bShowComposer;
    DDX_Check(pDX, kIdShowComposer, bShowComposer);
    m_scoreSetup.m_bShowComposer = bShowComposer;
}

// Changes only the members; UpdateData(false) has to follow before the fields show the numbers.
void CNewEmfDlg::ReadCustomValues()
{
    m_scoreSetup.m_nStavesPerSystem = ReadHidden(kPropCustomStaves, 2);
    m_scoreSetup.m_nNumberOfSystems = ReadHidden(kPropCustomSystems, 3);
    m_scoreSetup.m_nMeasuresInSystem = ReadHidden(kPropCustomMeasures, 4);
    m_scoreSetup.m_nStaffSpacing = ReadHidden(kPropCustomStaffSpacing, 317);
    m_scoreSetup.m_nSystemSpacing = ReadHidden(kPropCustomSystemSpacing, 400);
    m_scoreSetup.m_nLineSpacing = ReadHidden(kPropCustomLineSpacing, 50);
}

bool CNewEmfDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Ui::CNewEmfDlg* pForm = NewEmfFormOf(GetQtDialog());
    if (pForm == nullptr)
        return false;

    // A negative stored type names no template; it counts as the first one.
    m_scoreSetup.m_nSystemType = std::max(0, ReadHidden(kPropSystemType, 0));
    if (m_scoreSetup.m_nSystemType == kCustomType)
        ReadCustomValues();

    QComboBox* pList = pForm->systemTypeComboBox;
    {
        // Without the blocker, removing and inserting items would run OnSelChangeScoreType, which
        // reads half-prepared fields and overwrites the stored type.
        const QSignalBlocker blocker(pList);
        // Runs from the back so that taking an item out does not shift those still to be visited.
        for (int i = pList->count() - 1; i >= 0; --i) {
            const QString strItem = pList->itemText(i);
            if (i < kTypeCount)
                m_typeAvailable[i] = strItem.startsWith(QLatin1Char('+')) ? 1 : 0;
            // An item "+02xxDuo" may be used for an added part, has 2 staves and is shown as
            // "Duo". An item whose digits read as 0 is removed and not put back.
            const int nStaves = strItem.mid(1, 2).toInt();
            pList->removeItem(i);
            if (nStaves != 0)
                pList->insertItem(i, strItem.mid(kItemPrefixLength));
        }
    }

    // The page has to be set up before a template is loaded, since LoadTemplate takes the paper
    // from m_pageInfo. The lines below then replace the default orientation and size.
    m_pageInfo.SetDefault();
    m_pageInfo.orientation = kPortrait;
    m_pageInfo.width = kNewPageWidth;
    m_pageInfo.height = kNewPageHeight;

    m_spinStaves.SetBuddy(GetDlgItem(kIdStavesEdit));
    m_spinSystems.SetBuddy(GetDlgItem(kIdSystemsEdit));
    m_spinStaffSpacing.SetBuddy(GetDlgItem(kIdStaffSpacingEdit));
    m_spinSystemSpacing.SetBuddy(GetDlgItem(kIdSystemSpacingEdit));
    m_spinLineSpacing.SetBuddy(GetDlgItem(kIdLineSpacingEdit));
    m_spinMeasures.SetBuddy(GetDlgItem(kIdMeasuresEdit));

    // A stored number past the last template falls back to 1; the test below returns to the first
    // item if the list is too short for the number.
    if (m_scoreSetup.m_nSystemType >= kTypeCount)
        m_scoreSetup.m_nSystemType = 1;
    m_spinStaves.SetRange32(kStavesRange.nMin, kStavesRange.nMax);

    if (m_bNewDocument != 0) {
        if (m_scoreSetup.m_nSystemType >= pList->count())
            m_scoreSetup.m_nSystemType = 0;
        const QSignalBlocker blocker(pList);
        pList->setCurrentIndex(m_scoreSetup.m_nSystemType);
    } else {
        // An added part starts at the first entry of the shortened list, whatever type was stored.
        m_scoreSetup.m_nSystemType = 0;
        SetScoreCombo();
        const QSignalBlocker blocker(pList);
        pList->setCurrentIndex(0);
    }

    const int nType = MapScoreType(m_bNewDocument != 0 ? m_scoreSetup.m_nSystemType : 0);
    if (nType == kCustomType) {
        // Only m_systemSetup is loaded here. Going through SetDefaults with force would overwrite
        // the custom numbers read above with those of the template.
        m_systemSetup.LoadTemplate(m_templates, kCustomType, m_pageInfo.paper);
        EnableCustomControls(true);
    } else {
        SetDefaults(nType, 1);
    }

    m_spinSystems.SetRange32(kSystemsRange.nMin, kSystemsRange.nMax);
    m_spinMeasures.SetRange32(kMeasuresRange.nMin, kMeasuresRange.nMax);
    m_spinStaffSpacing.SetRange32(kStaffSpacingRange.nMin, kStaffSpacingRange.nMax);
    m_spinSystemSpacing.SetRange32(kSystemSpacingRange.nMin, kSystemSpacingRange.nMax);
    m_spinLineSpacing.SetRange32(kLineSpacingRange.nMin, kLineSpacingRange.nMax);

    // "Tempo..." has nothing to do: a button that does nothing when pressed is not offered.
    pForm->tempoPushButton->setEnabled(false);
    if (m_bNewDocument == 0)
        SetPartControls();
    // Comes last, as it brings the members settled above into the fields.
    UpdateData(false);
    return true;
}

// The fields of the layout can be edited for the custom type only; other types show their
// template's numbers locked. The line edit is switched together with its spin box.
void CNewEmfDlg::EnableCustomControls(bool bEnable)
{
    Ui::CNewEmfDlg* pForm = NewEmfFormOf(GetQtDialog());
    if (pForm == nullptr)
        return;
    for (VQQtSpinBox* pSpin :
         {pForm->stavesPerSystemSpinBox, pForm->numOfSystemsSpinBox, pForm->staffSpacingSpinBox,
          pForm->systemSpacingSpinBox, pForm->lineSpacingSpinBox, pForm->measuresInSystemSpinBox}) {
        pSpin->setEnabled(bEnable);
        pSpin->GetRelatedLineEdit()->setEnabled(bEnable);
    }
    pForm->insertClefsCheckBox->setEnabled(bEnable);
}

// Loads the template of the type and copies its numbers into m_scoreSetup. For the custom type
// without force nothing is loaded and only the fields are unlocked, so the numbers already there
// survive.
void CNewEmfDlg::SetDefaults(int nType, int nForce)
{
    if (nType != kCustomType || nForce != 0) {
        m_systemSetup.LoadTemplate(m_templates, nType, m_pageInfo.paper);
        m_scoreSetup.m_nStavesPerSystem = m_systemSetup.m_nStaves;
        m_scoreSetup.m_nNumberOfSystems = m_systemSetup.m_nSystems;
        m_scoreSetup.m_nMeasuresInSystem = m_systemSetup.m_nMeasures;
        // Keeps the index nStaves - 1 below inside the staff array even if a template reports no
        // staves.
        const int nStaves = std::clamp<int>(m_systemSetup.m_nStaves, 1, CSystemSetup::kMaxStaves);
        m_scoreSetup.m_nStaffSpacing = m_systemSetup.m_staves[0].m_nDistance;
        // The distance of the last staff leads to the next system, so it serves as the system
        // spacing, while that of the first serves as the staff spacing. With a single staff both
        // come from the same entry.
        m_scoreSetup.m_nSystemSpacing = m_systemSetup.m_staves[nStaves - 1].m_nDistance;
        m_scoreSetup.m_nLineSpacing = m_systemSetup.m_staves[0].m_nLineSpacing;
        // Bounded by the score setup's limit as well, because the clef and key arrays belong to
        // it.
        for (int i = 0; i < std::min<int>(nStaves, CScoreSetup::kMaxStaves); ++i) {
            m_scoreSetup.m_clefs[i] = m_systemSetup.m_staves[i].m_nClef;
            m_scoreSetup.m_keySignatures[i] = m_systemSetup.m_staves[i].m_nKeySignature;
        }
    }
    EnableCustomControls(nType == kCustomType);
}

void CNewEmfDlg::SetScoreCombo()
{
    Ui::CNewEmfDlg* pForm = NewEmfFormOf(GetQtDialog());
    if (pForm == nullptr)
        return;
    QComboBox* pList = pForm->systemTypeComboBox;
    const QSignalBlocker blocker(pList);
    // Items beyond the known types have no availability flag and are cut off first.
    while (pList->count() > kTypeCount)
        pList->removeItem(kTypeCount);
    // Goes from the highest type down, so that each type still stands at its own number when its
    // turn comes.
    for (int nType = kTypeCount - 1; nType >= 0; --nType) {
        if (m_typeAvailable[nType] == 0 && nType < pList->count())
            pList->removeItem(nType);
    }
    const int nType = m_scoreSetup.m_nSystemType;
    int nItem = 0;
    // The position is the number of available types before this one. With flags 1, 0, 1, 1 type 3
    // has two before it and stands at position 2.
    if (nType > 0 && nType < kTypeCount && m_typeAvailable[nType] != 0)
        nItem = static_cast<int>(std::count(m_typeAvailable, m_typeAvailable + nType, 1));
    pList->setCurrentIndex(nItem);
}

// The reverse of the count in SetScoreCombo: with flags 1, 0, 1, 1 position 1 gives type 2. For a
// new score the list is not shortened this way and the index is returned as it is.
int CNewEmfDlg::MapScoreType(int nIndex) const
{
    if (m_bNewDocument != 0)
        return nIndex;
    int nPosition = 0;
    for (int nType = 0; nType < kTypeCount; ++nType) {
        if (m_typeAvailable[nType] == 0)
            continue;
        if (nPosition == nIndex)
            return nType;
        ++nPosition;
    }
    // With no available type the answer is the first template; a position past the last available
    // type comes back unchanged.
    return nPosition == 0 ? 0 : nIndex;
}

// Title and composer belong to the existing score, so they are shown but locked, and the window
// and the type label get the wording for a part.
void CNewEmfDlg::SetPartControls()
{
    Ui::CNewEmfDlg* pForm = NewEmfFormOf(GetQtDialog());
    if (pForm == nullptr)
        return;
    pForm->titleLineEdit->setEnabled(false);
    pForm->composerLineEdit->setEnabled(false);
    pForm->tempoPushButton->setEnabled(false);
    SetWindowText(CString::LoadString_(kIdsNewPartSettings).GetString());
    SetDlgItemText(kIdTypeLabel, CString::LoadString_(kIdsTypeInPart).GetString());
    SetDlgItemText(kIdTitle, m_scoreSetup.m_strTitle.GetString());
    SetDlgItemText(kIdComposer, m_scoreSetup.m_strComposer.GetString());
}

void CNewEmfDlg::OnSelChangeScoreType()
{
    // Takes in what was typed in the other fields first, since UpdateData(false) at the end
    // rewrites all of them from the members. If the reading fails, nothing is changed or stored.
    if (!UpdateData(true))
        return;
    Ui::CNewEmfDlg* pForm = NewEmfFormOf(GetQtDialog());
    if (pForm == nullptr)
        return;
    const int nIndex = pForm->systemTypeComboBox->currentIndex();
    m_scoreSetup.m_nSystemType = nIndex;
    // The next new score opens on this choice, so what is kept is the template number, not
    // the position in the shortened list of add-part mode.
    WriteHidden(kPropSystemType, MapScoreType(nIndex));
    // Force is 0, so choosing the custom type just unlocks the fields, while another type brings
    // its template's numbers and locks them.
    SetDefaults(MapScoreType(nIndex), 0);
    if (nIndex == kCustomType)
        ReadCustomValues();
    UpdateData(false);
}

void CNewEmfDlg::OnPageSetup()
{
    CDialogDocumentPageSetup dialog(nullptr);
    dialog.m_pageTemplates = m_pageTemplates;
    dialog.m_nParts = 1;
    const int nResult = dialog.DoModal();
    // The templates are taken back on OK or Apply; any other result leaves the earlier ones in
    // place.
    if (nResult == kIdOk || nResult == CDialogDocumentPageSetup::kIdApply)
        m_pageTemplates = dialog.m_pageTemplates;
}

void CNewEmfDlg::OnTempo() {}

void CNewEmfDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    CScoreSetup& setup = m_scoreSetup;
    // Systems may not stand closer than staves: a staff spacing of 400 with a system spacing of
    // 300 raises the latter to 400. Done before the custom values are copied and stored, so these
    // get the raised number.
    if (setup.m_nSystemSpacing < setup.m_nStaffSpacing)
        setup.m_nSystemSpacing = setup.m_nStaffSpacing;
    // Only the custom type writes its numbers into m_systemSetup; for others the loaded template
    // already holds them.
    if (MapScoreType(setup.m_nSystemType) == kCustomType) {
        const int nStaves = std::clamp(setup.m_nStavesPerSystem, 1, CSystemSetup::kMaxStaves);
        m_systemSetup.m_nStaves = static_cast<uint16_t>(nStaves);
        m_systemSetup.m_nSystems = static_cast<int16_t>(setup.m_nNumberOfSystems);
        for (int i = 0; i < nStaves; ++i) {
            CSystemSetup::StaffEntry& entry = m_systemSetup.m_staves[i];
            // The last staff carries the distance to the next system. Three staves with spacings
            // 317 and 400 get 317, 317 and 400.
            entry.m_nDistance = static_cast<int16_t>(i + 1 < nStaves ? setup.m_nStaffSpacing : setup.m_nSystemSpacing);
            entry.m_nTemplate = static_cast<uint8_t>(i);
        }
        // Kept for the next run, where ReadCustomValues fetches them.
        WriteHidden(kPropCustomStaves, setup.m_nStavesPerSystem);
        WriteHidden(kPropCustomSystems, setup.m_nNumberOfSystems);
        WriteHidden(kPropCustomMeasures, setup.m_nMeasuresInSystem);
        WriteHidden(kPropCustomStaffSpacing, setup.m_nStaffSpacing);
        WriteHidden(kPropCustomSystemSpacing, setup.m_nSystemSpacing);
        WriteHidden(kPropCustomLineSpacing, setup.m_nLineSpacing);
    }
    // The caller receives a template number, not a position in the shortened list. This has to
    // follow the test for the custom type above, which still works from the position.
    if (m_bNewDocument == 0)
        setup.m_nSystemType = MapScoreType(setup.m_nSystemType);
    // Not CDialog::OnOK: fetching again would undo the raised system spacing.
    EndDialog(kIdOk);
}

// Adds up the height of all staves and the distances after them, from the top margin down, and
// tells whether the end stays above the bottom margin. For the custom type the distances come from
// m_systemSetup, so OnOK has to have copied the typed spacings there first.
bool CNewEmfDlg::VerifyPageLayout() const
{
    const int nStaves = std::clamp<int>(m_scoreSetup.m_nStavesPerSystem, 1, CSystemSetup::kMaxStaves);
    const bool bCustom = MapScoreType(m_scoreSetup.m_nSystemType) == kCustomType;
    int64_t nBottom = m_pageInfo.topMargin;
    for (int nSystem = 0; nSystem < m_scoreSetup.m_nNumberOfSystems; ++nSystem) {
        for (int i = 0; i < nStaves; ++i) {
            const CSystemSetup::StaffEntry& entry = m_systemSetup.m_staves[i];
            // The custom line spacing is kept in m_scoreSetup alone; OnOK does not copy it into
            // the staff entries.
            const int nLineSpacing = bCustom ? m_scoreSetup.m_nLineSpacing : entry.m_nLineSpacing;
            nBottom += kLineSpacingsPerStaff * nLineSpacing + entry.m_nDistance;
        }
    }
    // Nothing follows the last staff of the page, so its distance is taken off again. One system
    // of two staves with line spacing 50 and distances 317 and 400 takes 200 + 317 + 200 = 717
    // units.
    nBottom -= m_systemSetup.m_staves[nStaves - 1].m_nDistance;
    // Strict, with one unit added: the last staff has to end at least two units above the bottom
    // margin.
    return nBottom + 1 < m_pageInfo.height - m_pageInfo.bottomMargin;
}

} // namespace vq
