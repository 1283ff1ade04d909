/*
 * Builds a percussion map dialog whose five tab pages share one paint frame, which moves to the
 * page chosen. m_drumStatic holds the notes of the row in view, and StoreShownRow copies them into
 * that row of a map. m_drumSet receives the row when the tab changes and on OK; m_workingMap
 * receives it after an edit and is the map that Default and Load template replace. The row is
 * picked by m_drumStatic.m_nNumLines, so notes must be stored before that number changes.
 */
#include "UI/Dialogs/Setup/DrumSetDlg.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Score/Setup/CustTabTemplates.h"
#include "UI/Dialogs/Setup/DrumSetTemplateDlgs.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <array>
#include <string>

namespace vq {

namespace {

// Page i shows the row for i + 1 lines, so there is one page for each row of the map.
constexpr int kPages = CDrumSet::kRows;

struct DrumSetForm
{
    QTabWidget* tab1 = nullptr;
    std::array<QWidget*, kPages> pages{};
    VQQtPaintFrame* drumStatic = nullptr;
    QLabel* label3 = nullptr;
    QGroupBox* static0 = nullptr;
    QLabel* templateName = nullptr;
    QPushButton* pushButton2 = nullptr;
    QPushButton* pushButton3 = nullptr;
    QPushButton* pushButton1 = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog)
    {
        const auto tr = [](const char* pszText) { return QCoreApplication::translate("CDrumSetDlg", pszText); };
        pDialog->setObjectName("CDrumSetDlg");
        pDialog->resize(701, 736);
        pDialog->setWindowTitle(tr("Percussion map"));
        auto* pLayout = new QVBoxLayout(pDialog);
        pLayout->setObjectName("verticalLayout");
        tab1 = new QTabWidget(pDialog);
        tab1->setObjectName("tab1");
        // Both arrays are sized by kPages, so a higher row count needs a new entry in each; a
        // missing one would be a null pointer.
        const char* const names[kPages] = {"tab1Line", "tab2Lines", "tab3Lines", "tab4Lines", "tab5Lines"};
        // QT_TRANSLATE_NOOP only marks the texts for the translation tools; the lookup itself
        // happens in tr when the tab is added.
        const char* const titles[kPages] = {
            QT_TRANSLATE_NOOP("CDrumSetDlg", "1 Line"), QT_TRANSLATE_NOOP("CDrumSetDlg", "2 Lines"),
            QT_TRANSLATE_NOOP("CDrumSetDlg", "3 Lines"), QT_TRANSLATE_NOOP("CDrumSetDlg", "4 Lines"),
            QT_TRANSLATE_NOOP("CDrumSetDlg", "5 Lines")};
        for (int i = 0; i < kPages; ++i) {
            // Created without a parent, because addTab hands the page over to the tab widget.
            auto* pPage = new QWidget();
            pPage->setObjectName(names[i]);
            auto* pPageLayout = new QHBoxLayout(pPage);
            pPageLayout->setObjectName(QStringLiteral("horizontalLayout_%1").arg(i + 1));
            tab1->addTab(pPage, tr(titles[i]));
            pages[static_cast<size_t>(i)] = pPage;
        }
        // The only paint frame there is. It starts on the first page, and OnTcnSelchangeNumLines
        // moves it from there.
        drumStatic = new VQQtPaintFrame(pages[0]);
        drumStatic->setObjectName("drumStatic");
        drumStatic->setFixedSize(CDrumStatic::kWidth, CDrumStatic::kHeight);
        pages[0]->layout()->addWidget(drumStatic);
        pages[0]->layout()->setAlignment(drumStatic, Qt::AlignHCenter);
        tab1->setCurrentIndex(0);
        pLayout->addWidget(tab1);
        label3 = new QLabel(
            tr("Drag  drop to reconnect. Right click on the linestaff to delete link. Shift+click to sound."), pDialog);
        label3->setObjectName("label3");
        pLayout->addWidget(label3);
        static0 = new QGroupBox(tr("Template"), pDialog);
        static0->setObjectName("static0");
        auto* pRow = new QHBoxLayout(static0);
        pRow->setObjectName("horizontalLayout");
        templateName = new QLabel(tr("template name"), static0);
        templateName->setObjectName("templateName");
        pRow->addWidget(templateName);
        // The expanding spacer takes up the free width and pushes the three buttons to the right
        // of the name.
        pRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pushButton2 = new QPushButton(tr("Load template"), static0);
        pushButton2->setObjectName("pushButton2");
        pRow->addWidget(pushButton2);
        pushButton3 = new QPushButton(tr("Save as template"), static0);
        pushButton3->setObjectName("pushButton3");
        pRow->addWidget(pushButton3);
        pushButton1 = new QPushButton(tr("Default"), static0);
        pushButton1->setObjectName("pushButton1");
        pRow->addWidget(pushButton1);
        pLayout->addWidget(static0);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
        buttonBox->setObjectName("buttonBox");
        pLayout->addWidget(buttonBox);
    }
};

using DrumSetUI = VQQtDialogUIImpl<DrumSetForm>;

// Gives null when there is no dialog or it has no UI object, and callers test for that. The cast
// relies on CreateQtDialog having put a DrumSetUI there. The const is cast away because callers
// change the widgets.
DrumSetForm* FormOf(const VQQtDialog* pDialog)
{
    auto* pUI = pDialog != nullptr ? static_cast<const DrumSetUI*>(pDialog->GetUI()) : nullptr;
    return pUI != nullptr ? const_cast<DrumSetForm*>(pUI->Ui()) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CDrumSetDlg, CDialog)
ON_NOTIFY(CDrumStatic::kNotifyChanged, CDrumStatic::kControlID, OnDrumStaticChanged)
END_MESSAGE_MAP()

CDrumSetDlg::CDrumSetDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // The lambda keeps this, so the object must stay at its address until the window has been
    // created.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CDrumSetDlg::~CDrumSetDlg() = default;

VQQtDialog* CDrumSetDlg::CreateQtDialog()
{
    auto* pUI = new DrumSetUI();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    DrumSetForm* pForm = pUI->Ui();
    SetControlID(pForm->tab1, kIdTabs, 0);
    SetControlID(pForm->drumStatic, CDrumStatic::kControlID, kControlKindStatic);
    SetControlID(pForm->label3, kIdHint, 0);
    SetControlID(pForm->templateName, kIdTemplateName, 0);
    SetControlID(pForm->pushButton1, kIdDefault, 0);
    SetControlID(pForm->pushButton2, kIdLoadTemplate, 0);
    SetControlID(pForm->pushButton3, kIdSaveTemplate, 0);
    QObject::connect(pForm->pushButton1, &QPushButton::clicked, pDialog, [this] { OnDefault(); });
    QObject::connect(pForm->pushButton2, &QPushButton::clicked, pDialog, [this] { OnLoadTemplate(); });
    QObject::connect(pForm->pushButton3, &QPushButton::clicked, pDialog, [this] { OnSaveTemplate(); });
    // Qt supplies no notification structures, so both arguments are null and the handler must not
    // use them untested.
    QObject::connect(pForm->tab1, &QTabWidget::currentChanged, pDialog,
                     [this](int) { OnTcnSelchangeNumLines(nullptr, nullptr); });
    return pDialog;
}

void CDrumSetDlg::InstallHandlers()
{
    // Ties the Qt paint frame to m_drumStatic; without a form this step is skipped and the base
    // still runs.
    if (DrumSetForm* pForm = FormOf(GetQtDialog()))
        pForm->drumStatic->SetTarget(&m_drumStatic);
    CDialog::InstallHandlers();
}

void CDrumSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdTemplateName, m_strTemplateName);
    DDX_Control(pDX, CDrumStatic::kControlID, m_drumStatic);
    DDX_Control(pDX, kIdTabs, m_tabs);
}

void CDrumSetDlg::ShowMap(CDrumSet* pMap)
{
    // Passes the line count already in view, so another map can be shown without leaving the tab.
    // m_nNumLines must be set before the first call.
    m_drumStatic.Init(pMap, m_drumStatic.m_nNumLines);
}

void CDrumSetDlg::StoreShownRow(CDrumSet& map) const
{
    // Rows are numbered by line count, 1 to 5, not by page index. Every position is written, so
    // the map's old row is replaced as a whole and its other rows are left alone.
    for (int i = 0; i < CDrumStatic::kPositions; ++i)
        map.SetEntry(m_drumStatic.m_nNumLines, i, m_drumStatic.m_notes[static_cast<size_t>(i)]);
}

void CDrumSetDlg::ShowTemplateName(const std::string& strName)
{
    // The member is set along with the label, so a later data exchange writes the same text.
    m_strTemplateName = strName.c_str();
    SetDlgItemText(kIdTemplateName, m_strTemplateName.GetString());
}

bool CDrumSetDlg::OnInitDialog()
{
    // The name is looked up before the base call, whose data exchange puts it into the label.
    m_templates.Load();
    m_strTemplateName = m_templates.FindByDrumSet(m_drumSet).c_str();
    CDialog::OnInitDialog();
    // A count of 0 opens the dialog with one line, a count of 9 with five.
    m_nLines = std::clamp(m_nLines, 1, CDrumSet::kRows);
    m_drumStatic.m_nNumLines = m_nLines;
    ShowMap(&m_drumSet);
    // For a page other than the first this signals a tab change, which runs OnTcnSelchangeNumLines
    // and moves the frame. That handler first stores the row in view, so the map and its line
    // count must be in m_drumStatic by now. For one line nothing is signalled, and the frame is
    // already in place.
    if (DrumSetForm* pForm = FormOf(GetQtDialog()))
        pForm->tab1->setCurrentIndex(m_nLines - 1);
    return true;
}

void CDrumSetDlg::OnTcnSelchangeNumLines(tagNMHDR*, int64_t* pResult)
{
    DrumSetForm* pForm = FormOf(GetQtDialog());
    if (pForm == nullptr)
        return;
    const int nPage = pForm->tab1->currentIndex();
    // Qt reports -1 when no page is current.
    if (nPage < 0 || nPage >= kPages)
        return;
    QLayout* pLayout = pForm->pages[static_cast<size_t>(nPage)]->layout();
    // Adding the frame to the new page's layout takes it out of the old one and changes its
    // parent. Qt hides a widget whose parent changes, hence the show call below.
    pLayout->addWidget(pForm->drumStatic);
    pLayout->setAlignment(pForm->drumStatic, Qt::AlignHCenter);
    pForm->drumStatic->show();
    // Has to run while m_nNumLines still names the row being left. Going from 3 Lines to 5 Lines,
    // this writes row 3 of m_drumSet, and the store after Recalculate writes row 5 of
    // m_workingMap.
    StoreShownRow(m_drumSet);
    m_nLines = nPage + 1;
    m_drumStatic.m_nNumLines = m_nLines;
    m_drumStatic.Recalculate();
    m_drumStatic.Invalidate(false);
    StoreShownRow(m_workingMap);
    if (pResult != nullptr)
        *pResult = 0;
}

void CDrumSetDlg::OnDrumStaticChanged(tagNMHDR*, int64_t* pResult)
{
    // Stored before the lookup, so that the name is sought for the map with the new edit in it.
    StoreShownRow(m_workingMap);
    ShowTemplateName(m_templates.FindByDrumSet(m_workingMap));
    if (pResult != nullptr)
        *pResult = 0;
}

void CDrumSetDlg::OnDefault()
{
    // Resets the whole working map, not just the row in view, and then shows it on the current
    // tab.
    m_workingMap.ResetToDefault();
    ShowMap(&m_workingMap);
    ShowTemplateName(m_templates.FindByDrumSet(m_workingMap));
}

void CDrumSetDlg::OnLoadTemplate()
{
    CDrumSetLoadTemplateDlg dlg;
    // A cancelled dialog or an empty name leaves the map, the view and the name as they were.
    if (dlg.DoModal() != 1 || dlg.m_strName.IsEmpty())
        return;
    const CDrumSetTemplate* pRecord = dlg.m_templates.Find(dlg.m_strName.GetString());
    if (pRecord == nullptr)
        return;
    // The record belongs to the library inside dlg, so its map is copied into the member, which
    // lives on, and the view is given that copy.
    m_workingMap = pRecord->drumSet;
    ShowMap(&m_workingMap);
    ShowTemplateName(pRecord->strFileName);
}

void CDrumSetDlg::OnSaveTemplate()
{
    CDrumSetSaveTemplateDlg dlg;
    if (dlg.DoModal() != 1 || dlg.m_strNewName.IsEmpty())
        return;
    const std::string strName = dlg.m_strNewName.GetString();
    // The row in view is laid over a copy, so saving does not alter m_workingMap.
    CDrumSet saved = m_workingMap;
    StoreShownRow(saved);
    // The template is set in a freshly loaded library, so that saving keeps the templates already
    // on disk.
    CDrumSetTemplates library;
    library.Load();
    library.Set(strName, {CCustTabTemplates::FileName(strName), saved});
    // A library that cannot be written is said so; the one on disk stays as it was.
    if (!library.Save()) {
        CString strMessage;
        AfxFormatString1(strMessage, kIdsSaveFailed, CDrumSetTemplates::UserFilePath().c_str());
        AfxMessageBox(strMessage.GetString());
    }
    // Reloaded after a failed save as well, so the name shown comes from what is really in the
    // library.
    m_templates.Load();
    ShowTemplateName(m_templates.FindByDrumSet(saved));
}

void CDrumSetDlg::OnOK()
{
    // A tab change stores the row being left; the row still in view is stored here, before the
    // base ends the dialog.
    StoreShownRow(m_drumSet);
    CDialog::OnOK();
}

} // namespace vq
