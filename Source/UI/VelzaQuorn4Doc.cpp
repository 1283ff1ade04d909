/*
 * Keeps one score together with the MIDI model that plays it, and carries out the commands that
 * create, open, clone, save, play, record and close them. New and cloned scores get their MIDI
 * mirror at once, while an opened score file only marks it as pending, and the first caller that
 * asks for the model has it built. Edits run through the operator into the undo manager, whose
 * clean position marks the saved state. Undo atoms, MIDI events and console windows point into the
 * score, the mirror and the instrument list, so teardown follows a fixed order. The property pages
 * and the adapter through which the MIDI model reaches its document stand near the end.
 */
#include "UI/VelzaQuorn4Doc.h"

#include "Exchange/MusicXml/ZAZtoMusicXML.h"
#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacOthers/System/MacMIDIMgr.h"
#include "Playback/Devices/NativeSoundsDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiRecState.h"
#include "Playback/Engine/MidiState.h"
#include "ResourceTables/CommandIds.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"
#include "UI/BlueTabBar.h"
#include "UI/ChildFrame.h"
#include "UI/CommonProperties.h"
#include "UI/Console/Jukebox.h"
#include "UI/Console/MidiConsole.h"
#include "UI/Dialogs/Score/NewEmfDlg.h"
#include "UI/MainFrame.h"
#include "UI/MidiDialogs/MidiMetronomeDialog.h"
#include "UI/MidiDialogs/MidiPlayRangeDialog.h"
#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/MidiViews/MidiView.h"
#include "UI/PropertyDeclarer.h"
#include "UI/ScoreStructure/ScoreStructure4.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/Setup/DrumTrackCreateDialog.h"
#include "UI/SystemDialogs/InstrumentTemplatesDialog.h"
#include "UI/UiLogging.h"
#include "UI/VQMiniConsole.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/ZoomWnd.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace vq {

namespace {

// The document's own items start at their defaults; only the shared pages read the store.
constexpr bool kDefaultOnly = false;
// Limits of the percent fields, where 100 leaves a size unchanged. Text styles and the chord name
// may go from 10 to 300, the overall chord symbol scale up to 500.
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
    // Start of the row's id range: with 8280 the font is 8280, bold 8281, italic 8282, underline
    // 8283 and size 8284. A new row needs five ids that no other item uses.
    uint32_t nFirstID;
    const char* pszFace;
    bool bBold;
    bool bItalic;
};

// The order here is the order of the rows on the page, and the group's count follows the size of
// this table.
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

// Gives the ready flag back, whichever way a filling step ends.
class ReadyScope
{
public:
    // The earlier value is put back, not simply true. With two nested scopes the inner one
    // therefore restores false, and the flag returns to its first value only when the outer one
    // ends.
    explicit ReadyScope(bool& bReady) : m_bReady(bReady), m_bWas(bReady) { m_bReady = false; }
    ~ReadyScope() { m_bReady = m_bWas; }
    ReadyScope(const ReadyScope&) = delete;
    ReadyScope& operator=(const ReadyScope&) = delete;

private:
    // Refers to the document's own flag, so a scope must end before the document does.
    bool& m_bReady;
    bool m_bWas;
};

void DisableCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->Enable(0);
}

} // namespace

IMPLEMENT_DYNCREATE(CVelzaQuorn4Doc, CDocument)

// A picture at the screen's resolution with a painter on it: a load measures the score's texts
// there when the document has a view.
struct CVelzaQuorn4Doc::MeasureDC
{
    // One pixel is enough because texts are measured here, not drawn. The image must stay declared
    // before the painter: the painter starts on it and, with members destroyed in reverse order,
    // also ends before it.
    MeasureDC() : image(1, 1, QImage::Format_ARGB32_Premultiplied), painter(&image) { dc.Attach(&painter); }
    // The context merely borrows the painter, so it lets go of it before the painter is destroyed.
    ~MeasureDC() { dc.Detach(); }
    QImage image;
    QPainter painter;
    CDC dc;
};

// The deleter of m_pSelf does nothing, so that pointer never frees the document. The operator
// takes a raw pointer to the undo manager; as members are initialised in the order of their
// declaration, m_pUndoManager has to stay declared before m_pOperator.
CVelzaQuorn4Doc::CVelzaQuorn4Doc()
    : m_pSelf(this, [](CVelzaQuorn4Doc*) {}), m_pUndoManager(std::make_unique<CUndoManager>()),
      m_pOperator(std::make_unique<CScoreOperator>(this, m_pUndoManager.get(), &m_idGenerator))
{
    InitializeProperties();
    InitializeHiddenProperties();
    m_pUndoManager->SetDocument(this);
}

void CVelzaQuorn4Doc::SetMidi(std::unique_ptr<CMidi> pMidi)
{
    // The old model is taken down first, while the windows that show it can still be recognised by
    // its address. This also cancels a mirror that was still pending; a null argument leaves the
    // document without a model.
    DeleteMidiMirror();
    m_pMidi = std::move(pMidi);
}

CVelzaQuorn4Doc::~CVelzaQuorn4Doc()
{
    // The history's atoms point into the score and its MIDI mirror: they go first.
    m_pOperator.reset();
    // The manager goes after the operator, which holds a plain pointer to it.
    m_pUndoManager.reset();
    if (m_pMidi != nullptr && CVQMiniConsole::GetMidi() == m_pMidi.get())
        CVQMiniConsole::SetMidi(nullptr);
    // Needs the score still alive, because the model is unlinked from it before being freed.
    DeleteMidiMirror();
    // The model's events point at the list's instruments.
    m_pInstrumentList.reset();
    m_pScore.reset();
    m_pMeasureDC.reset();
    m_pSelf.reset();
}

void CVelzaQuorn4Doc::SetScore(std::unique_ptr<CScore> pScore)
{
    // The former score is destroyed here. Neither the mirror nor the views are brought up to date
    // by this call.
    m_pScore = std::move(pScore);
}

bool CVelzaQuorn4Doc::HasScore() const
{
    // A score that names another document, or none yet, does not count as this document's score.
    return m_pScore != nullptr && m_pScore->GetDocument() == this;
}

bool CVelzaQuorn4Doc::IsDuringOperation() const
{
    // Either flag is enough: the document's own, or the application's, which holds for all its
    // documents.
    if (m_bDuringOperation)
        return true;
    const CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    return pApp != nullptr && pApp->m_bDuringOperation;
}

int CVelzaQuorn4Doc::GetViewCount() const
{
    return m_viewList.GetCount();
}

// Returns the first score view in the order of the view list; views of other kinds are passed
// over, and null means there is no score view.
CVelzaQuorn4View* CVelzaQuorn4Doc::GetVelzaQuorn4View()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        if (auto* pView = dynamic_cast<CVelzaQuorn4View*>(GetNextView(pos)))
            return pView;
    }
    return nullptr;
}

const CVelzaQuorn4View* CVelzaQuorn4Doc::GetVelzaQuorn4View() const
{
    // The search changes nothing in the document, so casting the const away merely lets both
    // versions share one loop.
    return const_cast<CVelzaQuorn4Doc*>(this)->GetVelzaQuorn4View();
}

CVelzaQuorn4View* CVelzaQuorn4Doc::GetScorePane()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        auto* pView = dynamic_cast<CVelzaQuorn4View*>(GetNextView(pos));
        // Unlike GetVelzaQuorn4View, this passes over score views whose pane index is 0.
        if (pView != nullptr && pView->GetPaneIndex() != 0)
            return pView;
    }
    return nullptr;
}

COperation* CVelzaQuorn4Doc::AutoCenterOnPage(CVelzaQuorn4View* pView)
{
    if (pView == nullptr)
        pView = GetScorePane();
    if (pView == nullptr)
        return nullptr;
    // Taken before the page setup and handed back as a marker for RestorePreviousLayout. Null can
    // mean an empty history as well as a missing view.
    COperation* pLast = m_pUndoManager ? m_pUndoManager->GetLastOperation() : nullptr;
    pView->DoPageSetup(true);
    return pLast;
}

void CVelzaQuorn4Doc::RestorePreviousLayout(COperation* pOperation, CVelzaQuorn4View* pView)
{
    if (pView == nullptr)
        pView = GetScorePane();
    // The marker tells whether the page setup added anything. If the history ended with A and now
    // ends with B, B is undone; if it still ends with A, there is nothing to take back.
    if (pView == nullptr || !m_pUndoManager || m_pUndoManager->GetLastOperation() == pOperation)
        return;
    pView->OnEditUndo();
    // Without this the layout just taken back could be brought in again by a redo.
    m_pUndoManager->RemoveRedoOperations();
}

void CVelzaQuorn4Doc::OnMidiDevicesChanged()
{
    if (m_pInstrumentList)
        m_pInstrumentList->ForceUpdateInstrumentAssignment();
    // The lock follows the presence of the Audio Units device, on when there is one and off when
    // there is none. A mirror still pending is not built for this.
    if (m_pMidi)
        m_pMidi->SetGlobalLock(CNativeSoundsPlayer::GetInstance()->GetDevice(CNativeSoundsDevice::kAudioUnits)
                               != nullptr);
}

bool CVelzaQuorn4Doc::HasView() const
{
    return GetFirstViewPosition() != nullptr;
}

CDC* CVelzaQuorn4Doc::GetFirstViewDC()
{
    if (!HasView())
        return nullptr;
    // Made at the first request and kept until the document is destroyed, so later measurements
    // reuse the same context.
    if (m_pMeasureDC == nullptr)
        m_pMeasureDC = std::make_unique<MeasureDC>();
    return &m_pMeasureDC->dc;
}

// Nothing to give back: the context belongs to the document and stays valid for the next caller.
void CVelzaQuorn4Doc::ReleaseFirstViewDC(CDC*) {}

IScoreLookup* CVelzaQuorn4Doc::GetOperationScore()
{
    return m_pScore.get();
}

// Filling.

bool CVelzaQuorn4Doc::NewDocScrStruc()
{
    CWaitCursorScope wait;
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    // The builder is a shared instance that may be missing; the result is then 0 and the new
    // document is refused like one whose build failed.
    CScoreStructure4* pBuilder = CScoreStructure4::m_pThis;
    m_pScore = std::make_unique<CScore>();
    m_pScore->CreateScoreEmpty(this);
    const int nResult = pBuilder != nullptr ? pBuilder->CreateDocument(this) : 0;
    if (nResult == 0) {
        // Nothing half-made is opened.
        qCWarning(lcUi, "score structure: the new score was not built, no document opened");
        m_pScore.reset();
    } else {
        m_pScore->RearrangeTexts();
        m_pScore->RearrangePages(nullptr);
        m_pScore->RearrangePages(nullptr);
    }
    // Cleared after success and failure alike, or the next new document would be taken for a score
    // structure too.
    if (pApp != nullptr)
        pApp->m_nAppFlags &= ~kFlagScoreStructure;
    return nResult != 0;
}

void CVelzaQuorn4Doc::MarkNeverSaved()
{
    // Made from other documents, its work is on no disk: closing and quitting ask about it,
    // whatever is undone later.
    m_pUndoManager->ForgetCleanPosition();
    SetModifiedFlag(true);
}

bool CVelzaQuorn4Doc::OnNewDocument()
{
    ReadyScope ready(m_bReady);
    if (!CDocument::OnNewDocument())
        return false;
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    // Without an application the flags are 0, so none of the branches that use pApp can be entered
    // with a null pointer. When several flags are set, the first one tested below wins.
    uint32_t nFlags = pApp != nullptr ? pApp->m_nAppFlags : 0;
    if ((nFlags & kFlagScoreStructure) != 0) {
        if (!NewDocScrStruc())
            return false;
        // The mirror is built from the finished score, so it has to follow the step that fills it.
        CreateMidiMirror();
        MarkNeverSaved();
        return true;
    }
    if ((nFlags & kFlagMidiToScore) != 0) {
        if (!NewDocMidiToScore())
            return false;
        CreateMidiMirror();
        MarkNeverSaved();
        return true;
    }
    if ((nFlags & kFlagNewMidi) != 0)
        return NewMidiDoc((nFlags & kFlagNewMidiRecordView) != 0);
    if ((nFlags & kFlagDrumScore) != 0) {
        // This dialog is never shown; it serves as a source of default page, score and system
        // settings and of the template list.
        CNewEmfDlg dialog;
        pApp->m_nAppFlags &= ~kFlagDrumScore;
        const int nDrum = dialog.m_templates.FindTemplateById(CScore::kDrumTemplateId);
        // A negative index means that the list has no drum template; the dialog's own system type
        // then stays.
        if (nDrum >= 0)
            dialog.m_scoreSetup.m_nSystemType = nDrum;
        if (!NewDocTemplate(dialog.m_pageInfo, dialog.m_scoreSetup, dialog.m_systemSetup, dialog.m_pageTemplates,
                            dialog.m_templates))
            qCWarning(lcUi, "new drum score: the drum template did not load");
        FinishNewScore();
        SetNewScoreTools(true);
        CreateMidiMirror();
        return true;
    }
    if ((nFlags & kFlagDrumPattern) != 0) {
        EditDrumTrackPattern();
        pApp->m_nAppFlags &= ~kFlagDrumScore;
        return true;
    }
    CNewEmfDlg dialog;
    // Cancelling returns false, and no document is made.
    if (dialog.DoModal() != CDialog::kIdOk)
        return false;
    if (!NewDocTemplate(dialog.m_pageInfo, dialog.m_scoreSetup, dialog.m_systemSetup, dialog.m_pageTemplates,
                        dialog.m_templates))
        return false;
    FinishNewScore();
    SetNewScoreTools(false);
    CreateMidiMirror();
    return true;
}

void CVelzaQuorn4Doc::SetNewScoreTools(bool bDrumScore)
{
    // A new score starts with the tool modes cleared (arrow, hand, selection, deletion, paste
    // and the rest) and automatic punctuation on; a drum score turns automatic beams on, any
    // other score off.
    constexpr int kToolModes = 0x30BF58;
    constexpr auto kAutoBeams = static_cast<int>(CEMFPalettes::kFlagAutoBeams);
    constexpr auto kAutoPunctuation = static_cast<int>(CEMFPalettes::kFlagAutoPunctuation);
    // The first argument of Flags names the bits to clear and the second the bits to set, so the
    // second call below adds punctuation without touching the beams chosen before it.
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    if (bDrumScore)
        pPalettes->Flags(kToolModes, kAutoBeams);
    else
        pPalettes->Flags(kToolModes | kAutoBeams, 0);
    pPalettes->Flags(kToolModes, kAutoPunctuation);
}

void CVelzaQuorn4Doc::SetViewTitle(CView* pView, CString strText)
{
    // "Violin" becomes " : Violin", and an empty text gives an empty title, without a lone
    // separator. A view that is null or has another kind of frame changes nothing.
    const CString strViewTitle = strText.IsEmpty() ? CString() : CString(" : ") + strText;
    if (pView == nullptr)
        return;
    if (auto* pFrame = dynamic_cast<CChildFrame*>(pView->GetParentFrame())) {
        pFrame->m_strViewTitle = strViewTitle;
        pFrame->OnUpdateFrameTitle(true);
    }
}

bool CVelzaQuorn4Doc::NewDocTemplate(CPageInfo info, CScoreSetup setup, CSystemSetup systemSetup,
                                     CPageInfoManager templates, const CNewScoreTemplates& templateList)
{
    // The score is already in place while it is being filled, and stays there when the template
    // fails; callers decide from the result whether the document goes on.
    m_pScore = std::make_unique<CScore>();
    return m_pScore->CreateScoreFromTemplate(this, std::move(info), std::move(setup), std::move(systemSetup),
                                             std::move(templates), templateList);
}

void CVelzaQuorn4Doc::FinishNewScore()
{
    // The defaults go in first and the stored values over them; in the other order the defaults
    // would win.
    RestoreDefaultProperties();
    RestoreRegistryProperties();
    if (m_pScore != nullptr)
        m_pScore->GetTextStyles().SetupDefaults();
}

bool CVelzaQuorn4Doc::OnOpenDocument(const char* lpszPathName)
{
    ReadyScope ready(m_bReady);
    const char* pszPath = lpszPathName != nullptr ? lpszPathName : "";
    // A folder or a pipe is no score; opening a pipe would wait for a writer for ever.
    struct stat info = {};
    // A path that stat cannot read passes this test and is left to the base class. Since stat
    // follows links, a link to a folder is refused like the folder itself.
    if (stat(pszPath, &info) == 0 && !S_ISREG(info.st_mode)) {
        qCWarning(lcUi, "not opened, not a regular file: %s", pszPath);
        CFileException error(CFileException::invalidFile, -1, pszPath);
        ReportSaveLoadException(pszPath, &error, false, kIdsFailedToOpen);
        return false;
    }
    if (!CDocument::OnOpenDocument(pszPath))
        return false;

    // The main frame learns of the new view before the file is read; a document without views sets
    // the current view to null.
    POSITION pos = GetFirstViewPosition();
    CView* pFirstView = pos != nullptr ? GetNextView(pos) : nullptr;
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMainFrame->m_pCurrentView = pFirstView;

    // The text after the last dot of the whole path chooses the reader, and nothing else.
    CString strExtension = pszPath;
    // "Song.MID" gives "mid". Without a dot the whole path is compared, and with a dot only in a
    // folder name, as in "/a.b/song", the text is "b/song"; neither is then a known type.
    const int nDot = strExtension.ReverseFind('.');
    if (nDot >= 0)
        strExtension = strExtension.Mid(nDot + 1);
    strExtension.MakeLower();
    if (strExtension == "mid" || strExtension == "midi" || strExtension == "rmi")
        return OpenMidiFile(pszPath);
    if (strExtension != "zaz") {
        // Named on the command line or dropped, the file must not vanish without a word: the
        // user hears it cannot be opened, with the message of a file that cannot be read.
        qCWarning(lcUi, "not opened, no reader for the file's type: %s", pszPath);
        AfxMessageBox(CScore::kIdsFileCorrupted, CScore::kMbIconStop);
        return false;
    }
    return OpenScoreFile(pszPath);
}

bool CVelzaQuorn4Doc::OpenScoreFile(const char* lpszPathName)
{
    m_pScore = std::make_unique<CScore>();
    CZAZLoader loader(lpszPathName, this);
    // An unreadable file leaves the loader empty, which the build refuses as no score.
    loader.LoadFromDisk();
    if (!m_pScore->CreateScore(this, loader)) {
        // The build reports a damaged body and a version it cannot read; a file without a score
        // header (empty, shorter than a header, other bytes) it leaves silent. The user who
        // opened it must hear that it cannot be opened, with the message of a damaged file.
        if (m_pScore->GetLoadError() == CScore::LoadError::NotAScore) {
            qCWarning(lcUi, "not opened, no score header: %s", lpszPathName);
            AfxMessageBox(CScore::kIdsFileCorrupted, CScore::kMbIconStop);
        }
        return false;
    }
    // The events' times are the score's own, whatever the mirror waits for: the build set them
    // before its layout, which changes none of them.
    m_bMirrorPending = true;

    const CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    // Images are checked unless the application runs with the play-only flag; without an
    // application object they are checked too.
    if (pApp == nullptr || (pApp->m_nAppFlags & kFlagPlayOnly) == 0)
        m_pScore->ValidateImages();
    if (CVelzaQuorn4App* pTheApp = CVelzaQuorn4App::GetInstance())
        pTheApp->ViewActivated(1, false);
    if (IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp) {
        // The file and its folder go to the settings store in one write: the open waits for the
        // disk once.
        const CAppProfile::CBatchedWrites batch(CAppProfile::Current(), CPropertyItem::kSection);
        pSettings->SetHiddenPropertyValue_string(kPropLastScorePath, lpszPathName);
        pSettings->SetHiddenPropertyValue_string(kPropLastScoreFolder, FileFolder(lpszPathName, 1));
    }
    return true;
}

CVelzaQuorn4Doc* CVelzaQuorn4Doc::Clone(CPart* pPart)
{
    auto* pDocument = new CVelzaQuorn4Doc;
    pDocument->Clone(this, pPart);
    return pDocument;
}

bool CVelzaQuorn4Doc::Clone(CVelzaQuorn4Doc* pSource, CPart* pPart)
{
    // The document stays marked as not ready while its parts are put together; every return below
    // gives the flag back.
    ReadyScope ready(m_bReady);
    if (pSource == nullptr || pSource->GetScore() == nullptr)
        return false;
    CScore* pCopy = pSource->GetScore()->Clone(this, pPart);
    if (pCopy == nullptr)
        return false;
    // Takes over the copy, which was made with this document as its owner.
    m_pScore.reset(pCopy);
    // The source's document properties travel through their saved form.
    CZAZSaver saver{CString()};
    pSource->SaveProperties(saver);
    // Nothing touches the disk here: the saver has no path and is never asked to save, and the
    // loader reads straight from it.
    CZAZLoader loader(saver, this);
    LoadProperties(loader);
    // The mirror is built anew from the copied score; the source's MIDI model is not shared
    // between the two documents.
    CreateMidiMirror();
    return CDocument::OnNewDocument();
}

// Saving.

bool CVelzaQuorn4Doc::OnSaveDocument(const char* lpszPathName)
{
    if (!HasScore())
        return false;
    const char* pszPath = lpszPathName != nullptr ? lpszPathName : "";
    // Written into the new file as the save goes: a large score needs no copy of its stream.
    CZAZSaver saver{CString(pszPath), CZAZSaver::WriteThrough{}};
    m_pScore->Save(saver, false);
    if (!saver.SaveToDisk()) {
        // The user must know that nothing was saved; path, title, modified flag and the old
        // file stay as they were.
        const int nErrno = saver.GetSaveErrno();
        // An errno of 0 means that the saver has no system error to give; the report then uses the
        // generic exception and -1.
        CFileException error(nErrno != 0 ? CFileException::ErrnoToException(nErrno) : CFileException::genericException,
                             nErrno != 0 ? nErrno : -1, pszPath);
        ReportSaveLoadException(pszPath, &error, true, kIdsAccessDeniedSaving);
        return false;
    }
    // Path and clean mark change after the file is complete, never before, so a failed save leaves
    // the document's state untouched.
    SetPathName(pszPath, true);
    // Saved: closing no longer asks, and undoing back to here makes it unmodified again.
    m_pUndoManager->MarkCleanPosition();
    SetModifiedFlag(false);
    if (IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp)
        pSettings->SetHiddenPropertyValue_string(kPropLastScoreFolder, FileFolder(pszPath, 1));
    return true;
}

bool CVelzaQuorn4Doc::SaveModified()
{
    // Without a score there is nothing this document could save, so closing goes on without a
    // question, also when it holds only MIDI data.
    if (!HasScore())
        return true;
    return CDocument::SaveModified();
}

int CVelzaQuorn4Doc::SaveDocument(const char*, int, bool)
{
    ReadyScope ready(m_bReady);
    return AfxMessageBox("Not Implemented!", kMbOk);
}

bool CVelzaQuorn4Doc::SaveAsMusicXML(const char*)
{
    return false;
}

bool CVelzaQuorn4Doc::SaveAsMusicXMLProc(const CString& strPathName, CProgressInterface* pProgress)
{
    if (!m_pScore)
        return false;
    const int parts = static_cast<int>(m_pScore->GetParts().size());
    if (pProgress)
        pProgress->BeginSubproces(parts);
    bool bWritten = true;
    for (int i = 0; i < parts; ++i) {
        CZAZtoMusicXML exporter(m_pScore.get(), strPathName);
        // Export stands on the left so that it runs for each part even after a failure. With three
        // parts of which the second fails, the third is still written and the result is false; a
        // score with no parts gives true.
        bWritten = exporter.Export(pProgress, i) && bWritten;
        if (pProgress)
            pProgress->Step(1);
    }
    if (pProgress)
        pProgress->EndSubproces();
    return bWritten;
}

// Callback form of the export: the target path travels in the progress object's message text, and
// pDocument must have been passed as a CVelzaQuorn4Doc pointer, because a cast from void cannot
// check or adjust it.
int __SaveAsMusicXML(CProgressInterface* pProgress, void* pDocument)
{
    if (pProgress == nullptr || pDocument == nullptr)
        return 0;
    return static_cast<CVelzaQuorn4Doc*>(pDocument)->SaveAsMusicXMLProc(pProgress->GetMessageText(), pProgress) ? 1 : 0;
}

bool CVelzaQuorn4Doc::AutoSaveAsMidi(const char*)
{
    return true;
}

CString CVelzaQuorn4Doc::CreateSaveAsFilePath(const CString& strName, const CString&) const
{
    if (!strName.IsEmpty()) {
        // Only the last dot counts, so "Suite.final.zaz" becomes "Suite.final".
        const int nDot = strName.ReverseFind('.');
        return nDot >= 0 ? strName.Left(nDot) : strName;
    }
    if (m_pScore == nullptr)
        return CString();
    CString strPath;
    if (const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp)
        strPath = pSettings->GetHiddenPropertyValue_string(kPropLastScoreFolder);
    // The slash is added when missing: "/Scores" and the title "Waltz" give "/Scores/Waltz". With
    // no stored folder the title stands alone, without a leading slash.
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] != '/')
        strPath += "/";
    const CString strTitle = GetTitle();
    strPath += strTitle.IsEmpty() ? CString::LoadString_(kIdsUnnamed) : strTitle;
    return strPath;
}

// Closing.

void CVelzaQuorn4Doc::CloseOwnConsole()
{
    // The console must not outlive the model it shows, nor its view the document's views.
    CMidiConsole* pConsole = CMidiConsole::m_pInstance;
    // Compares m_pMidi itself rather than calling GetMidi, which would build a pending mirror just
    // to close a window. A console on another document's model is left open.
    if (pConsole == nullptr || m_pMidi == nullptr || pConsole->GetMidi() != m_pMidi.get())
        return;
    // Must be cleared before Close, so that closing the document raises no question about
    // converting.
    pConsole->m_bAskConvertOnClose = false;
    pConsole->Close();
}

void CVelzaQuorn4Doc::OnCloseDocument()
{
    // Playback or recording ends while the model and the views still exist; recorded notes are
    // worked into the score at this point.
    OnRewind();
    CloseOwnConsole();
    // Fetched before the base's close, since no member may be used after it.
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    // With auto-delete this document is gone after the base's close.
    CDocument::OnCloseDocument();
    // The zoom window is hidden once no document remains; with another one open it is left alone.
    if (pApp == nullptr || pApp->EnumerateDocuments(1) != 0)
        return;
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        CZoomWnd* pZoom = pMainFrame->GetZoomWnd();
        pZoom->SetActive(false);
        if (pZoom->GetWindow() != nullptr)
            pZoom->GetWindow()->hide();
    }
}

void CVelzaQuorn4Doc::OnChangedViewList()
{
    CDocument::OnChangedViewList();
}

// Command handlers: the MIDI model and the application's commands bring their work.

void CVelzaQuorn4Doc::OnPlay()
{
    // HasMidi is also true for a pending mirror, and GetMidi then builds it, so the first play
    // command after opening a file finds a complete model.
    CMidi* pMidi = HasMidi() ? GetMidi() : nullptr;
    if (pMidi == nullptr || CJukebox::IsPlaying())
        return;
    // With no MIDI manager the command passes without effect and without a message.
    if (CMacMIDIMgr::sm_manager.load() != nullptr)
        pMidi->StartPlayback();
}

void CVelzaQuorn4Doc::StopPlaying(bool bPause)
{
    CMidi* pMidi = HasMidi() ? GetMidi() : nullptr;
    if (pMidi == nullptr)
        return;
    // Recording is tested first: even a pause ends it, because the recorded notes are snapped and
    // converted in OnStopRecord.
    if (pMidi->IsRecording())
        OnStopRecord();
    else if (bPause)
        pMidi->PausePlayback();
    else
        pMidi->StopPlayback();
}

void CVelzaQuorn4Doc::OnPause()
{
    StopPlaying(true);
}

void CVelzaQuorn4Doc::OnStop()
{
    StopPlaying(false);
}

void CVelzaQuorn4Doc::OnRewind()
{
    CMidi* pMidi = HasMidi() ? GetMidi() : nullptr;
    if (pMidi == nullptr || CJukebox::IsPlaying())
        return;
    if (pMidi->IsRecording())
        OnStopRecord();
    else
        pMidi->StopPlayback();
    // A mark of -1 fails the test for a positive mark in OnPlayOnOff, so the next start does not
    // jump back to an old position.
    pMidi->SetEditMarkTime(-1);
    UpdateMidiViews(nullptr, kHintPlayPosition, nullptr);
}

void CVelzaQuorn4Doc::OnPlayOnOff()
{
    CMidi* pMidi = HasMidi() ? GetMidi() : nullptr;
    if (pMidi == nullptr)
        return;
    // One command covers four cases, tested in this order: a recording is stopped, running
    // playback is paused, playback starts when no view is armed, and otherwise recording starts.
    if (pMidi->IsRecording()) {
        OnStopRecord();
        return;
    }
    if (pMidi->IsPlaying()) {
        OnPause();
        return;
    }
    if (m_pRecordView == nullptr) {
        // From a MIDI view playback starts at its edit mark.
        CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
        CView* pActive = pApp != nullptr ? pApp->GetActiveView() : nullptr;
        // Paused playback is excluded, so it resumes where it was halted instead of jumping to the
        // mark.
        if (dynamic_cast<CMidiView*>(pActive) != nullptr && pMidi->GetEditMarkTime() > 0 && !pMidi->IsPaused()) {
            if (IMidiState* pState = pMidi->CreateState(false))
                pState->JumpToScoreTime(pMidi->GetEditMarkTime());
        }
        OnPlay();
        return;
    }
    // A view is armed: the recording starts from where a shuttle left the position.
    if (IMidiState* pState = pMidi->GetState(); pState != nullptr && pState->IsShuttle()) {
        // The position is saved as the edit mark before the shuttle is switched off, and the views
        // are then told to show it.
        pMidi->SetEditMarkTime(pState->GetCurrentScoreTime());
        pState->SetShuttle(false);
        UpdateAllViews(nullptr, kHintPlayPosition, nullptr);
    }
    // The track view type does not lead to a window directly, so the cast asks the actual object;
    // a view that is no window or has no frame is skipped.
    const auto bringToTop = [](CMidiPerTrackView* pView) {
        if (auto* pWnd = dynamic_cast<CWnd*>(pView))
            if (CWnd* pFrame = pWnd->MacGetParentFrameWnd())
                pFrame->BringWindowToTop();
    };
    bringToTop(m_pRecordView);
    CMidiTrack* pSecondTrack = nullptr;
    int nSecondVoice = 0;
    // The second view matters only together with the first. Without it the second track stays null
    // and OnRecord2 records a single track.
    if (m_pSecondRecordView != nullptr) {
        bringToTop(m_pSecondRecordView);
        pSecondTrack = m_pSecondRecordView->GetDisplayedTrack();
        nSecondVoice = m_pSecondRecordView->GetSelectedVoiceOrChannel();
    }
    OnRecord2(m_pRecordView->GetDisplayedTrack(), m_pRecordView->GetSelectedVoiceOrChannel(), pSecondTrack,
              nSecondVoice, m_nSplitPitch);
}

bool CVelzaQuorn4Doc::CanPlay() const
{
    const CMidiPlayback& playback = CMidiPlayback::GetInstance();
    // The engine is shared by the whole program, so playback started from another document also
    // makes this false. A device mask of 0 means there is no device to play on.
    return playback.IsDLLLoaded() && playback.GetDeviceMask() != 0 && !playback.IsPlaying();
}

bool CVelzaQuorn4Doc::CanRecordVDK() const
{
    return CMidiPlayback::GetInstance().IsDLLLoaded();
}
void CVelzaQuorn4Doc::OnMidiConsole()
{
    CMidi* pMidi = GetMidi();
    CMidiConsole* pConsole = CMidiConsole::m_pInstance;
    // The command works as a switch: a console on this model is closed, while a missing console,
    // or one on another model, is brought to this one.
    if (pConsole != nullptr && pConsole->GetMidi() == pMidi) {
        pConsole->Close();
        pConsole = nullptr;
    } else {
        ShowConsoleOn(pMidi);
        if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
            if (CBlueTabBar* pTabs = pMainFrame->GetBlueTabBar())
                pTabs->SetCurrentTab(CBlueTabBar::kTabPlayback);
        }
        // Read again, because the window may have failed to open; a null pointer keeps the mini
        // console from being switched off below.
        pConsole = CMidiConsole::m_pInstance;
    }
    // The floating mini console gives way to the console of the same document.
    VQQtActionManager* pManager = VQQtActionManager::Get();
    VQQtAction* pAction = pManager != nullptr ? pManager->GetAction(cmd::kViewMiniConsole) : nullptr;
    // Triggering toggles the action, so it is done only while the action is checked; otherwise the
    // mini console would appear instead of going away.
    if (pAction != nullptr && pAction->isChecked() && pConsole != nullptr && pConsole->GetMidi() == pMidi)
        pAction->trigger();
}

void CVelzaQuorn4Doc::ShowConsoleOn(CMidi* pMidi)
{
    // The program has a single console. An existing one is moved to the given model instead of
    // opening a second.
    if (CMidiConsole* pConsole = CMidiConsole::m_pInstance) {
        pConsole->SetMidi(pMidi);
        pConsole->ShowWindow(5);
        return;
    }
    auto* pConsole = new CMidiConsole(pMidi); // owned by itself: closing it deletes it
    // Closing is also how a window that failed to open is freed; deleting it here as well would
    // free it twice.
    if (!pConsole->Create(nullptr))
        pConsole->Close();
}

void CVelzaQuorn4Doc::ShowMidiConsole(bool bShow)
{
    m_bConsoleRequested = bShow;
    CMidiConsole* pConsole = CMidiConsole::m_pInstance;
    if (!bShow) {
        if (pConsole != nullptr)
            VQQtPostTask(GetWeakPtr(), &CVelzaQuorn4Doc::OnMidiConsole);
        return;
    }
    if (pConsole != nullptr && pConsole->GetMidi() == GetMidi())
        return;
    ShowConsoleOn(GetMidi());
}
namespace {

void UpdateRecordConsoles(CVelzaQuorn4Doc* pDocument)
{
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMainFrame->GetMiniConsole().OnUpdateData(pDocument, CVelzaQuorn4Doc::kHintRecordState, nullptr);
    CMidiConsole::UpdateData(pDocument, CVelzaQuorn4Doc::kHintRecordState, nullptr);
}

} // namespace

void CVelzaQuorn4Doc::OnRecord()
{
    if (m_pRecordView != nullptr) {
        // Both views are disarmed together, because the second one is read only while the first is
        // set.
        m_pRecordView = nullptr;
        m_pSecondRecordView = nullptr;
        UpdateRecordConsoles(this);
        return;
    }
    CMidiPlayback::GetInstance();
}
void CVelzaQuorn4Doc::OnUpdateRecord(CCmdUI* pCmdUI)
{
    DisableCommand(pCmdUI);
}
void CVelzaQuorn4Doc::OnRecordNew()
{
    if (m_pRecordView != nullptr) {
        OnRecord();
        UpdateRecordConsoles(this);
        return;
    }
    CMidiPlayback::GetInstance();
}
void CVelzaQuorn4Doc::OnUpdateRecordNew(CCmdUI* pCmdUI)
{
    DisableCommand(pCmdUI);
    pCmdUI->SetCheck(0);
}

void CVelzaQuorn4Doc::OnRecord2(CMidiTrack* pTrack, int nVoice, CMidiTrack* pSecondTrack, int nSecondVoice,
                                int nSplitPitch)
{
    CMidi* pMidi = HasMidi() ? GetMidi() : nullptr;
    if (pTrack == nullptr || pMidi == nullptr)
        return;
    // The state is created before the recording starts, so that tracks, split and voices are in
    // place when the first note arrives.
    auto* pState = dynamic_cast<CMidiState*>(pMidi->CreateState(true));
    CMidiRecState* pRecState = pState != nullptr ? pState->GetRecState() : nullptr;
    if (pRecState != nullptr) {
        std::vector<CMidiTrack*> tracks{pTrack};
        std::vector<uint32_t> splitKeys;
        if (pSecondTrack != nullptr) {
            tracks.push_back(pSecondTrack);
            // A negative split is raised to 0 first, since the conversion to unsigned would turn
            // -1 into a huge key number.
            splitKeys.push_back(static_cast<uint32_t>(std::max(nSplitPitch, 0)));
        }
        // There is one entry per track, and the last is 128, one above the highest MIDI key. A
        // single track gives {128}; two tracks split at 60 give {60, 128}.
        splitKeys.push_back(128);
        pRecState->SetRecordingTracks(tracks, splitKeys);
        pRecState->SetRecordingVoiceOrChannel(pTrack, nVoice);
        if (pSecondTrack != nullptr)
            pRecState->SetRecordingVoiceOrChannel(pSecondTrack, nSecondVoice);
    }
    pMidi->StartRecording(m_bStepTimeRecord ? kRecordStep : kRecordRealTime);
}

void CVelzaQuorn4Doc::OnStopRecord()
{
    CMidi* pMidi = HasMidi() ? GetMidi() : nullptr;
    // The MIDI model can call back into this method through MidiSide. The flag makes such a call
    // return at once, so the recorded notes are not processed twice.
    if (pMidi == nullptr || m_bStoppingRecord)
        return;
    m_bStoppingRecord = true;
    // Stopped before the notes are touched, so that nothing is still being added to the tracks
    // while they are snapped.
    pMidi->StopPlayback();
    auto* pState = dynamic_cast<CMidiState*>(pMidi->GetState());
    CMidiRecState* pRecState = pState != nullptr ? pState->GetRecState() : nullptr;
    CScoreOperator* pOperator = m_pOperator.get();
    if (m_pRecordView != nullptr && pRecState != nullptr && pOperator != nullptr) {
        // The snap grid of the armed view takes precedence over the model's when that view is a
        // MIDI view.
        int64_t nGrid = pMidi->GetSnapDuration();
        if (auto* pView = dynamic_cast<CMidiView*>(m_pRecordView))
            nGrid = pView->GetSnapGrid();
        CNoteSnapping snapping;
        snapping.SetTripletDetection(false);
        // A third of the grid, but at least 1: a grid of 120 gives 40, while a grid of 2 would
        // give 0 by integer division.
        snapping.SetTolerance(nGrid < 3 ? 1 : nGrid / 3);
        snapping.SetRoundingMode(HasScore() ? CNoteSnapping::kRoundNearest : CNoteSnapping::kRoundUp);
        snapping.SetOperator(pOperator);
        // All tracks are handled within one operation, so a single undo takes the whole treatment
        // back.
        pOperator->BeginOperation(0);
        const CMidiTrack* pPrevious = nullptr;
        for (CMidiTrack* pTrack : pRecState->GetRecordingTracks()) {
            // Both armed views may show the same track, which is then listed twice in a row.
            // Comparing with the previous entry is enough because OnRecord2 sets at most two.
            if (pTrack == pPrevious)
                continue;
            pPrevious = pTrack;
            // Without a score the notes are just snapped. With one, a track is snapped and turned
            // into notation only if it has a staff; other tracks keep their notes as played.
            if (!HasScore()) {
                snapping.SnapBeginDuration(pTrack, nGrid, nGrid);
            } else if (pTrack->GetCorrespondingStaff() != nullptr) {
                snapping.SnapBeginDuration(pTrack, nGrid, nGrid);
                CMidi2Score::ReconvertTrack(pTrack, pOperator);
            }
        }
        pOperator->FinishOperation();
        // Pages are laid out after the operation is finished, when the notation of all tracks is
        // in place.
        if (HasScore() && GetScore() != nullptr) {
            GetScore()->RearrangePages(nullptr);
            GetScore()->RearrangePages(nullptr);
        }
        UpdateAllViews(nullptr, 0, nullptr);
    }
    // Disarmed even when nothing could be converted, so the next start command plays instead of
    // recording again.
    m_pRecordView = nullptr;
    m_pSecondRecordView = nullptr;
    m_nSplitPitch = 0;
    m_bStoppingRecord = false;
}

void CVelzaQuorn4Doc::OnStepTimeRecord()
{
    // OnRecord2 reads this flag when a recording starts; it does not change the mode of one that
    // is already running.
    m_bStepTimeRecord = !m_bStepTimeRecord;
    if (m_bStepTimeRecord)
        OnRecord();
}
void CVelzaQuorn4Doc::OnUpdateStepTimeRecord(CCmdUI* pCmdUI)
{
    DisableCommand(pCmdUI);
    pCmdUI->SetCheck(m_pRecordView != nullptr && m_bStepTimeRecord ? 1 : 0);
}
// The record options are program settings of their own, whichever document is active.
void CVelzaQuorn4Doc::OnMidiExternalTimer()
{
    CMidiRecState::SetExternalTimer(!CMidiRecState::IsExternalTimer());
}
void CVelzaQuorn4Doc::OnMidiSynchroStart()
{
    CMidiRecState::SetSynchroStart(!CMidiRecState::IsSynchroStart());
}
void CVelzaQuorn4Doc::OnMidiMetronome()
{
    CMidiRecState::SetMetronome(!CMidiRecState::IsMetronome());
}
void CVelzaQuorn4Doc::OnMetronomeSettings()
{
    CMidiMetronomeDialog dialog;
    dialog.DoModal();
}
void CVelzaQuorn4Doc::OnCreateAutoDrumTrack()
{
    CMidi* pMidi = HasMidi() ? GetMidi() : nullptr;
    if (pMidi == nullptr)
        return;
    CDrumTrackCreateDialog dialog(pMidi, AfxGetMainWnd());
    dialog.m_strName = m_drumData.GetName();
    dialog.m_nStyle = m_drumData.m_nStyle;
    // A length of 0 means that none has been set, and the dialog's own default stays.
    if (m_drumData.m_nMeasures != 0)
        dialog.m_nLength = m_drumData.m_nMeasures;
    if (dialog.DoModal() != CDialog::kIdOk)
        return;
    m_drumData.SetName(dialog.m_strName);
    m_drumData.m_nStyle = static_cast<uint8_t>(dialog.m_nStyle);
}
void CVelzaQuorn4Doc::OnChangeVoice()
{
    if (CScore* pScore = GetScore()) {
        CInstrumentTemplatesDialog dialog;
        dialog.m_voices = pScore->GetVoices();
        // The new voices go in as one atom inside one operation, so undo restores the former list
        // in a single step. Cancelling leaves the score untouched, yet the tab change and view
        // update below still take place.
        if (dialog.DoModal() == 1 && m_pOperator != nullptr) {
            m_pOperator->BeginOperation(CInstrumentTemplatesDialog::kChangeVoicesName);
            m_pOperator->ExecuteAtom(std::make_unique<COpScoreVoicesChange>(pScore, 0, dialog.m_voices));
            m_pOperator->FinishOperation();
        }
    }
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        if (CBlueTabBar* pTabs = pMainFrame->GetBlueTabBar())
            pTabs->SetCurrentTab(CBlueTabBar::kTabPlayback);
    }
    UpdateAllViews(nullptr, 0);
}
void CVelzaQuorn4Doc::OnUpdateMidiConsole(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    // The shared update sets the enabled state first; the check mark is added to it.
    OnUpdateMidiFunctions(pCmdUI);
    const CMidiConsole* pConsole = CMidiConsole::m_pInstance;
    // Reads m_pMidi directly, so a menu update does not build a pending mirror.
    pCmdUI->SetCheck(pConsole != nullptr && m_pMidi != nullptr && pConsole->GetMidi() == m_pMidi.get() ? 1 : 0);
}
void CVelzaQuorn4Doc::OnPlayRange()
{
    CMidi* pMidi = HasMidi() ? GetMidi() : nullptr;
    if (pMidi == nullptr)
        return;
    // There is one range window for the program; when open, it is switched to this document's
    // model instead of being opened again.
    if (CMidiPlayRangeDialog* pDialog = CMidiPlayRangeDialog::m_pInstance) {
        pDialog->UpdateMidi(pMidi);
        return;
    }
    auto* pDialog = new CMidiPlayRangeDialog(pMidi, nullptr);
    if (!pDialog->Create(CMidiPlayRangeDialog::kDialogID, nullptr)) {
        // Unlike the console, a range window that failed to open is not freed by closing, so it is
        // deleted here.
        delete pDialog;
        return;
    }
    constexpr int kShow = 5;
    pDialog->ShowWindow(kShow);
}
void CVelzaQuorn4Doc::OnNewMidiView() {}
void CVelzaQuorn4Doc::OnUpdateMidiExternalTimer(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(CMidiRecState::IsExternalTimer() ? 1 : 0);
}
void CVelzaQuorn4Doc::OnUpdateMidiSynchroStart(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(CMidiRecState::IsSynchroStart() ? 1 : 0);
}
void CVelzaQuorn4Doc::OnUpdateMidiMetronome(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(CMidiRecState::IsMetronome() ? 1 : 0);
}
void CVelzaQuorn4Doc::OnUpdateCreateAutoDrumTrack(CCmdUI* pCmdUI)
{
    // A pattern can only be made from percussion notes the model plays.
    bool bEnable = false;
    // The list is tested separately, because a document can have a model, or one still pending,
    // without an instrument list.
    if (HasMidi() && m_pInstrumentList != nullptr) {
        const std::vector<CMidiInstrument*>& instruments = m_pInstrumentList->GetInstruments();
        bEnable = std::any_of(instruments.begin(), instruments.end(), [](const CMidiInstrument* pInstrument) {
            return pInstrument != nullptr && pInstrument->GetPercussion() && pInstrument->GetNoteUsageCount() > 0;
        });
    }
    if (pCmdUI != nullptr)
        pCmdUI->Enable(bEnable ? 1 : 0);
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

    // The calls are in layout order: an item belongs to the page and group opened last before it,
    // so moving a line moves its control.
    d.Page(54005); // "Text symbols"
    d.Group(54005, static_cast<int>(kTextStyles.size()) + 2);
    // One row a text style: its name, font, bold, italic, underline and size side by side
    // under the column labels, so that the page fits a screen.
    d.Table({4, 5, 2, 2, 2, 3});
    for (const TextStyleRow& row : kTextStyles) {
        d.FontCombo(row.nFirstID, kDefaultOnly, row.pszFace, row.nLabelID);
        // The first row carries the column labels.
        if (&row == &kTextStyles.front()) {
            // Column 0 holds the style's name, so the labels start at 1: "Font name:" stands over
            // column 1 and "Size (in %)" over column 5.
            int nColumn = 1;
            for (uint32_t nColumnID : kTextStyleColumns)
                d.ColumnLabel(nColumnID, nColumn++);
        }
        // The check boxes have no text of their own, as the column labels above them say what they
        // are.
        d.Check(row.nFirstID + 1, kDefaultOnly, row.bBold, CString());
        d.Check(row.nFirstID + 2, kDefaultOnly, row.bItalic, CString());
        // No style is underlined by default, which is why TextStyleRow has no field for it.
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
    // The number given to a group has to be kept in step with its items; here it is 3, for 8194,
    // 8196 and 8203.
    d.Group(53027, 3); // "General"
    d.Combo(8194, kDefaultOnly, 0, {55002, 55003, 55004, 63507}, 55005);
    d.Check(8196, kDefaultOnly, true, 55007);
    d.SpinEdit(8203, kDefaultOnly, kFullSizePercent, kMinSizePercent, kMaxChordScalePercent, 55006);
    d.Group(53028, 5); // "Chord name"
    // These ids do not run in sequence as those of the text styles do: in the order of the columns
    // they are 8197, 8200, 8198 and 8201, so they cannot be computed from the first.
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
    d.Group(61612, 5); // "Randomizer"
    d.Check(8323, kDefaultOnly, false, 61613);
    // The two sliders run from 1 to 50 percent and start at 5 and 15.
    d.Slider(8324, kDefaultOnly, 5, 1, 50, "%d%%", 61614);
    d.Slider(8326, kDefaultOnly, 15, 1, 50, "%d%%", 61615);
    d.Check(8388, kDefaultOnly, false, CString());
    // Whether entering a tuplet twice over the same rhythm offers to apply it everywhere; its
    // question's "stop" box clears it.
    d.Check(8253, kDefaultOnly, true, CString());
}

void CVelzaQuorn4Doc::DeclareHiddenProperties(IPropertiesOwner& owner)
{
    owner.InitializeHiddenProperties(false);
    owner.CreateItem_int(kMeasureNumbersRestoreItem, kDefaultOnly, 2);
}

// What the mirror asks of its document: the document's ids, operator and views; instruments
// are numbered by a counter of their own.
class CVelzaQuorn4Doc::MidiSide : public IMidiDocument
{
public:
    // Holds a reference and looks up the document's members at each call, so the model sees a
    // replaced operator or list at once. The document must outlive it.
    explicit MidiSide(CVelzaQuorn4Doc& document) : m_document(document) {}
    CScoreIdGenerator* GetIDGen() override { return &m_document.m_idGenerator; }
    CScoreIdGenerator* GetInstrumentCounter() override { return &m_instrumentCounter; }
    CScoreOperator* GetOperator() override { return m_document.m_pOperator.get(); }
    CInstrumentList* GetInstrumentList() override { return m_document.m_pInstrumentList.get(); }
    // Returns the pointer as it is, without the document's GetMidi, so a question from the model
    // never starts building a mirror.
    CMidi* GetMidi() override { return m_document.m_pMidi.get(); }
    void UpdateMidiViews(uint32_t nHint, CObject* pHint) override { m_document.UpdateMidiViews(nullptr, nHint, pHint); }
    void UpdateAllViews(uint32_t nHint, CObject* pHint) override { m_document.UpdateAllViews(nullptr, nHint, pHint); }
    bool HasScore() const override { return m_document.HasScore(); }
    bool IsRecordChecked() const override { return false; }
    int GetInstrumentNameSet() const override { return 0; }
    CVelzaQuorn4Doc& Document() { return m_document; }
    // Lets the model report the end of a recording; a report that arrives while the document is
    // already stopping is ignored there.
    void OnStopRecord() override { m_document.OnStopRecord(); }

private:
    CVelzaQuorn4Doc& m_document;
    CScoreIdGenerator m_instrumentCounter;
};

CVelzaQuorn4Doc* CVelzaQuorn4Doc::FromMidiDocument(IMidiDocument* pMidiDocument)
{
    // The cast checks the actual type, so null or another kind of MIDI document gives null instead
    // of a wrong pointer.
    auto* pSide = dynamic_cast<MidiSide*>(pMidiDocument);
    return pSide != nullptr ? &pSide->Document() : nullptr;
}

IMidiDocument* CVelzaQuorn4Doc::GetMidiDocument()
{
    // A pending mirror is built before the test, otherwise a freshly opened score would seem to
    // have no MIDI document.
    CreatePendingMidiMirror();
    return m_pMidi ? m_pMidiSide.get() : nullptr;
}

IMidiLookup* CVelzaQuorn4Doc::GetOperationMidi()
{
    CreatePendingMidiMirror();
    return m_pMidi.get();
}

CMidi* CVelzaQuorn4Doc::GetMidi() const
{
    // Making the mirror on demand changes nothing a reader of the document sees but the mirror.
    const_cast<CVelzaQuorn4Doc*>(this)->CreatePendingMidiMirror();
    return m_pMidi.get();
}

void CVelzaQuorn4Doc::CreatePendingMidiMirror()
{
    if (m_bMirrorPending)
        CreateMidiMirror();
}

void CVelzaQuorn4Doc::MakeMidiMirrorAfterPaint()
{
    // Posts the task once. If a caller has the mirror built before the task runs, the task finds
    // nothing pending and does nothing.
    if (!m_bMirrorPending || m_bMirrorPosted)
        return;
    m_bMirrorPosted = true;
    VQQtPostTask(GetWeakPtr(), &CVelzaQuorn4Doc::CreatePendingMidiMirror);
}

void CVelzaQuorn4Doc::CreateMidiMirror()
{
    // Cleared before the build starts, so a call to GetMidi made during it returns the model in
    // progress instead of starting a second build. An existing model is kept.
    m_bMirrorPending = false;
    if (!m_pScore || m_pMidi)
        return;
    // A loaded score has every event at time 0 until its time positions are set.
    m_pScore->SetupTimePositions();
    // The adapter comes before the model, which receives a pointer to it and can ask for the
    // document's ids and operator from then on.
    m_pMidiSide = std::make_unique<MidiSide>(*this);
    m_pMidi = std::make_unique<CMidi>();
    m_pMidi->CreateMidi(m_pMidiSide.get());
    m_pScore->CreateCorrespondingMidi();
    // Comes last, because it works over the parts that the score has just filled.
    m_pMidi->RecalculateAllParts(true);
}

void CVelzaQuorn4Doc::CreateOwnMidi()
{
    // Used for a model that is not derived from a score. It gets an instrument list, which
    // CreateMidiMirror does not make; list and model both point to the adapter, so that is created
    // first.
    m_pMidiSide = std::make_unique<MidiSide>(*this);
    m_pInstrumentList = std::make_unique<CInstrumentList>(m_pMidiSide.get());
    m_pMidi = std::make_unique<CMidi>();
    m_pMidi->CreateMidi(m_pMidiSide.get());
}

bool CVelzaQuorn4Doc::HasMidi() const
{
    // Asked by every update of the commands: a mirror still to be made counts, and is not made
    // for the asking.
    if (m_bMirrorPending)
        return true;
    // A model attached to some other MIDI document does not count, even if this document owns it.
    return m_pMidi && m_pMidiSide && m_pMidi->GetDocument() == m_pMidiSide.get();
}

void CVelzaQuorn4Doc::DeleteMidiMirror()
{
    // A mirror that was merely pending is cancelled by this alone, and there is nothing to free.
    m_bMirrorPending = false;
    if (!m_pMidi)
        return;
    // The play range window would be left on the freed model otherwise.
    if (CMidiPlayRangeDialog* pDialog = CMidiPlayRangeDialog::m_pInstance;
        pDialog != nullptr && pDialog->GetMidi() == m_pMidi.get())
        pDialog->UpdateMidi(nullptr);
    // Has to run while m_pMidi is still set, because the console is recognised by comparing its
    // model with that pointer.
    CloseOwnConsole();
    // The model is emptied, then unlinked from the score and from its document, and only then
    // freed. The adapter goes last because the model pointed to it.
    m_pMidi->ClearMidi();
    m_pMidi->SetNewCorrespondingScore(nullptr);
    m_pMidi->CreateMidi(nullptr);
    m_pMidi.reset();
    m_pMidiSide.reset();
}

} // namespace vq
