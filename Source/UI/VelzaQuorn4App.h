#pragma once
// The program's application object. It is the global properties owner: its visible set holds
// the program preferences, its hidden set the settings no preferences page shows (last choices,
// window geometry, defaults of new symbols, MIDI and sound set-up). Both sets are stored, so
// every change reaches the settings store at once and comes back at the next start.

//
// It also runs the program: start-up (splash, reset to factory settings, language question,
// main window, About box, start task), the hand-over of work from other threads to the
// user-interface thread, the file-open requests that come before the main window, and the
// orderly shut-down.

#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"
#include "Score/Setup/DrumData.h"
#include "UI/LanguageManager.h"

#include <QtGui/QPalette>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace vq {

class CClipboard;
class CDocument;
class CMacPreferences;
class CCmdUI;
class CMenu;
class CDialog;
class CImage;
class CMidi;
class CMidiClipboard;
class CMultiExtDocTemplate;
class CVelzaQuorn4Doc;
class CVelzaQuornMultiDocTemplate;
class CObject;
class CView;
class CTheme;
class CToolBarCtrl;
class CWnd;
class GlobalEventFilter;
class MainThreadHandOver;

// A request for the user-interface thread that can no longer be served: the application has
// stopped running tasks.
// The program's folder, set at start-up from the module file name (empty on this platform).
extern CString sExeDir;

class CMainThreadUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CVelzaQuorn4App : public CWinApp, public IPropertiesOwner
{
    DECLARE_DYNAMIC(CVelzaQuorn4App)

public:
    static constexpr const char* kAppName = "VelzaQuorn Vantor";
    // "Program Preferences".
    static constexpr unsigned int kIdsCaption = 54017;

    static constexpr const char* kOrganisation = "Tavorin";
    static constexpr const char* kOrganisationDomain = "tavorin.example";
    // The main window's resource id and style (an overlapped window that shows the document).
    static constexpr uint32_t kMainFrameID = 128;
    static constexpr uint32_t kMainFrameStyle = 0xCF8000;
    // "%1!\nCongratulations!", shown at every thousandth start.
    static constexpr unsigned int kIdsCongratulations = 57349;
    static constexpr int kCongratulationsEvery = 1000;
    // The start counter (hidden) and the preference "Show Task Window on Start".
    static constexpr uint32_t kPropStartCount = 146;
    static constexpr uint32_t kPropShowTaskWindow = 67;
    // What a system dialog does with unapplied changes on Prev or Next: 0 ask, 1 apply,
    // 2 discard.
    static constexpr uint32_t kPropPrevNextAnswer = 769;
    static constexpr uint32_t kPropWarnDataLoss = 770;
    static constexpr uint32_t kPropMasterSystemHint = 539;
    static constexpr const char* kResetSection = "ResetToFactoryDefault";
    static constexpr const char* kResetEntry = "ResetToFactoryDefault";
    static constexpr const char* kSplashPattern = ":/splash/{edition}Splash_{language}.png";
    static constexpr const char* kEdition = "Vantor";
    static constexpr const char* kWindowIcon = ":/logo/VQ64_Window_Logo.tif";

    CVelzaQuorn4App(int& argc, char** argv);
    ~CVelzaQuorn4App() override;

    // The one application object; null when none exists.
    static CVelzaQuorn4App* GetInstance() { return s_application; }
    static CVelzaQuorn4App* s_application;

    bool InitInstance() override;
    int ExitInstance() override;
    void InstallHandlers() override;
    CDocument* OpenDocumentFile(const char* lpszFileName) override;

    // Applies a reset to factory settings that the previous run asked for.
    void HandleResetToFactorySettings();
    // Registers the notation face with the font database; always true.
    bool VerifyFontVersion();
    // The splash picture of a language's short name (empty when none is chosen).
    static QString SplashPath(const QString& languageShortName);

    // The five document templates, registered in their order (start-up).
    void CreateDocTemplates();
    static constexpr unsigned int kIdMidiTemplate = 20753;
    static constexpr unsigned int kIdKaraokeTemplate = 271;
    // The template whose bit (1 for the first registered, doubling) is the lowest set in the
    // mask; null when none is.
    CDocTemplate* GetTemplate(int nMask) const;
    // The template of a MIDI view kind (0 piano roll, 1 event list, 2 overview, 3 karaoke);
    // null for another kind or before the templates are made.
    CDocTemplate* GetMidiTemplate(int nKind) const;
    // The number of open documents of the templates whose bits are set in the mask.
    int EnumerateDocuments(int nTemplateMask) const;

    // The template that opens a path, or null without templates.
    CDocTemplate* MatchDocTemplate(const char* lpszPathName);
    CDocument* OpenDocumentFileFooter(CDocTemplate* pTemplate, const char* lpszPathName);
    // Keeps a file-open request that came before the main window; true when it was kept.
    bool DeferDocumentFileOpen(const CString& strPathName);
    // Posts the kept requests, in arrival order; start-up calls it once, at its end.
    void ProcessDeferredDocumentFileOpens();

    // Runs the function on the user-interface thread and returns when it has run; an
    // exception it throws is thrown again here. Called on that thread it runs at once. After
    // shut-down has begun, a call from another thread throws CMainThreadUnavailable.
    void ExecInMainThread(const std::function<void()>& function);
    int DoModalInMainThread(CDialog& dialog);
    // An OK/Cancel question on the user-interface thread, parented to the modal dialog open
    // there; IDOK or IDCANCEL.
    int MessageBoxInMainThread(const CString& strText, const CString& strCaption);
    int MessageBoxInMainThread(unsigned int nIDCaption, unsigned int nIDText);

    CLanguageManager& GetLanguageManager() { return m_languageManager; }
    const CLanguageManager& GetLanguageManager() const { return m_languageManager; }
    CTheme* GetTheme() const { return m_pTheme.get(); }

    // The active view of the main window's active frame; null without one.
    CView* GetActiveView() const;
    // The mask's bit 0 while a score view is active, its bits 1 to 4 while a MIDI view is; 0
    // otherwise.
    int IsActive(int nViewMask) const;
    // A view of a kind (1 score, 30 MIDI) became active, or a score view inactive (0).
    void ViewActivated(int nViewKind, bool bOverlaid);
    void MakeToolbarsLayout(int nType, int bForce);
    // The kinds of view by their run-time class, whatever library brings the class.
    static bool IsScoreView(const CObject* pView);
    static bool IsMidiView(const CObject* pView);
    // Asks for the interface language; the new choice takes effect at the next start.
    void OnChangeLanguage();

    using IPropertiesOwner::InitializeHiddenProperties;
    using IPropertiesOwner::InitializeProperties;

    // Replace the visible (or hidden) set by the program's declarations, every stored value
    // read again.
    void InitializeProperties();
    void InitializeHiddenProperties();

    // The declarations themselves, on any owner.
    static void DeclareProperties(IPropertiesOwner& owner);
    static void DeclareHiddenProperties(IPropertiesOwner& owner);

    // Appends the names of the built-in voices, in table order.
    static void PreparePartTemplateList(std::vector<CString>& list);

    // The program's score clipboard; it asks with the paste dialog before a system paste.
    CClipboard* GetClipboard() const { return m_pClipboard.get(); }
    CMidiClipboard* GetMidiClipboard() const { return m_pMidiClipboard.get(); }

    // Binds the application's commands to their actions.
    static void RegisterActions();
    // The update of a menu item whose command nothing in the program handles: disabled.
    void OnUpdateUnhandled(CCmdUI* pCmdUI);

    // Commands that need no open document.
    void OnFileNew() override;
    // Asks for files, starting in the folder of the last score (of the last MIDI file while a
    // MIDI view is active) with the filter the last typed open chose, and opens each.
    void OnFileOpen() override;
    virtual void OnFileNewMidi();
    virtual void OnRecognition();
    virtual void OnUpdateRecognition(CCmdUI* pCmdUI);
    virtual void OnFileOpenZaz();
    virtual void OnFileOpenImage();
    virtual void OnFileOpenRecentZaz();
    virtual void OnUpdateFileOpenRecentZaz(CCmdUI* pCmdUI);
    virtual void OnFileOpenMidiConvert();
    virtual void OnAcquire();
    virtual void OnUpdateAcquire(CCmdUI* pCmdUI);
    virtual void OnSelectScanner();
    virtual void OnUpdateSelectScanner(CCmdUI* pCmdUI);
    virtual void OnScanSI();
    virtual void OnUpdateScanSI(CCmdUI* pCmdUI);
    virtual void OnScanUI();
    virtual void OnUpdateScanUI(CCmdUI* pCmdUI);
    virtual void OnOptionsTimeFormatSBT();
    virtual void OnUpdateOptionsTimeFormatSBT(CCmdUI* pCmdUI);
    virtual void OnOptionsTimeFormatTick();
    virtual void OnUpdateOptionsTimeFormatTick(CCmdUI* pCmdUI);
    virtual void OnOptionsVelocityFormatNumeric();
    virtual void OnUpdateOptionsVelocityFormatNumeric(CCmdUI* pCmdUI);
    virtual void OnOptionsVelocityFormatPercentage();
    virtual void OnUpdateOptionsVelocityFormatPercentage(CCmdUI* pCmdUI);
    virtual void OnCDWriter();
    virtual void OnOptionsSettings();
    virtual void OnAppAbout();
    virtual void OnDiscoverVelzaQuorn();
    virtual void OnHelpUsingVelzaQuornOnline();
    virtual void OnHelpQuickReferenceGuideOnline();
    virtual void OnHelpOnline();
    virtual void OnHelpUpdates();
    virtual void OnOpenAudioMidiSetup();
    virtual void OnDevelopmentBuild();
    void OnHelpTableOfContentsOnline();
    void OnHelpSearchByKeywordOnline();
    void OnHelpIndexOnline();
    void OnHelpKeyboardShortcutsOnline();
    void OnHelpGettingStartedOnline();
    // Asks, then marks the settings for a reset at the next start; nothing is reset now.
    void OnResetToFactorySettings();

    // Opens the web address of the string (or the text) in the system browser. Only http and
    // https addresses are passed on: a translated text must not open a file or a program.
    void ShowWWWAddress(unsigned int nID);
    void ShowWWWAddress(const char* pszAddress);
    // The playback engine's notifications and the timer do not start idle work.
    bool IsIdleMessage(tagMSG* pMsg) override;
    // Hands the playback engine's notifications to the engine (made on first use); a failure
    // in them is reported (string 1176) and the message counts as handled.
    bool PreTranslateMessage(tagMSG* pMsg) override;
    // The hand-over alone: the engine's answer for its notifications, false for any other.
    bool VQPreTranslateMessage(tagMSG* pMsg);

    // The document of the active view; null without one.
    CDocument* GetCurrentDocument() const;
    // Saving all modified documents succeeded: the score clipboard is emptied; a cancel keeps it.
    bool SaveAllModified() override;
    // Walks over every open document of every template.
    void UpdateAllDocs(int64_t lHint, CObject* pHint);
    void OnDevSetChanged();
    // The open document whose MIDI model this is; null for none.
    static CVelzaQuorn4Doc* FindMidiDocument(const CMidi* pMidi);
    void SetupTimePositionsInAllDocs();
    // Nothing is saved automatically, so there is nothing to bring back.
    void RetrieveAutoSaved() {}
    // The main frame keeps no framework tool bars: null.
    void* GetToolBar(uint32_t nID) const;
    // Removes separators at either end and each one followed, across hidden buttons, by another.
    void RemoveSepFromTB(CToolBarCtrl& toolBar);

    // Where other notation programs are installed; empty where none is registered or found.
    CString LocalizeSibelius() const;
    CString LocalizeDorico() const;
    CString LocalizeVelzaQuorn() const;
    CString LocalizeFinale() const { return CString(); }
    CString LocalizeGarritanSounds() const { return CString(); }

    // Scanning is not offered: the direct acquisition says so.
    void DirectAcquire();
    void DirectAcquirePPC() {}
    // What a scanning dialog hands back with its pages. Recognising the pages and opening them
    // in the image editor are not offered: both answer 0 and leave the pages alone.
    int ScanUI_SaveAndRecognize(std::vector<CImage>& pages, int nValue);
    int ScanUI_OpenInImageEditor(std::vector<CImage>& pages);
    // The pages, in order, as one multi-page Group 4 TIFF file; the file takes the pages'
    // images. False, with an older file at the path as it was, when there are no pages or a
    // page could not be written.
    bool ScanUI_SaveTiffOnly(std::vector<CImage>& pages, const CString& strPath);
    // The About box over a parent, and the preferences at the page titled by a string id
    // (the first page for 0 or less).
    void AppAbout(CWnd* pParent);
    void OnOptionsSettingsPage(int nPage);

    bool m_bDuringOperation = false;
    // Requests the next new or opened document, or a view about to be made, reads and clears.
    uint32_t m_nAppFlags = 0;
    // The next MIDI overview made converts its document into a score.
    static constexpr uint32_t kFlagConvertNextMidi = 0x80000;
    CVelzaQuornMultiDocTemplate* m_pScoreTemplate = nullptr;
    // In this order, so that a MIDI view type (0 piano roll, 1 event list, 2 overview,
    // 3 karaoke) indexes them.
    CMultiExtDocTemplate* m_pPianoRollTemplate = nullptr;
    CMultiExtDocTemplate* m_pEventListTemplate = nullptr;
    CMultiExtDocTemplate* m_pMidiOverviewTemplate = nullptr;
    CMultiExtDocTemplate* m_pKaraokeTemplate = nullptr;
    // The drum pattern the score view's automatic drum track hands to the next drum-pattern
    // document.
    CDrumData m_drumData;

private:
    void RunOnMainThread(const std::function<void()>& function);
    void RemoveTaskFilter();

    std::unique_ptr<CTheme> m_pTheme;
    std::unique_ptr<CClipboard> m_pClipboard;
    std::unique_ptr<CMidiClipboard> m_pMidiClipboard;
    CLanguageManager m_languageManager;
    std::recursive_mutex m_mainThreadMutex;
    std::list<CString> m_deferredFileOpens;
    std::unique_ptr<GlobalEventFilter> m_pGlobalEventFilter;
    std::unique_ptr<MainThreadHandOver> m_pHandOver;
    // What the application had before this object changed it, given back at the end.
    QPalette m_previousPalette;
};

// The velocity of a dynamic-mark kind (0 to 15) and the tempo of a tempo word (1 to 9) as the
// settings keep them; other kinds give 85 and 120, and setting them does nothing.
uint8_t GetProfileDynaVal(uint8_t nIndex);
void SetProfileDynaVal(uint8_t nIndex, uint8_t nValue);
uint16_t GetProfileTempoVal(uint8_t nIndex);
void SetProfileTempoVal(uint8_t nIndex, uint16_t nValue);
// The factory velocity of a dynamic-mark kind: 30 for pppp, 90 for forte, 85 outside the table.
uint8_t GetDefaultDynaVal(uint8_t nKind);
// The menu or sub-menu that directly holds an item with the command id, searched depth first in
// item order; null when none does.
CMenu* FindSubMenu(CMenu* pMenu, int nID);

// A registry text value; empty when the key does not open or the value is no text.
CString QueryRegistryString(CMacPreferences* hRoot, const char* pszSubKey, const char* pszValueName);
// The first of the paths that names an existing file; empty when none does.
CString FindFirstExistingFile(const std::vector<CString>& paths);
// The module handle of the program; there is none on this platform.
extern "C" void* GetInstanceHandle();

// The built-in tempo of a tempo word: 30 per word for 1 to 8, 0 for 9, else 120.
uint16_t GetDefaultTempoVal(uint8_t nIndex);

} // namespace vq
