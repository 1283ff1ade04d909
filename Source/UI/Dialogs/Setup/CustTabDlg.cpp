/*
 * Builds a Qt form with twenty string rows behind an MFC-style dialog and keeps its controls in
 * step with m_data. DoDataExchange moves the count and pitches both ways, UpdateVisibility shows
 * as many rows as the count asks for and pushes the data out, and UpdateName then looks up the
 * matching tuning. Two flags hold back the count handler: m_bShowing while data is written to the
 * controls, and m_bInitialised until the dialog is filled and again once it closes. Pitch changes
 * reach the data through a short timer instead.
 */
#include "UI/Dialogs/Setup/CustTabDlg.h"

#include "MIDI/Events/MidiNote.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "UI/Dialogs/Setup/CustTabTemplateDlgs.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <string>

namespace vq {

namespace {

constexpr int kHighestPitch = 127;
// Strings 1 to 10 fill the left pair of columns, 11 to 20 the right pair.
constexpr int kRows = 10;
// The Win32 values SW_SHOW and SW_HIDE, as ShowWindow takes them.
constexpr int kShow = 5;
constexpr int kHide = 0;
// Standard tuning of a six-string guitar, string 1 first; other strings start on E-5.
constexpr int32_t kStandard[] = {76, 71, 67, 62, 57, 52};
constexpr int32_t kOtherStrings = 64;

// The pointers do not own their widgets: each widget has the dialog as its Qt parent and is
// deleted with it.
struct CustTabForm
{
    QLabel* static0 = nullptr;
    VQQtSpinBox* numStringsUpdown = nullptr;
    QPushButton* loadTemplate = nullptr;
    QLabel* name = nullptr;
    QPushButton* saveAsTemplate = nullptr;
    std::array<QLabel*, CCustTabDlgData::kMaxStrings> labels{};
    std::array<QComboBox*, CCustTabDlgData::kMaxStrings> combos{};
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog)
    {
        const auto tr = [](const char* pszText) { return QCoreApplication::translate("CCustTabDlg", pszText); };
        pDialog->setObjectName("CCustTabDlg");
        pDialog->resize(387, 385);
        pDialog->setWindowTitle(tr("Custom tabulature"));
        auto* pGrid = new QGridLayout(pDialog);
        pGrid->setObjectName("gridLayout");
        static0 = new QLabel(tr("Number of Strings"), pDialog);
        static0->setObjectName("static0");
        pGrid->addWidget(static0, 0, 0, 1, 2);
        numStringsUpdown = new VQQtSpinBox(pDialog);
        numStringsUpdown->setObjectName("numStringsUpdown");
        pGrid->addWidget(numStringsUpdown, 0, 2, 1, 2);
        loadTemplate = new QPushButton(tr("Load template"), pDialog);
        loadTemplate->setObjectName("loadTemplate");
        pGrid->addWidget(loadTemplate, 0, 4);
        name = new QLabel(tr("Text"), pDialog);
        name->setObjectName("name");
        pGrid->addWidget(name, 1, 1, 1, 3);
        saveAsTemplate = new QPushButton(tr("Save as template"), pDialog);
        saveAsTemplate->setObjectName("saveAsTemplate");
        pGrid->addWidget(saveAsTemplate, 1, 4);
        for (int i = 0; i < CCustTabDlgData::kMaxStrings; ++i) {
            // String 14 has index 13, so it goes to row 2 + 3 = 5 with its label in column 2 and
            // its list in column 3. Rows 0 and 1 hold the count and the name.
            const int nColumn = i < kRows ? 0 : 2;
            const int nRow = 2 + i % kRows;
            auto* pLabel = new QLabel(QString::number(i + 1), pDialog);
            pLabel->setObjectName(QStringLiteral("stcString%1").arg(i + 1));
            pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            pGrid->addWidget(pLabel, nRow, nColumn);
            auto* pCombo = new QComboBox(pDialog);
            pCombo->setObjectName(QStringLiteral("cmbString%1").arg(i + 1));
            // A hidden string keeps its place, so the grid stays put.
            QSizePolicy policy = pCombo->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            pCombo->setSizePolicy(policy);
            pGrid->addWidget(pCombo, nRow, nColumn + 1);
            labels[static_cast<size_t>(i)] = pLabel;
            combos[static_cast<size_t>(i)] = pCombo;
        }
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
        buttonBox->setObjectName("buttonBox");
        buttonBox->setOrientation(Qt::Vertical);
        buttonBox->setCenterButtons(false);
        buttonBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // Spans rows 7 to 11, so the buttons end level with strings 10 and 20.
        pGrid->addWidget(buttonBox, 7, 4, 5, 1, Qt::AlignBottom);
    }
};

using CustTabUI = VQQtDialogUIImpl<CustTabForm>;

} // namespace

CCustTabDlgData::CCustTabDlgData()
{
    // Every entry gets a pitch before the first six are overwritten, so raising the count to 7
    // shows pitch 64 for the new string.
    nPitches.fill(kOtherStrings);
    std::copy(std::begin(kStandard), std::end(kStandard), nPitches.begin());
}

BEGIN_MESSAGE_MAP(CCustTabDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CCustTabDlg::CCustTabDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CCustTabDlg::~CCustTabDlg() = default;

VQQtDialog* CCustTabDlg::CreateQtDialog()
{
    auto* pUI = new CustTabUI();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    CustTabForm* pForm = pUI->Ui();
    // Raising the minimum above the spin box's initial 0 changes its value, so the range is set
    // before valueChanged is connected.
    pForm->numStringsUpdown->setRange(CCustTabTemplates::kMinStrings, CCustTabTemplates::kMaxStrings);
    SetControlID(pForm->numStringsUpdown, kIdNumStringsSpin, 0);
    // The line edit has its own id because DDX_Text exchanges the count through it, while m_spin
    // is bound to the spin box.
    SetControlID(pForm->numStringsUpdown->GetRelatedLineEdit(), kIdNumStrings, 0);
    SetControlID(pForm->loadTemplate, kIdLoadTemplate, 0);
    SetControlID(pForm->saveAsTemplate, kIdSaveAsTemplate, 0);
    SetControlID(pForm->name, kIdName, 0);
    for (int i = 0; i < CCustTabDlgData::kMaxStrings; ++i) {
        SetControlID(pForm->combos[static_cast<size_t>(i)], kIdFirstCombo + i, 0);
        SetControlID(pForm->labels[static_cast<size_t>(i)], kIdFirstLabel + i, 0);
        // Qt sends activated only for a choice by the user, so filling the lists or setting an
        // index from the data does not start the name timer.
        QObject::connect(pForm->combos[static_cast<size_t>(i)], &QComboBox::activated, pDialog,
                         [this](int) { OnCbnSelchangeCmbString1(); });
    }
    QObject::connect(pForm->numStringsUpdown, &QSpinBox::valueChanged, pDialog,
                     [this](int) { OnEnChangeNumStrings(); });
    QObject::connect(pForm->loadTemplate, &QPushButton::clicked, pDialog, [this] { OnBnClickedLoadTemplate(); });
    QObject::connect(pForm->saveAsTemplate, &QPushButton::clicked, pDialog, [this] { OnBnClickedSaveAsTemplate(); });
    return pDialog;
}

// All twenty strings are exchanged, hidden ones included, so lowering the count and raising it
// again brings the old pitches back.
void CCustTabDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < CCustTabDlgData::kMaxStrings; ++i) {
        DDX_Control(pDX, kIdFirstCombo + i, m_cmbStrings[static_cast<size_t>(i)]);
        int32_t& nPitch = m_data.nPitches[static_cast<size_t>(i)];
        // The list runs from pitch 127 down to 0; a pitch outside it shows as its nearest end.
        int nIndex = kHighestPitch - std::clamp(nPitch, 0, kHighestPitch);
        // Pitch 76 sits at index 51, and on the way back 127 - 51 gives 76 again. A stored pitch
        // of 140 shows as 127.
        DDX_CBIndex(pDX, kIdFirstCombo + i, nIndex);
        // With nothing selected the index is -1, and the stored pitch is kept.
        if (pDX->m_bSave && nIndex >= 0 && nIndex <= kHighestPitch)
            nPitch = kHighestPitch - nIndex;
        DDX_Control(pDX, kIdFirstLabel + i, m_stcStrings[static_cast<size_t>(i)]);
    }
    DDX_Text(pDX, kIdNumStrings, m_data.nStrings);
    DDX_Control(pDX, kIdNumStringsSpin, m_spin);
    DDX_Control(pDX, kIdName, m_name);
}

bool CCustTabDlg::OnInitDialog()
{
    // Filling the controls changes the count field; this flag and m_bInitialised keep
    // OnEnChangeNumStrings from reading half-filled controls.
    m_bShowing = true;
    CDialog::OnInitDialog();
    m_spin.SetBuddy(GetDlgItem(kIdNumStrings));
    for (CComboBox& combo : m_cmbStrings) {
        // DoDataExchange relies on the item index being 127 minus the pitch, so the list must run
        // downwards without gaps. Clearing a list also drops its selection, which UpdateVisibility
        // sets again below.
        combo.ResetContent();
        for (int nPitch = kHighestPitch; nPitch >= 0; --nPitch)
            combo.AddString(CMidiNote::GetReadableNote(nPitch).GetString());
    }
    m_spin.SetRange32(CCustTabTemplates::kMinStrings, CCustTabTemplates::kMaxStrings);
    m_templates.Load();
    UpdateVisibility();
    UpdateName();
    m_bShowing = false;
    m_bInitialised = true;
    return true;
}

void CCustTabDlg::UpdateVisibility()
{
    // Only the 20 strings there are can be shown, whatever count a record held.
    m_data.nStrings = std::clamp(m_data.nStrings, CCustTabTemplates::kMinStrings, CCustTabTemplates::kMaxStrings);
    for (int i = 0; i < CCustTabDlgData::kMaxStrings; ++i) {
        const int nShow = i < m_data.nStrings ? kShow : kHide;
        m_cmbStrings[static_cast<size_t>(i)].ShowWindow(nShow);
        m_stcStrings[static_cast<size_t>(i)].ShowWindow(nShow);
    }
    // The old value is put back rather than false, because OnInitDialog calls this with the flag
    // already set and still needs it afterwards. Without the flag, writing the count would signal
    // a change and lead back here through OnEnChangeNumStrings.
    const bool bWasShowing = m_bShowing;
    m_bShowing = true;
    UpdateData(false);
    m_bShowing = bWasShowing;
}

void CCustTabDlg::UpdateName()
{
    // The lookup gets a bare pointer to twenty pitches, so the count must already be within range
    // and m_data up to date.
    m_name.SetWindowText(m_templates.FindName(m_data.nStrings, m_data.nPitches.data()).c_str());
}

void CCustTabDlg::OnEnChangeNumStrings()
{
    // The count shown from the data is no edit of the user's.
    if (!m_bInitialised || m_bShowing)
        return;
    if (!UpdateData(true))
        return;
    UpdateVisibility();
    UpdateName();
}

void CCustTabDlg::OnCbnSelchangeCmbString1()
{
    // A quick series of changes is named once, after the last.
    SetTimer(kNameTimer, kNameDelayMs, nullptr);
}

void CCustTabDlg::OnTimer(uint64_t nIDEvent)
{
    if (nIDEvent == kNameTimer) {
        // A timer repeats until it is killed, so it is stopped at its first tick.
        KillTimer(kNameTimer);
        if (UpdateData(true))
            UpdateName();
    }
    CDialog::OnTimer(nIDEvent);
}

void CCustTabDlg::OnBnClickedLoadTemplate()
{
    CCustTabLoadTemplateDlg dlg;
    if (dlg.DoModal() == 1 && !dlg.m_strName.IsEmpty()) {
        // The record belongs to the library inside dlg, so its values must be copied out before
        // dlg goes.
        if (const CCustTabTemplate* pRecord = dlg.m_templates.Find(dlg.m_strName.GetString())) {
            m_data.nStrings = pRecord->nStrings;
            // The smallest of the record's count, 20 and the pitches it really holds. A record of
            // 6 strings with 4 pitches replaces strings 1 to 4, and strings 5 and 6 keep theirs.
            const int nCopy = std::min<int>(std::min(pRecord->nStrings, CCustTabDlgData::kMaxStrings),
                                            static_cast<int>(pRecord->pitches.size()));
            for (int i = 0; i < nCopy; ++i)
                m_data.nPitches[static_cast<size_t>(i)] = pRecord->pitches[static_cast<size_t>(i)];
        }
    }
    // Clamps the loaded count, so it has to come before the name lookup.
    UpdateVisibility();
    UpdateName();
}

void CCustTabDlg::OnBnClickedSaveAsTemplate()
{
    // Takes in a pitch chosen within the last 200 ms, which the timer has not read yet.
    if (!UpdateData(true))
        return;
    CCustTabSaveTemplateDlg dlg;
    if (dlg.DoModal() == 1) {
        const std::string strName = dlg.m_strNewName.GetString();
        // The tuning is set in a freshly loaded library, so that saving keeps the tunings already
        // on disk.
        CCustTabTemplates library;
        library.Load();
        CCustTabTemplate record;
        record.strFileName = CCustTabTemplates::FileName(strName);
        record.nStrings = m_data.nStrings;
        // Only the strings in use are saved. The end iterator needs a count of at most 20.
        record.pitches.assign(m_data.nPitches.begin(), m_data.nPitches.begin() + m_data.nStrings);
        library.Set(strName, record);
        // A library that cannot be written is said so; the one on disk stays as it was.
        if (!library.Save()) {
            CString strMessage;
            AfxFormatString1(strMessage, kIdsSaveFailed, CCustTabTemplates::UserFilePath().c_str());
            AfxMessageBox(strMessage.GetString());
        }
    }
    // Read again so that later name lookups know the new tuning.
    m_templates.Load();
}

void CCustTabDlg::OnOK()
{
    // Cleared first, so a change signalled while the dialog closes is ignored. A name lookup still
    // waiting is dropped, as the label is about to go.
    m_bInitialised = false;
    KillTimer(kNameTimer);
    CDialog::OnOK();
}

void CCustTabDlg::OnCancel()
{
    // Nothing puts the old values back: m_data keeps what was read from the controls or loaded
    // before the cancel, so a caller has to look at the result before using it.
    m_bInitialised = false;
    KillTimer(kNameTimer);
    CDialog::OnCancel();
}

} // namespace vq
