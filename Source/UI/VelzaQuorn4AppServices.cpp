// What other parts of the program ask of the application: the active view and its kind, the
// hand-over of view activations to the main window, the walks over all open documents and the
// hand-over of the playback engine's notifications.

#include "UI/VelzaQuorn4App.h"

#include "ImageEditor/Gear.h"
#include "ImageEditor/Scanning/Image.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/DocManager.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/IO/ReplacingFile.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/WinApi/NotImplemented.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Clipboard.h"
#include "UI/Console/MidiConsole.h"
#include "UI/Dialogs/General/AboutDlg.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiView.h"
#include "UI/MultiExtDocTemplate.h"
#include "UI/UiLogging.h"
#include "UI/VelzaQuorn4Doc.h"

#include <cstring>
#include <iterator>

namespace vq {

namespace {

constexpr int kScoreViewBits = 0x01;
// The bits of the four MIDI templates as CreateDocTemplates registers them: 2 + 4 + 8 + 16 = 0x1E.
constexpr int kMidiViewBits = 0x1E;

// Climbs from the object's own runtime class to its bases and compares names, so an object of a
// derived class counts as well. A null object belongs to no class.
bool IsOfClassNamed(const CObject* pObject, const char* pszClassName)
{
    if (pObject == nullptr)
        return false;
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (pClass->m_lpszClassName != nullptr && std::strcmp(pClass->m_lpszClassName, pszClassName) == 0)
            return true;
    }
    return false;
}

// Null while there is no main window or when it is of another class, so callers test the result
// each time.
CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

} // namespace

bool CVelzaQuorn4App::IsScoreView(const CObject* pView)
{
    return IsOfClassNamed(pView, "CVelzaQuorn4View");
}

// Either test is enough: the C++ type, or a runtime class of that name somewhere in the chain.
// Null fails both.
bool CVelzaQuorn4App::IsMidiView(const CObject* pView)
{
    return dynamic_cast<const CMidiView*>(pView) != nullptr || IsOfClassNamed(pView, "CMidiView");
}

// Bit n of the mask stands for the template registered in place n, and the lowest set bit wins.
// With 0x0C the walk passes bits 1 and 2 and stops at 4, the piano roll. A mask of 0, or one with
// bits only beyond the last template, gives null.
CDocTemplate* CVelzaQuorn4App::GetTemplate(int nMask) const
{
    int nBit = 1;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        if ((nMask & nBit) != 0)
            return pTemplate;
        nBit <<= 1;
    }
    return nullptr;
}

CDocTemplate* CVelzaQuorn4App::GetMidiTemplate(int nKind) const
{
    // This order is not the order of registration: kind 0 is the piano roll, whose mask bit is 4,
    // and kind 2 is the overview, whose bit is 2. A kind must not be turned into a bit by
    // shifting.
    CMultiExtDocTemplate* const templates[] = {m_pPianoRollTemplate, m_pEventListTemplate, m_pMidiOverviewTemplate,
                                               m_pKaraokeTemplate};
    if (nKind < 0 || nKind >= static_cast<int>(std::size(templates)))
        return nullptr;
    return templates[nKind];
}

// Counts the open documents of every template whose bit is set. With two scores and one piano roll
// open, the mask 0x05 gives 3 and 0x1E gives 1.
int CVelzaQuorn4App::EnumerateDocuments(int nTemplateMask) const
{
    int nCount = 0;
    int nBit = 1;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        if (pTemplate != nullptr && (nTemplateMask & nBit) != 0) {
            POSITION docPos = pTemplate->GetFirstDocPosition();
            while (docPos != nullptr) {
                // Called only to move docPos on; the document itself is not needed for the count.
                pTemplate->GetNextDoc(docPos);
                ++nCount;
            }
        }
        // Shifted for a null or unwanted template too, or the bits would no longer agree with the
        // places in the list.
        nBit <<= 1;
    }
    return nCount;
}

CView* CVelzaQuorn4App::GetActiveView() const
{
    CMainFrame* pMainFrame = MainFrame();
    if (pMainFrame == nullptr)
        return nullptr;
    CFrameWnd* pFrame = pMainFrame->GetActiveFrame();
    return pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
}

// The result is the part of the mask that fits the active view, not a plain yes. A MIDI view asked
// with 0x06 gives 6, whichever MIDI view it is, since all four bits are treated as one group; a
// score view asked with 0x1E gives 0.
int CVelzaQuorn4App::IsActive(int nViewMask) const
{
    const CView* pView = GetActiveView();
    if (IsScoreView(pView))
        return nViewMask & kScoreViewBits;
    if (IsMidiView(pView))
        return nViewMask & kMidiViewBits;
    return 0;
}

void CVelzaQuorn4App::ViewActivated(int nViewKind, bool bOverlaid)
{
    if (CMainFrame* pMainFrame = MainFrame())
        pMainFrame->ViewActivated(nViewKind, bOverlaid);
}

CDocument* CVelzaQuorn4App::GetCurrentDocument() const
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

void* CVelzaQuorn4App::GetToolBar(uint32_t nID) const
{
    const CMainFrame* pMainFrame = MainFrame();
    return pMainFrame != nullptr ? pMainFrame->GetToolBar(nID) : nullptr;
}

namespace {

// Every open document, template by template in their order.
template <class Fn>
void ForEachDocument(const CWinApp& app, Fn&& fn)
{
    POSITION pos = app.GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = app.GetNextDocTemplate(pos);
        if (pTemplate == nullptr)
            continue;
        POSITION docPos = pTemplate->GetFirstDocPosition();
        while (docPos != nullptr) {
            // docPos already points past this document when fn runs. fn has no way to end the
            // walk, so a search has to remember its hit and ignore the rest.
            if (CDocument* pDocument = pTemplate->GetNextDoc(docPos))
                fn(*pDocument);
        }
    }
}

} // namespace

void CVelzaQuorn4App::UpdateAllDocs(int64_t lHint, CObject* pHint)
{
    // The null sender means, as in MFC, that no view is left out of the update.
    ForEachDocument(*this, [lHint, pHint](CDocument& document) { document.UpdateAllViews(nullptr, lHint, pHint); });
}

void CVelzaQuorn4App::OnDevSetChanged()
{
    ForEachDocument(*this, [](CDocument& document) {
        if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(&document))
            pDocument->OnMidiDevicesChanged();
    });
    // Once after the walk, as the console belongs to no single document of the loop.
    CMidiConsole::UpdateData(nullptr, 0, nullptr);
}

// Works through s_application, which is null before the application object is constructed and
// after it is destroyed; the answer is then null, as it is for a null model.
CVelzaQuorn4Doc* CVelzaQuorn4App::FindMidiDocument(const CMidi* pMidi)
{
    CVelzaQuorn4Doc* pFound = nullptr;
    if (s_application == nullptr || pMidi == nullptr)
        return nullptr;
    ForEachDocument(*s_application, [pMidi, &pFound](CDocument& document) {
        auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(&document);
        // Once a document is found the first test fails and IsMidiOf is not asked again, so the
        // first match in template order stands.
        if (pFound == nullptr && pDocument != nullptr && pDocument->IsMidiOf(pMidi))
            pFound = pDocument;
    });
    return pFound;
}

void CVelzaQuorn4App::SetupTimePositionsInAllDocs()
{
    ForEachDocument(*this, [](CDocument& document) {
        auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(&document);
        // HasScore is asked first because the next line uses the score without a test of its own.
        if (pDocument != nullptr && pDocument->HasScore())
            pDocument->GetScore()->SetupTimePositions();
    });
}

// False means that the caller must not go on closing. Without a document manager there is nothing
// to save and the answer is true.
bool CVelzaQuorn4App::SaveAllModified()
{
    if (m_pDocManager == nullptr)
        return true;
    if (!m_pDocManager->SaveAllModified())
        return false;
    // Emptied only after every document has agreed, so a cancelled save leaves the clipboard's
    // content in place.
    if (m_pClipboard != nullptr)
        m_pClipboard->Kill();
    return true;
}

void CVelzaQuorn4App::DirectAcquire()
{
    ShowNotImplementedMessage();
}

int CVelzaQuorn4App::ScanUI_SaveAndRecognize(std::vector<CImage>&, int)
{
    return 0;
}

int CVelzaQuorn4App::ScanUI_OpenInImageEditor(std::vector<CImage>&)
{
    return 0;
}

// Takes the images out of the vector: each page is released to the gear object and deleted after
// its turn, even when saving fails. The caller keeps the vector's entries but can't save the same
// pages again.
bool CVelzaQuorn4App::ScanUI_SaveTiffOnly(std::vector<CImage>& pages, const CString& strPath)
{
    if (pages.empty())
        return false;
    // The pages go to a sibling that replaces the file only once every page is in it: a scan
    // that cannot be written leaves the file an earlier scan wrote.
    CReplacingFile file(strPath.GetString());
    if (!file.IsOpen()) {
        qCWarning(lcUi, "Scanned pages not saved to \"%s\": errno %d", strPath.GetString(), file.GetErrno());
        return false;
    }
    CGear gear;
    bool bWritten = true;
    for (size_t i = 0; i < pages.size(); ++i) {
        *gear.GetHandle() = pages[i].Release();
        gear.CorrectSizes();
        // The page index is passed along so that the pages go one after another into the same
        // temporary file. After a failure the loop still runs on, which hands over and deletes the
        // remaining images, while bWritten remembers that the file is incomplete.
        if (gear.SaveImage(file.GetTemporaryPath().c_str(), CImage::kSaveCode, static_cast<int>(i)) != 0)
            bWritten = false;
        gear.DeleteImage();
    }
    // Commit is not reached when a page failed, so the temporary file does not take the place of
    // the target.
    if (!bWritten || !file.Commit()) {
        qCWarning(lcUi, "Scanned pages not saved to \"%s\"", strPath.GetString());
        return false;
    }
    return true;
}

void CVelzaQuorn4App::AppAbout(CWnd* pParent)
{
    CAboutDlg dialog(0, pParent);
    dialog.DoModal();
}

void CVelzaQuorn4App::OnOptionsSettingsPage(int nPage)
{
    // Only positive page numbers are passed on: 3 stays 3, while 0 and negative numbers become -1.
    UserPropertiesDialog(nullptr, false, nPage > 0 ? nPage : -1);
}

void CVelzaQuorn4App::MakeToolbarsLayout(int nType, int bForce)
{
    if (CMainFrame* pMainFrame = MainFrame())
        pMainFrame->MakeToolbarsLayout(nType, bForce);
}

namespace {

// The 16 dynamics take consecutive settings from here, index 0 at 1031 up to index 15 at 1046.
constexpr uint32_t kProfileFirstDynamic = 1031;
constexpr uint8_t kProfileDynamicKinds = 16;
constexpr uint8_t kProfileOtherDynamic = 85;
constexpr uint32_t kProfileTempoBase = 1052;
constexpr uint32_t kProfileLastTempoWord = 1067;
constexpr uint16_t kProfileOtherTempo = 120;

// InitInstance sets this pointer and the application's destructor clears it. Outside that span it
// can be null, and the functions below then fall back to fixed values or do nothing.
IPropertiesOwner* ProfileSettings()
{
    return CGProperties::getInstance().m_pApp;
}

// The hidden setting of a tempo word, 0 for none.
uint32_t ProfileTempoSetting(uint8_t nIndex)
{
    // Index 1 gives setting 1053 and index 8 gives 1060. Index 9 stands apart at 1067, and 0 or
    // anything from 10 up has no setting.
    if (nIndex >= 1 && nIndex <= 8)
        return kProfileTempoBase + nIndex;
    return nIndex == 9 ? kProfileLastTempoWord : 0;
}

} // namespace

uint8_t GetProfileDynaVal(uint8_t nIndex)
{
    const IPropertiesOwner* pSettings = ProfileSettings();
    // An index of 16 or more, or a call before the settings are there, gets this value instead of
    // a read.
    if (nIndex >= kProfileDynamicKinds || pSettings == nullptr)
        return kProfileOtherDynamic;
    // Only the low byte is kept: a stored 300 would come back as 44.
    return static_cast<uint8_t>(pSettings->GetPropertyValue_int(kProfileFirstDynamic + nIndex) & 0xFF);
}

// A value that can't be stored, for want of settings or for an index past 15, is dropped without a
// sign to the caller.
void SetProfileDynaVal(uint8_t nIndex, uint8_t nValue)
{
    if (IPropertiesOwner* pSettings = ProfileSettings(); pSettings != nullptr && nIndex < kProfileDynamicKinds)
        pSettings->SetPropertyValue_int(kProfileFirstDynamic + nIndex, nValue);
}

uint16_t GetProfileTempoVal(uint8_t nIndex)
{
    const IPropertiesOwner* pSettings = ProfileSettings();
    const uint32_t nID = ProfileTempoSetting(nIndex);
    // Setting 0 means an index without a tempo word, so it must not be looked up. The fixed value
    // 120 is returned instead.
    if (nID == 0 || pSettings == nullptr)
        return kProfileOtherTempo;
    return static_cast<uint16_t>(pSettings->GetHiddenPropertyValue_int(nID) & 0xFFFF);
}

void SetProfileTempoVal(uint8_t nIndex, uint16_t nValue)
{
    // The same test as in the getter keeps an unknown index from writing to setting 0.
    if (IPropertiesOwner* pSettings = ProfileSettings(); pSettings != nullptr && ProfileTempoSetting(nIndex) != 0)
        pSettings->SetHiddenPropertyValue_int(ProfileTempoSetting(nIndex), nValue);
}

// Computed without the settings, so it works at any time. Index 1 gives 30, 4 gives 120 and 8
// gives 240; 9 gives 0, and any other index gives 120.
uint16_t GetDefaultTempoVal(uint8_t nIndex)
{
    if (nIndex >= 1 && nIndex <= 8)
        return static_cast<uint16_t>(30 * nIndex);
    return nIndex == 9 ? 0 : kProfileOtherTempo;
}

} // namespace vq
