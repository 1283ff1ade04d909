#include "UI/Dialogs/Score/DialogDocumentPageSetup.h"

#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>

#include <algorithm>
#include <vector>

namespace vq {

namespace {

constexpr int kPageSetupCancel = 2;
constexpr uint32_t kPageSetupMsgCommand = 273;

struct PageSetupKind
{
    int32_t nMode;
    const char* pszText;
};

// The layout kinds the combo offers: the recognition kinds only for a set with recognised pages.
std::vector<PageSetupKind> PageSetupKinds(bool bRecognised)
{
    std::vector<PageSetupKind> kinds;
    if (bRecognised) {
        kinds.push_back({CPageInfoManager::kFromRecognition, QT_TRANSLATE_NOOP("QObject", "From Recognition")});
        kinds.push_back({CPageInfoManager::kCenterOnPage, QT_TRANSLATE_NOOP("QObject", "Center on Page")});
    }
    kinds.push_back({CPageInfoManager::kLooseLeaf, QT_TRANSLATE_NOOP("QObject", "Loose Leaf")});
    kinds.push_back(
        {CPageInfoManager::kLooseLeafWithHeader, QT_TRANSLATE_NOOP("QObject", "Loose Leaf with Header Page")});
    kinds.push_back({CPageInfoManager::kFacing, QT_TRANSLATE_NOOP("QObject", "Facing")});
    kinds.push_back({CPageInfoManager::kFacingWithHeader, QT_TRANSLATE_NOOP("QObject", "Facing with Header Page")});
    return kinds;
}

// The set's paper and orientation, as its page template centred on the paper carries them.
void PageSetupPaperOf(const CPageInfoManager& set, int32_t& nPaper, int32_t& nOrientation)
{
    CPageInfoManager probe = set;
    probe.SetMode(CPageInfoManager::kCenterOnPage);
    const CPageInfo centred = probe.GetPageTemplate(0);
    nPaper = centred.paper;
    nOrientation = centred.orientation;
}

} // namespace

CString CDialogDocumentPageSetup::CreateFullFileName(bool bCreate)
{
    CString strPath = GetDefaultUserDir("Pages");
    if (bCreate)
        CreateDirectoryRecursively(strPath.GetString());
    strPath += "/pages.vqp";
    return strPath;
}

int CDialogDocumentPageSetup::DoModal()
{
    const std::vector<PageSetupKind> kinds = PageSetupKinds(GetDocumentLayoutSet() == 2);
    std::vector<QString> kindTexts;
    int nKind = -1;
    for (size_t i = 0; i < kinds.size(); ++i) {
        kindTexts.push_back(QCoreApplication::translate("QObject", kinds[i].pszText));
        if (kinds[i].nMode == m_pageTemplates.GetMode())
            nKind = static_cast<int>(i);
    }
    // A recognition kind without recognised pages opens on Loose Leaf.
    if (nKind < 0)
        nKind = static_cast<int>(
            std::find_if(kinds.begin(), kinds.end(),
                         [](const PageSetupKind& kind) { return kind.nMode == CPageInfoManager::kLooseLeaf; })
            - kinds.begin());
    int32_t nSetPaper = 0;
    int32_t nSetOrientation = 0;
    PageSetupPaperOf(m_pageTemplates, nSetPaper, nSetOrientation);
    // Paper 4 and orientation 2 mean "not set".
    int nPaper = std::clamp(nSetPaper, 0, 3);
    int nOrientation = nSetOrientation == 1 ? 1 : 0;
    bool bAllParts = m_nAllParts != 0;

    CThinForm form(QObject::tr("Document Page Setup"));
    form.AddChoice(kIdLayoutKind, QObject::tr("Document Layout"), &nKind, kindTexts);
    form.AddChoice(kIdPaper, QObject::tr("Paper Type"), &nPaper,
                   {QObject::tr("Letter (8.5 x 11 in.)"), QObject::tr("A4 (210 x 297 mm)"),
                    QObject::tr("Legal (8.5 x 14 in.)"), QObject::tr("Custom")});
    form.AddChoice(kIdOrientation, QObject::tr("Orientation"), &nOrientation,
                   {QObject::tr("Portrait"), QObject::tr("Landscape")});
    form.AddCheck(kIdAllParts, QObject::tr("Set these settings in all score-parts"), &bAllParts);
    form.AddButton(kIdFitToPageButton, QObject::tr("Fit to Page"), kIdFitToPage);
    form.AddButton(kIdFormatScoreButton, QObject::tr("Format Score"), kIdFormatScoreButton);
    form.AddButton(kIdApplyButton, QObject::tr("Apply"), kIdApply);
    const int nResult = form.DoModal();
    if (nResult == kIdFormatScoreButton) {
        if (CWnd* pMainWnd = AfxGetMainWnd())
            pMainWnd->PostMessageA(kPageSetupMsgCommand, kCmdFormatScore, 0);
        return kPageSetupCancel;
    }
    if (nResult != 1 && nResult != kIdApply)
        return nResult;
    const int32_t nMode = kinds[static_cast<size_t>(nKind)].nMode;
    m_pageTemplates.SetMode(nMode);
    // From Recognition keeps the paper and orientation of the set.
    if (nMode != CPageInfoManager::kFromRecognition)
        m_pageTemplates.SetPaper(nPaper, nOrientation);
    m_nAllParts = bAllParts ? 1 : 0;
    return nResult;
}

int CDialogDocumentPageSetup::AutoCenterOnPage()
{
    const CPageInfo first = m_pageTemplates.GetPageTemplate(0);
    m_pageTemplates.SetMode(CPageInfoManager::kCenterOnPage);
    int32_t nOrientation = 1;
    if (first.orientation == 0 || (first.orientation == 2 && first.height > first.width))
        nOrientation = 0;
    int32_t nPaper = 0;
    int32_t nSetOrientation = 0;
    PageSetupPaperOf(m_pageTemplates, nPaper, nSetOrientation);
    m_pageTemplates.SetPaper(nPaper, nOrientation);
    return 1;
}

} // namespace vq
