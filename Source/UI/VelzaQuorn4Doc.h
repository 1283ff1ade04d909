#pragma once
// A score document. It is a properties owner of its own: its visible set holds the settings that
// belong to one score and travel in its file (text styles, systems, score symbols, page
// numbers, chord symbols, playback). Its sets are not stored; the pages it shares with the
// program preferences start from the values the user chose there.
//
// Every document window belongs to one: a score opened from a ZAZ file, made new from the
// new-score dialog or the drum template, or cloned from a part of another score. It owns the
// score, the editing operator with the undo history and the id generator; the templates make
// it and call exactly one of OnNewDocument, OnOpenDocument or Clone.

#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Playback/Export/PlaybackDocument.h"
#include "ResourceTables/CommandIds.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Setup/DrumData.h"

#include <cstdint>
#include <memory>

class QWidget;

namespace vq {

class CCmdUI;
class CInstrumentList;
class CMidi;
class CMidiKaraokeView;
class CMidiPart;
class CMidiPerTrackView;
class CMidiTrack;
class CMidiView;
class IMidiDocument;
class CNewScoreTemplates;
class COperation;
class CPageInfo;
class CPageInfoManager;
class CPart;
class CProgressInterface;
class CScore;
class CScoreOperator;
class CScoreSetup;
class CSystemSetup;
class CUndoManager;
class CVelzaQuorn4View;

class CVelzaQuorn4Doc : public CDocument,
                        public IPropertiesOwner,
                        public IScoreDocument,
                        public IOperationDocument,
                        public IPlaybackDocument
{
    DECLARE_DYNCREATE(CVelzaQuorn4Doc)

public:
    // "Document Preferences".
    static constexpr unsigned int kIdsCaption = 54016;
    // The button of the text-symbol page that opens the text-styles editor.
    static constexpr uint32_t kTextStylesItem = 8292;
    static constexpr uint32_t kCmdTextStyles = cmd::kTextStyles;
    // Hidden: the measure-number appearance that the show-measure-numbers command restores.
    static constexpr uint32_t kMeasureNumbersRestoreItem = 8299;

    // Requests in the application's flags that the next new or opened document reads.
    static constexpr uint32_t kFlagMidiToScore = 0x2;
    static constexpr uint32_t kFlagPlayOnly = 0x400;
    static constexpr uint32_t kFlagScoreStructure = 0x2000;
    static constexpr uint32_t kFlagNewMidi = 0x20000;
    static constexpr uint32_t kFlagNewMidiRecordView = 0x40000;
    static constexpr uint32_t kFlagDrumScore = 0x100000;
    static constexpr uint32_t kFlagDrumPattern = 0x200000;
    // Hidden program settings: the last opened score and the folder of the last one opened or
    // saved, ending in "/".
    static constexpr uint32_t kPropLastScorePath = 265;
    static constexpr uint32_t kPropLastScoreFolder = 266;
    // "Unnamed.zaz".
    static constexpr unsigned int kIdsUnnamed = 63527;

    CVelzaQuorn4Doc();
    ~CVelzaQuorn4Doc() override;

    using IPropertiesOwner::InitializeHiddenProperties;
    using IPropertiesOwner::InitializeProperties;

    // Replace the visible (or hidden) set by the document's declarations.
    void InitializeProperties();
    void InitializeHiddenProperties();

    // The declarations themselves, on any owner.
    static void DeclareProperties(IPropertiesOwner& owner);
    static void DeclareHiddenProperties(IPropertiesOwner& owner);

    // Life cycle.
    bool OnNewDocument() override;
    bool OnOpenDocument(const char* lpszPathName) override;
    bool OnSaveDocument(const char* lpszPathName) override;
    void OnCloseDocument() override;
    // A document with its own score asks whether to save its changes (Cancel keeps it open);
    // one without a score has nothing to save.
    bool SaveModified() override;
    void OnChangedViewList() override;

    // A new score from the new-score settings; false when no template fits or it does not load.
    bool NewDocTemplate(CPageInfo info, CScoreSetup setup, CSystemSetup systemSetup, CPageInfoManager templates,
                        const CNewScoreTemplates& templateList);
    // A new document (outside any template) with a copy of one part, or of all parts.
    CVelzaQuorn4Doc* Clone(CPart* pPart);
    // Fills this new document with a copy of one part of another document's score (all
    // parts without one) and the source's document properties; no path, not modified. False
    // when the source has no score or the copy fails.
    bool Clone(CVelzaQuorn4Doc* pSource, CPart* pPart);
    // Saving in another format is not provided: says so and answers the message box's result.
    int SaveDocument(const char* lpszPathName, int nType, bool bFlag);
    bool SaveAsMusicXML(const char* lpszPathName);
    // The MusicXML export job: one file for each part of the score (name_partN.ext when there
    // are several), one progress step each; true when every file was written. The progress may
    // be null.
    bool SaveAsMusicXMLProc(const CString& strPathName, CProgressInterface* pProgress);
    bool AutoSaveAsMidi(const char* lpszPathName);
    // Page set-up with automatic centring in a score pane (the given view, else the document's
    // first view that is not an image pane); the history's last operation before it, for
    // RestorePreviousLayout to come back to.
    COperation* AutoCenterOnPage(CVelzaQuorn4View* pView);
    // Undoes once through that pane, dropping the redo tail, when the history's last operation
    // is no longer the one given.
    void RestorePreviousLayout(COperation* pOperation, CVelzaQuorn4View* pView);
    // The proposed name of a file saved from this document: the name cut before its last dot,
    // or without a name the last folder and the score's title.
    CString CreateSaveAsFilePath(const CString& strName, const CString& strExtension) const;

    // The score, its operator and the state the views read.
    CScore* GetScore() const { return m_pScore.get(); }
    CScoreOperator* GetOperator() const { return m_pOperator.get(); }
    CUndoManager* GetUndoManager() const { return m_pUndoManager.get(); }
    // Takes the score over; it belongs to this document.
    void SetScore(std::unique_ptr<CScore> pScore);
    // False while the document is being filled: a load runs a modal progress loop in which the
    // views' timers fire.
    bool IsReady() const { return m_bReady; }
    // A long operation with a modal dialog runs on this document or on the application.
    bool IsDuringOperation() const;
    void SetDuringOperation(bool bDuring) { m_bDuringOperation = bDuring; }
    bool HasScore() const;
    // The document's MIDI model exists and is bound to this document, or is still to be made for it.
    bool HasMidi() const;
    // Whether the model is this document's own (made or read), without making a pending mirror.
    bool IsMidiOf(const CMidi* pMidi) const { return pMidi != nullptr && m_pMidi.get() == pMidi; }
    int GetViewCount() const;
    // The first view that is a score view; null when none is.
    CVelzaQuorn4View* GetVelzaQuorn4View();
    const CVelzaQuorn4View* GetVelzaQuorn4View() const;
    // The score pane of the document's windows: its first score view that is not an image pane.
    CVelzaQuorn4View* GetScorePane();
    // Passes a MIDI update to every MIDI view but the sender, then to the MIDI console when it
    // shows this document. A view gone during the walk is skipped.
    void UpdateMidiViews(CView* pSender, int64_t lHint, CObject* pHint);
    // A new frame of the kind's template, updated and shown, whose MIDI view shows the part and
    // track; null, with nothing opened, without a template or a MIDI view.
    CMidiView* NewMidiView(int nKind, CMidiPart* pPart, CMidiTrack* pTrack);
    // The first view that is a karaoke view; null when none is.
    CMidiKaraokeView* GetKaraokeView() const;

    // The per-track views armed for recording (the second takes the notes above the split
    // pitch); null when none is. A view going away takes itself out.
    CMidiPerTrackView* m_pRecordView = nullptr;
    CMidiPerTrackView* m_pSecondRecordView = nullptr;
    // Notes above it go to the second record view's track; 0 without one.
    int m_nSplitPitch = 0;
    // The armed recording goes step by step.
    bool m_bStepTimeRecord = false;

    // Tasks posted on the document hold it through this: once the document is gone they find
    // nothing.
    std::weak_ptr<CVelzaQuorn4Doc> GetWeakPtr() const { return m_pSelf; }

    // The set of MIDI devices changed: every instrument is assigned again, and the channel
    // assignment stays locked while the Audio Units device is open.
    void OnMidiDevicesChanged();
    // Hooks with nothing to do for a score document yet.
    void UpdateViewsMode() {}
    void UpdatePalettesData() {}
    void Timer(unsigned int) {}

    // Binds the document's commands to their actions.
    static void RegisterActions();
    // The transport keys in every window of the application: Space plays or pauses, comma
    // rewinds; either then shows the Playback tab. The main window installs them when it is
    // made, since the commands are registered before it is known.
    static void InstallTransportKeys(QWidget* pMainWidget);
    // The playback engine could start now: its port manager exists, a device is in use and it
    // is not running. Recording is not offered; playing from external MIDI would need the
    // port manager alone.
    bool CanPlay() const;
    static bool CanRecord() { return false; }
    bool CanRecordVDK() const;
    // The MIDI views' hint for a changed play position or edit mark.
    static constexpr int64_t kHintPlayPosition = 12;
    // A recording ends; playback pauses (keeping its place) or stops (back at its start).
    void StopPlaying(bool bPause);

    // Command handlers; the application's commands fill and register them. Without a MIDI
    // model every MIDI command is disabled and rewinding does nothing.
    virtual void OnPlay();
    virtual void OnPause();
    void OnStop() override;
    virtual void OnRewind();
    void OnPlayOnOff() override;
    // The MIDI mirror as a Standard MIDI File, for the audio export; false without an
    // application or a mirror, or when the file could not be written.
    bool WriteMidiFile(const CString& strPath) override;
    virtual void OnMidiConsole();
    virtual void OnRecord();
    virtual void OnUpdateRecord(CCmdUI* pCmdUI);
    virtual void OnRecordNew();
    virtual void OnUpdateRecordNew(CCmdUI* pCmdUI);
    virtual void OnStopRecord();
    // Records into the track (and above the split pitch into the second one) with their voices
    // or channels; nothing without a first track.
    void OnRecord2(CMidiTrack* pTrack, int nVoice, CMidiTrack* pSecondTrack, int nSecondVoice, int nSplitPitch);
    virtual void OnStepTimeRecord();
    virtual void OnUpdateStepTimeRecord(CCmdUI* pCmdUI);
    virtual void OnMidiExternalTimer();
    virtual void OnMidiSynchroStart();
    virtual void OnMidiMetronome();
    virtual void OnMetronomeSettings();
    virtual void OnCreateAutoDrumTrack();
    virtual void OnConvertMidiToZaz();
    virtual void OnConvertMidiToZazAsk();
    virtual void OnZazView();
    void OnUpdateZazView(CCmdUI* pCmdUI);
    virtual void OnDefaultTempo();
    virtual void OnChangeVoice();
    virtual void OnUpdateMidiFunctions(CCmdUI* pCmdUI);
    virtual void OnUpdateMidiConsole(CCmdUI* pCmdUI);
    virtual void OnPlayRange();
    virtual void OnUpdateConvertMidiToZaz(CCmdUI* pCmdUI);
    virtual void OnMidiOverview();
    virtual void OnMidiKaraoke();
    virtual void OnUpdateMidiKaraoke(CCmdUI* pCmdUI);
    virtual void OnMidiPianoroll();
    virtual void OnMidiEventlist();
    virtual void OnNewMidiView();
    virtual void OnUpdateMidiExternalTimer(CCmdUI* pCmdUI);
    virtual void OnUpdateMidiSynchroStart(CCmdUI* pCmdUI);
    virtual void OnUpdateMidiMetronome(CCmdUI* pCmdUI);
    virtual void OnUpdateCreateAutoDrumTrack(CCmdUI* pCmdUI);
    virtual void OnRandomizer();
    virtual void OnUpdateRandomizer(CCmdUI* pCmdUI);
    virtual void OnOptionsSwingPlayback();
    virtual void OnUpdateOptionsSwingPlayback(CCmdUI* pCmdUI);

    // IScoreDocument.
    IPropertiesOwner* GetDocProperties() override { return this; }
    CScoreIdGenerator* GetIDGen() override { return &m_idGenerator; }
    CInstrumentList* GetInstrumentList() override { return nullptr; }
    bool HasView() const override;
    // Texts are measured on a picture of the screen's resolution.
    CDC* GetFirstViewDC() override;
    void ReleaseFirstViewDC(CDC* pDC) override;

    // IOperationDocument.
    IScoreLookup* GetOperationScore() override;
    IMidiLookup* GetOperationMidi() override;
    void SetModified(bool bModified) override { SetModifiedFlag(bModified); }

    // The text a view adds to its window's title: " : " and the text, nothing for an empty
    // text; only a document window of the program's own frames takes it.
    void SetViewTitle(CView* pView, CString strText);

private:
    // Inside OnStopRecord: the record state's call back at the take's end changes nothing.
    bool m_bStoppingRecord = false;
    struct MeasureDC;

    // The console made, or moved over, to the model and shown.
    static void ShowConsoleOn(CMidi* pMidi);
    // Closes the console while it shows this document's model, offering nothing.
    void CloseOwnConsole();

    // The palette's tool modes for a new score, a drum score or another.
    static void SetNewScoreTools(bool bDrumScore);

    bool OpenScoreFile(const char* lpszPathName);
    // The new-score settings' finish: the document's own properties at their defaults and the
    // stored values, the text styles at theirs.
    void FinishNewScore();

    std::shared_ptr<CVelzaQuorn4Doc> m_pSelf;
    CScoreIdGenerator m_idGenerator;
    std::unique_ptr<CUndoManager> m_pUndoManager;
    std::unique_ptr<CScoreOperator> m_pOperator;
    std::unique_ptr<CScore> m_pScore;
    std::unique_ptr<MeasureDC> m_pMeasureDC;
    bool m_bReady = true;
    bool m_bDuringOperation = false;

    // The MIDI mirror of an opened score, made by converting it; the score's edits reach it.
public:
    IMidiDocument* GetMidiDocument() override;
    CMidi* GetMidi() const;
    // The document whose MIDI side this is; null for any other MIDI document.
    static CVelzaQuorn4Doc* FromMidiDocument(IMidiDocument* pMidiDocument);
    // An opened score's mirror is made once its window has shown the score (nothing the first
    // paint shows depends on it), or at once when something asks for it before that. The view
    // calls this after it painted; the mirror follows as a task of its own.
    void MakeMidiMirrorAfterPaint();

private:
    class MidiSide;
    // Made after the score has its time positions; it goes before the score.
    void CreateMidiMirror();
    // The mirror an open has put off, made now.
    void CreatePendingMidiMirror();
    void DeleteMidiMirror();

    std::unique_ptr<MidiSide> m_pMidiSide;
    std::unique_ptr<CMidi> m_pMidi;
    // The open's mirror is still to be made; the task that makes it has been posted.
    bool m_bMirrorPending = false;
    bool m_bMirrorPosted = false;

public:
    // What the score view asks: the request to show the MIDI console, and the one-shot flag of a
    // document just opened. A test may hand the document a MIDI model of its own.
    void SetMidi(std::unique_ptr<CMidi> pMidi);
    // The console window comes with the MIDI console; until then the request is kept.
    // Shows the console on this document's model, or closes it later through the command.
    void ShowMidiConsole(bool bShow);
    bool IsMidiConsoleRequested() const { return m_bConsoleRequested; }
    bool IsJustOpened() const { return m_bJustOpened; }
    void SetJustOpened(bool bOpened) { m_bJustOpened = bOpened; }

    // The mirror's performance styles (swing, random) as the playback settings say
    // (VelzaQuorn4DocStyles.cpp); nothing without a MIDI model.
    void UpdateMidiStyles();
    // The playback settings of the two styles.
    static constexpr uint32_t kPropSwing = 8322;
    static constexpr uint32_t kPropRandom = 8323;
    static constexpr uint32_t kPropRandomTimeRange = 8324;
    static constexpr uint32_t kPropRandomVelocityRange = 8326;

private:
    bool m_bConsoleRequested = false;
    bool m_bJustOpened = false;

    // MIDI documents (VelzaQuorn4DocMidi.cpp): a Standard MIDI File read into a model of the
    // document's own, an empty MIDI document, and one that shows the program's drum pattern.
    // None of them has a score, so none is saved.
public:
    // The message of a MIDI file that does not read: "Error while opening MIDI file" when the
    // reader gives no text of its own, " at position %X" after it, under "MIDI file".
    static constexpr unsigned int kIdsMidiOpenError = 313;
    static constexpr unsigned int kIdsMidiFileCaption = 314;
    static constexpr unsigned int kIdsMidiErrorPosition = 315;
    // The view hint of a changed recording state.
    static constexpr int64_t kHintRecordState = 13;

    // An empty MIDI document: one part with a track and one system; with a view, a piano-roll
    // window on it as well. Always true.
    bool NewMidiDoc(bool bWithView);
    // A MIDI document showing the program's current drum pattern: one system a pattern
    // measure, each measure filled from the pattern. Always true.
    bool EditDrumTrackPattern();
    // The new score the single MIDI-to-notation converter fills from its MIDI document, laid
    // out; false, with no score left, when the conversion fails or is cancelled.
    bool NewDocMidiToScore();
    // The new score the score-structure editor's builder fills, laid out; false, with no score
    // left, when it is not built.
    bool NewDocScrStruc();
    // A document made from others: changed until it is saved.
    void MarkNeverSaved();
    // A MIDI model of its own, not the mirror of the document's score.
    bool CanConvertMidi() const;

    // The pattern a drum-pattern document shows.
    CDrumData m_drumData;

private:
    bool OpenMidiFile(const char* lpszPathName);
    // The MIDI views (VelzaQuorn4DocMidiViews.cpp): the "MIDI Views" dialog preset to a kind,
    // and a new frame of a kind whose MIDI view shows the part and track.
    void RunMidiViewDialog(int nKind);
    CMidiView* OpenMidiView(int nKind, CMidiPart* pPart, CMidiTrack* pTrack);
    // Binds a new MIDI model, with an instrument list of its own, to this document.
    void CreateOwnMidi();

    std::unique_ptr<CInstrumentList> m_pInstrumentList;
};

// The MusicXML export job as a progress interface runs it: the document (the user pointer)
// exported to the path the progress interface holds as its message. Nonzero on success.
int __SaveAsMusicXML(CProgressInterface* pProgress, void* pDocument);

} // namespace vq
