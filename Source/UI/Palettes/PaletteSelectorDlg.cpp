/*
 * Fills a tool window with pages of palette buttons and remembers its geometry between showings.
 * PageContents supplies the command ids of each page, OnInitDialog places them through the page
 * widgets, and the buttons themselves are later searched to find the page of a command. The list's
 * current row drives the stacked pages, so the Page enum, the list rows and the stack order must
 * agree. OnShowWindow reads the stored geometry on show and writes it on hide.
 */
#include "UI/Palettes/PaletteSelectorDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/Palettes/VQQtPageWidget.h"

#include "ui_PaletteSelectorDlg.h"

#include <QtCore/QEvent>

#include <array>
#include <vector>

namespace vq {

namespace {

using SelectorForm = VQQtDialogUIImpl<Ui::CPaletteSelectorDlg>;

constexpr int kGeometryBytes = 16;
const CSize kSquare{31, 31};
const CSize kTall{31, 46};
const CSize kWide{69, 31};

// Consecutive buttons of one size; a page is filled run by run from the same running grid
// position.
struct Run
{
    CSize size;
    std::vector<int> ids;
};

// The commands of each page in the order they are placed; -1 leaves a cell empty.
std::vector<Run> PageContents(int nPage)
{
    switch (nPage) {
    case CPaletteSelectorDlg::kAccidentals:
        return {{kSquare, {16416, 16417, 16418, 16419, 16420, 16421}}};
    case CPaletteSelectorDlg::kArticulations:
        return {{kSquare, {16436, 16548, 16439, 16434, 16435, 16437, 16438, 16440, 16441, 16442,
                           16443, 16444, 16445, 16446, 16564, 16565, 16566, 16567, 16556, 16557}}};
    // In a grid of eight columns the eight tall buttons fill their row exactly, so the wide run
    // starts at column 0. Adding or removing a tall one would let the wide buttons start beside
    // tall ones.
    case CPaletteSelectorDlg::kBarlinesAndRepeats:
        return {{kTall, {16456, 16457, 16459, 16460, 16461, 16458, 16468, 16469}},
                {kWide, {16473, 16465, 16463, 16470, 16462, 16464, 16559, 16560, 16467, 16466, 16471, 16472}}};
    case CPaletteSelectorDlg::kClefs:
        return {{kTall, {16447, 16452, 16453, 16448, 16454, 16455, 16578, 16449, 16450, 16451}}};
    case CPaletteSelectorDlg::kDynamics:
        return {{kWide,
                 {16504, 16505, 16506, 16507, 16555, 16515, 16514, 16513, 16512, 16558, 16511, 16510, 16509, 16508,
                  16554, 16516, 16517}}};
    case CPaletteSelectorDlg::kExpressions:
        return {{kSquare, {16563, 16534, 16535, 16532, 16533, 16549, 16550}}};
    // With eight columns, the first eight ids fill one row, and -1 takes the first cell of the
    // next, so 16490 lands under 16483 and 16496 under 16489.
    case CPaletteSelectorDlg::kKeySignatures:
        // The flat keys stand below the sharp keys of as many accidentals.
        return {{kTall,
                 {16482, 16483, 16484, 16485, 16486, 16487, 16488, 16489, -1, 16490, 16491, 16492, 16493, 16494, 16495,
                  16496}}};
    case CPaletteSelectorDlg::kNotes:
        return {{kSquare, {16400, 16401, 16402, 16403, 16404, 16405, 16406, 16407, 16408, 16409, 16414, 16415, 16432,
                           16433, 16575, 16574, 16416, 16417, 16418, 16419, 16420, 16410, 16412, 16411, 16421}}};
    case CPaletteSelectorDlg::kOttavas:
        return {{kTall, {16546, 16547}}};
    case CPaletteSelectorDlg::kRests:
        return {{kSquare, {16422, 16423, 16424, 16425, 16426, 16427, 16428, 16429, 16430, 16431}}};
    case CPaletteSelectorDlg::kTempo:
        return {{kWide, {16528, 16518, 16519, 16520, 16521, 16522, 16523, 16524, 16525, 16562, 16527, 16552, 16526}}};
    case CPaletteSelectorDlg::kTextAndTools:
        return {{kSquare, {16529, 16530, 16531, 16577, 16551, 32957}}};
    case CPaletteSelectorDlg::kTimeSignatures:
        return {{kTall, {16474, 16475, 16476, 16477, 16478, 16479, 16480, 16481, 16497}}};
    case CPaletteSelectorDlg::kTuplets:
        return {{kSquare, {16498, 16499, 16500, 16501, 16502, 16561, 16503}}};
    default:
        return {};
    }
}

// The result can be null, so callers have to test it before use.
IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// Appends the lowest byte first, whatever the byte order of the machine. Going through uint32_t
// keeps the shifts well defined for negative values: 258 becomes 02 01 00 00 and -2 becomes FE FF
// FF FF.
void PutInt32(std::vector<uint8_t>& bytes, int32_t nValue)
{
    const auto nBits = static_cast<uint32_t>(nValue);
    for (int nShift = 0; nShift < 32; nShift += 8)
        bytes.push_back(static_cast<uint8_t>(nBits >> nShift));
}

// Reverses PutInt32. There is no bounds check, so the caller must make sure that four bytes exist
// from nAt on.
int32_t GetInt32(const std::vector<uint8_t>& bytes, size_t nAt)
{
    uint32_t nBits = 0;
    for (size_t i = 0; i < 4; ++i)
        nBits |= static_cast<uint32_t>(bytes[nAt + i]) << (8 * i);
    return static_cast<int32_t>(nBits);
}

} // namespace

CPaletteSelectorDlg::CPaletteSelectorDlg(CWnd* pParent) : CDialog(pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CPaletteSelectorDlg::~CPaletteSelectorDlg() = default;

VQQtDialog* CPaletteSelectorDlg::CreateQtDialog()
{
    auto* pUI = new SelectorForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CPaletteSelectorDlg* pForm = pUI->Ui();
    // Choosing a row is what turns the page; the other methods therefore only need to move the
    // list's selection.
    QObject::connect(pForm->listWidget, &QListWidget::currentRowChanged, pForm->stackedWidget,
                     &QStackedWidget::setCurrentIndex);
    pForm->listWidget->SetMaxItemsVisible(pForm->listWidget->count());
    return pDialog;
}

bool CPaletteSelectorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_hWnd != nullptr)
        m_hWnd->setWindowFlag(Qt::Tool, true);
    SetSizeConstraint(kSizeFixed, kSizeFixed);
    RegisterForQtEvents({QEvent::Show, QEvent::Hide});
    for (int nPage = 0; nPage < kPages; ++nPage) {
        detail::VQQtPageWidget* pPage = GetPageWidget(static_cast<Page>(nPage));
        // A stack entry that is not a page widget is left unfilled, and the rest are still built.
        if (pPage == nullptr)
            continue;
        for (const Run& run : PageContents(nPage)) {
            for (const int nID : run.ids)
                pPage->AddButton(nID, run.size);
        }
    }
    return true;
}

void CPaletteSelectorDlg::OnShowWindow(bool bShow, uint32_t nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    IPropertiesOwner* pSettings = Settings();
    // Without a window or a settings owner, nothing is restored or saved.
    if (m_hWnd == nullptr || pSettings == nullptr)
        return;
    if (bShow) {
        const std::vector<uint8_t>& stored = pSettings->GetHiddenPropertyValue_binary(kPropGeometry);
        // Anything but a whole rectangle gives the null one.
        QRect geometry;
        if (stored.size() == kGeometryBytes)
            geometry = QRect(QPoint(GetInt32(stored, 0), GetInt32(stored, 4)),
                             QPoint(GetInt32(stored, 8), GetInt32(stored, 12)));
        // Qt fits the size to the widget's minimum and maximum, so the null rectangle does not
        // leave a window smaller than its minimum.
        m_hWnd->setGeometry(geometry);
        return;
    }
    const QRect geometry = m_hWnd->geometry();
    std::vector<uint8_t> bytes;
    bytes.reserve(kGeometryBytes);
    // QRect's right and bottom are inclusive, one less than left plus width and top plus height. A
    // 300 by 200 window at 100, 50 is stored as 100, 50, 399, 249, and the two-point constructor
    // used on show restores the same size.
    for (const int32_t nValue : {geometry.left(), geometry.top(), geometry.right(), geometry.bottom()})
        PutInt32(bytes, nValue);
    pSettings->SetHiddenPropertyValue_binary(kPropGeometry, bytes);
}

detail::VQQtPageWidget* CPaletteSelectorDlg::GetPageWidget(Page page) const
{
    const VQQtDialog* pDialog = GetQtDialog();
    // The cast relies on CreateQtDialog, which gives the dialog a SelectorForm as its UI.
    const auto* pForm = pDialog != nullptr ? static_cast<const SelectorForm*>(pDialog->GetUI()) : nullptr;
    // kNoPage equals kPages, so the range test rejects it too, as it does the -1 that
    // GetCurrentPage can return.
    if (pForm == nullptr || pForm->Ui() == nullptr || page < 0 || page >= kPages)
        return nullptr;
    return dynamic_cast<detail::VQQtPageWidget*>(pForm->Ui()->stackedWidget->widget(page));
}

void CPaletteSelectorDlg::SetCurrentPageForCommand(uint32_t nID)
{
    // The first page holding the command wins. 16418 is on both Accidentals and Notes, so it
    // selects Accidentals, while 16400 is only on Notes. A command found on no page leaves the
    // selection alone.
    for (int nPage = 0; nPage < kPages; ++nPage) {
        const detail::VQQtPageWidget* pPage = GetPageWidget(static_cast<Page>(nPage));
        if (pPage != nullptr && pPage->ContainsButton(static_cast<int>(nID))) {
            SetCurrentPage(static_cast<Page>(nPage));
            return;
        }
    }
}

void CPaletteSelectorDlg::SetCurrentPage(Page page)
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const SelectorForm*>(pDialog->GetUI()) : nullptr;
    // Moving the list row changes the stack through the signal; setting the stack directly would
    // leave the list showing another category.
    if (pForm != nullptr && pForm->Ui() != nullptr)
        pForm->Ui()->listWidget->setCurrentRow(page);
}

// Gives -1 both when there is no form and when the list has no current row. This differs from
// GetPageForWidget, which reports failure as kNoPage, so callers must not test for one value in
// both cases.
CPaletteSelectorDlg::Page CPaletteSelectorDlg::GetCurrentPage() const
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const SelectorForm*>(pDialog->GetUI()) : nullptr;
    if (pForm == nullptr || pForm->Ui() == nullptr)
        return static_cast<Page>(-1);
    return static_cast<Page>(pForm->Ui()->listWidget->currentRow());
}

CPaletteSelectorDlg::Page CPaletteSelectorDlg::GetPageForWidget(const detail::VQQtPageWidget* pWidget) const
{
    for (int nPage = 0; nPage < kPages; ++nPage) {
        // Missing pages come back as null, so a null pWidget would match the first of them without
        // this test.
        if (pWidget != nullptr && GetPageWidget(static_cast<Page>(nPage)) == pWidget)
            return static_cast<Page>(nPage);
    }
    return kNoPage;
}

} // namespace vq
