/*
 * Edits the properties of a staff in a form built by hand in code. OnInitDialog copies the
 * inherited fields into the widgets and OnOK copies them back, so the widgets hold the working
 * state in between. Two buttons open further dialogs for a custom tuning and a percussion map,
 * each enabled only for the matching kind of staff type. The tuning waits in m_tabData until OK,
 * while an accepted percussion map goes into drumSet straight away.
 */
#include "UI/Dialogs/Symbols/StaffPropDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/Dialogs/Setup/DrumSetDlg.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <bit>

namespace vq {

namespace {

// The application's "ask before a staff is hidden".
constexpr uint32_t kPropAskBeforeHiding = 1063;
constexpr unsigned int kIdsHidingLosesNotation = 52037;
constexpr unsigned int kIdsDoNotShowAgain = 30;
// Yes-no question with its icon.
constexpr uint32_t kStyleYesNoQuestion = 0x24;
constexpr int kIdYes = 6;
// This and the next two are row numbers of the scope and visibility boxes, so they must follow the
// order in which setupUi adds the items.
constexpr int kScopeAllParts = 0;
constexpr int kShow = 1;
constexpr int kHide = 2;
constexpr int kMinMeasures = 1;
constexpr int kMaxMeasures = 20;

// The row of a label is also the subscript ChosenType uses on StaffTypes, so both must keep the
// same order. QT_TRANSLATE_NOOP only marks the texts for extraction; Tr translates them when the
// box is filled.
const char* const kStaffTypeLabels[] = {
    QT_TRANSLATE_NOOP("CStaffPropDlg", "5-line melody (default)"),
    QT_TRANSLATE_NOOP("CStaffPropDlg", "6-string Guitar TAB"),
    QT_TRANSLATE_NOOP("CStaffPropDlg", "5-string Guitar TAB"),
    QT_TRANSLATE_NOOP("CStaffPropDlg", "4-string Guitar TAB"),
    QT_TRANSLATE_NOOP("CStaffPropDlg", "Custom TAB"),
    QT_TRANSLATE_NOOP("CStaffPropDlg", "1-line percussion"),
    QT_TRANSLATE_NOOP("CStaffPropDlg", "2-line percussion"),
    QT_TRANSLATE_NOOP("CStaffPropDlg", "3-line percussion"),
    QT_TRANSLATE_NOOP("CStaffPropDlg", "4-line percussion"),
    QT_TRANSLATE_NOOP("CStaffPropDlg", "5-line percussion"),
};

// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and
// returns the English source text.
QString Tr(const char* pszText)
{
    return QCoreApplication::translate("CStaffPropDlg", pszText);
}

// Has the setupUi shape of a class generated from a Qt form, so that VQQtDialogUIImpl can wrap it
// like one. The pointers are null until setupUi has run; the widgets belong to the QDialog, which
// deletes them.
struct StaffPropForm
{
    QLineEdit* partName = nullptr;
    QComboBox* scope = nullptr;
    QCheckBox* applyLineSpacing = nullptr;
    QComboBox* visibility = nullptr;
    QCheckBox* applyStaffType = nullptr;
    QComboBox* staffType = nullptr;
    QPushButton* customTab = nullptr;
    QPushButton* percussionMap = nullptr;
    QCheckBox* convertFingerings = nullptr;
    QCheckBox* setMeasuresPerLine = nullptr;
    QSpinBox* measuresPerLine = nullptr;
    QPushButton* openSpacing = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog)
    {
        pDialog->setObjectName("CStaffPropDlg");
        pDialog->setWindowTitle(Tr("Staff Properties"));
        auto* pLayout = new QFormLayout(pDialog);
        pLayout->setObjectName("formLayout");
        partName = new QLineEdit(pDialog);
        partName->setObjectName("partName");
        pLayout->addRow(Tr("Part name:"), partName);
        scope = new QComboBox(pDialog);
        scope->setObjectName("scope");
        scope->addItems(
            {Tr("All parts in all systems"), Tr("Entire part"), Tr("System+"), Tr("Current staffline or system")});
        pLayout->addRow(Tr("Apply to:"), scope);
        applyLineSpacing = new QCheckBox(Tr("Apply current line spacing"), pDialog);
        applyLineSpacing->setObjectName("applyLineSpacing");
        pLayout->addRow(applyLineSpacing);
        visibility = new QComboBox(pDialog);
        visibility->setObjectName("visibility");
        visibility->addItems({Tr("Unchanged"), Tr("Show Staff"), Tr("Hide Staff")});
        pLayout->addRow(Tr("Visibility:"), visibility);
        applyStaffType = new QCheckBox(Tr("Apply staff type"), pDialog);
        applyStaffType->setObjectName("applyStaffType");
        staffType = new QComboBox(pDialog);
        staffType->setObjectName("staffType");
        for (const char* pszLabel : kStaffTypeLabels)
            staffType->addItem(Tr(pszLabel));
        pLayout->addRow(applyStaffType, staffType);
        auto* pButtons = new QGridLayout();
        pButtons->setObjectName("typeButtons");
        customTab = new QPushButton(Tr("Custom TAB..."), pDialog);
        customTab->setObjectName("customTab");
        pButtons->addWidget(customTab, 0, 0);
        percussionMap = new QPushButton(Tr("Percussion Map..."), pDialog);
        percussionMap->setObjectName("percussionMap");
        pButtons->addWidget(percussionMap, 0, 1);
        // The grid was created without a parent; adding it as a row hands it over to the form
        // layout.
        pLayout->addRow(pButtons);
        convertFingerings = new QCheckBox(Tr("Convert fingerings"), pDialog);
        convertFingerings->setObjectName("convertFingerings");
        pLayout->addRow(convertFingerings);
        setMeasuresPerLine = new QCheckBox(Tr("Set number of measures per line"), pDialog);
        setMeasuresPerLine->setObjectName("setMeasuresPerLine");
        measuresPerLine = new QSpinBox(pDialog);
        measuresPerLine->setObjectName("measuresPerLine");
        measuresPerLine->setRange(kMinMeasures, kMaxMeasures);
        pLayout->addRow(setMeasuresPerLine, measuresPerLine);
        openSpacing = new QPushButton(Tr("Open Line/Staff Spacing"), pDialog);
        openSpacing->setObjectName("openSpacing");
        pLayout->addRow(openSpacing);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
        buttonBox->setObjectName("buttonBox");
        pLayout->addRow(buttonBox);
    }
};

using StaffPropUI = VQQtDialogUIImpl<StaffPropForm>;

// The cast holds only for a dialog made by CreateQtDialog, which always installs a StaffPropUI.
// Null means there is no Qt dialog, and callers then fall back or return early.
StaffPropForm* FormOf(const VQQtDialog* pDialog)
{
    auto* pUI = pDialog != nullptr ? static_cast<const StaffPropUI*>(pDialog->GetUI()) : nullptr;
    return pUI != nullptr ? const_cast<StaffPropForm*>(pUI->Ui()) : nullptr;
}

// Asks before the staff's notation goes with its visibility; true to go on.
bool ConfirmHiding()
{
    // Without settings, or with the question switched off, hiding goes ahead unasked.
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    if (pSettings == nullptr || !pSettings->GetPropertyValue_bool(kPropAskBeforeHiding))
        return true;
    CCheckedMessageBox box(nullptr);
    const bool bYes = box.DoMessageBox(CString::LoadString_(CCheckedMessageBox::kIdsApplicationName).GetString(),
                                       CString::LoadString_(kIdsHidingLosesNotation).GetString(),
                                       CString::LoadString_(kIdsDoNotShowAgain).GetString(), kStyleYesNoQuestion, false)
                      == kIdYes;
    // The check box counts for either answer: No with the box checked keeps the dialog open this
    // time, but the next attempt to hide passes without a question.
    if (box.IsChecked())
        pSettings->SetPropertyValue_bool(kPropAskBeforeHiding, false);
    return bYes;
}

} // namespace

CStaffPropDlg::CStaffPropDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CStaffPropDlg::~CStaffPropDlg() = default;

VQQtDialog* CStaffPropDlg::CreateQtDialog()
{
    auto* pUI = new StaffPropUI();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    StaffPropForm* pForm = pUI->Ui();
    SetControlID(pForm->customTab, kIdCustomTab, 0);
    SetControlID(pForm->percussionMap, kIdDrumSet, 0);
    // With pDialog as context, these connections end with the Qt dialog, so no handler runs on a
    // form that is gone.
    QObject::connect(pForm->customTab, &QPushButton::clicked, pDialog, [this] { OnCustomTab(); });
    QObject::connect(pForm->percussionMap, &QPushButton::clicked, pDialog, [this] { OnDrumSet(); });
    // Leaves without passing through OnOK: the widgets are not read back and the hiding question
    // is not asked.
    QObject::connect(pForm->openSpacing, &QPushButton::clicked, pDialog, [this] { EndDialog(kOpenSpacing); });
    QObject::connect(pForm->staffType, &QComboBox::currentIndexChanged, pDialog, [this] { UpdateTypeButtons(); });
    // Every part at once cannot be hidden.
    const auto forceShow = [pForm] {
        // Changing the row emits the signal again, but the second run finds Show and stops.
        // Example: with Hide chosen for one staff line, switching the scope to all parts turns
        // visibility to Show; switching the scope back does not restore Hide.
        if (pForm->scope->currentIndex() == kScopeAllParts && pForm->visibility->currentIndex() == kHide)
            pForm->visibility->setCurrentIndex(kShow);
    };
    QObject::connect(pForm->scope, &QComboBox::currentIndexChanged, pDialog, forceShow);
    QObject::connect(pForm->visibility, &QComboBox::currentIndexChanged, pDialog, forceShow);
    return pDialog;
}

// Follows the box while the form exists and the stored nStaffType otherwise. The clamp turns Qt's
// -1 for "no row" into 0 and too large an index into the last type; StaffTypes must not be empty.
const StaffDialogFields::StaffType& CStaffPropDlg::ChosenType() const
{
    const StaffPropForm* pForm = FormOf(GetQtDialog());
    const int nIndex = pForm != nullptr ? pForm->staffType->currentIndex() : nStaffType;
    return StaffTypes[static_cast<size_t>(std::clamp(nIndex, 0, static_cast<int>(StaffTypes.size()) - 1))];
}

void CStaffPropDlg::UpdateTypeButtons()
{
    StaffPropForm* pForm = FormOf(GetQtDialog());
    if (pForm == nullptr)
        return;
    // At most one of the two is enabled; a melody staff leaves both disabled.
    pForm->customTab->setEnabled(ChosenType().nKind == kKindTablature);
    pForm->percussionMap->setEnabled(ChosenType().nKind == kKindPercussion);
}

bool CStaffPropDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The record keeps the last string first, the tuning dialog string 1 first.
    if (!customTuning.empty()) {
        m_tabData.nStrings = std::clamp(static_cast<int>(customTuning.size()), CCustTabTemplates::kMinStrings,
                                        CCustTabTemplates::kMaxStrings);
        // Reverses the order: a record of 40, 45, 50, 55, 59, 64 puts 64 into nPitches[0] and 40
        // into nPitches[5]. OnOK turns it round again.
        for (int i = 0; i < m_tabData.nStrings; ++i)
            m_tabData.nPitches[static_cast<size_t>(i)] = customTuning[customTuning.size() - 1 - static_cast<size_t>(i)];
    }
    StaffPropForm* pForm = FormOf(GetQtDialog());
    if (pForm == nullptr)
        return true;
    pForm->partName->setText(QString::fromUtf8(strPartName.GetString()));
    pForm->scope->setCurrentIndex(std::clamp(nScope, 0, 3));
    pForm->applyLineSpacing->setChecked(bApplyLineSpacing);
    pForm->applyLineSpacing->setEnabled(bLineSpacingEnabled);
    // The handlers are already connected here, so a stored Hide together with the scope for all
    // parts opens as Show.
    pForm->visibility->setCurrentIndex(std::clamp(nVisibility, 0, 2));
    pForm->applyStaffType->setChecked(bApplyStaffType);
    pForm->staffType->setCurrentIndex(std::clamp(nStaffType, 0, static_cast<int>(StaffTypes.size()) - 1));
    pForm->convertFingerings->setChecked(bConvertFingerings);
    pForm->setMeasuresPerLine->setChecked(bSetMeasuresPerLine);
    pForm->measuresPerLine->setValue(std::clamp(nMeasuresPerLine, kMinMeasures, kMaxMeasures));
    // Needed although the box has a handler: setting row 0 when row 0 is already current emits no
    // signal, and the buttons would keep their initial state.
    UpdateTypeButtons();
    return true;
}

void CStaffPropDlg::OnCustomTab()
{
    // Repeats the button's own condition, for calls that do not come from a click.
    if (ChosenType().nKind != kKindTablature)
        return;
    CCustTabDlg dlg(nullptr);
    // The tuning dialog works on a copy, so cancelling it leaves m_tabData as it was.
    dlg.m_data = m_tabData;
    if (dlg.DoModal() == 1) {
        m_tabData = dlg.m_data;
        // Tells OnOK to write the tuning; without it customTuning and nCustomStrings stay
        // untouched.
        m_bTabDataChanged = true;
    }
}

void CStaffPropDlg::OnDrumSet()
{
    const StaffType& type = ChosenType();
    if (type.nKind != kKindPercussion)
        return;
    CDrumSetDlg dlg(nullptr);
    dlg.m_drumSet = drumSet;
    // The lines shown: a two-line staff is three lines with the middle one hidden.
    dlg.m_nLines = type.nLines - std::popcount(type.nHiddenMask);
    if (dlg.DoModal() == 1) {
        drumSet = dlg.m_drumSet;
        bDrumSetChanged = true;
    }
}

void CStaffPropDlg::OnOK()
{
    StaffPropForm* pForm = FormOf(GetQtDialog());
    if (pForm == nullptr)
        return;
    // No to the question keeps the dialog open.
    if (pForm->visibility->currentIndex() == kHide && !ConfirmHiding())
        return;
    // From here on the fields are overwritten, which is why the question comes first: after No
    // they still hold their old values.
    strPartName = CString(pForm->partName->text().toUtf8().constData());
    nScope = pForm->scope->currentIndex();
    // A disabled box counts as unchecked even if it still shows its check mark.
    bApplyLineSpacing = pForm->applyLineSpacing->isEnabled() && pForm->applyLineSpacing->isChecked();
    nVisibility = pForm->visibility->currentIndex();
    bApplyStaffType = pForm->applyStaffType->isChecked();
    nStaffType = pForm->staffType->currentIndex();
    bConvertFingerings = pForm->convertFingerings->isChecked();
    bSetMeasuresPerLine = pForm->setMeasuresPerLine->isChecked();
    nMeasuresPerLine = pForm->measuresPerLine->value();
    if (m_bTabDataChanged) {
        nCustomStrings = m_tabData.nStrings;
        // Takes the first nStrings pitches backwards: with 6 strings the range runs from
        // nPitches[5] down to nPitches[0], which restores the record's order and leaves out unused
        // slots at the end.
        customTuning.assign(m_tabData.nPitches.rend() - m_tabData.nStrings, m_tabData.nPitches.rend());
    }
    EndDialog(kIdOk);
}

} // namespace vq
