// The properties tool on a laid-out piano score: which dialog each symbol opens, what the
// dialogs are given and what their answers write (one undo step each, undone to the bytes
// before), the defaults they keep, the grand-staff twin of a dynamic edit, and the hide toggle.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Pagging/PropertyDialogs.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Support/DravikFace.h"
#include "Support/MessageCapture.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "Support/TestScoreDocument.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vq::test {

// Settings the range dialog and the drawing read, at the application's initial values.
class PropertySettings : public IPropertiesOwner
{
public:
    // Builds the property set and makes it the application's current one. Items are added in two
    // phases: those created after the hidden set is initialised are read back through the hidden
    // getters, the earlier ones through the plain getters, so an id moved across that border is no
    // longer found by its reader.
    PropertySettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, true);
        // Two pairs of per cent defaults. The tests find a crescendo's pair under 1028 and 1029,
        // and a falling hairpin's first value under 1024, which is why that one starts at 130.
        for (const auto& [id, value] : {std::pair<uint32_t, int32_t>{1023, 70}, {1024, 130}, {1028, 70}, {1029, 130}})
            CreateItem_int(id, false, value);
        const int32_t volumes[] = {0, 0, 0, 40, 50, 60, 70, 80, 90, 100, 110, 110, 110, 30, 120, 75};
        // One item per kind at id 1031 + kind, so the sixteen kinds fill 1031 to 1046. Kind 8, for
        // example, lands on id 1039 with the value 90. The table and the loop bound must stay the
        // same length.
        for (uint32_t kind = 0; kind < 16; ++kind)
            CreateItem_int(1031 + kind, false, volumes[kind]);
        // From here on the created items belong to the hidden set.
        InitializeHiddenProperties(false);
        // The tests rely on some of these: 1027 is the slur's value, 1051 and 1052 are the
        // ritenuto's pair, 1052 plus the word's kind is a tempo word's value, and 1062 is the
        // arpeggio's property (32 is mode 1 shifted left by 5).
        const std::pair<uint32_t, int32_t> hidden[] = {
            {1027, 25}, {1030, 8},  {1047, 100}, {1048, 150}, {1049, 100}, {1050, 35},  {1051, 100}, {1052, 50},
            {1053, 60}, {1054, 70}, {1055, 80},  {1056, 90},  {1057, 120}, {1058, 110}, {1059, 180}, {1060, 210},
            {1067, 0},  {1062, 32}, {1064, 30},  {1065, 15},  {1066, 50},  {1068, 50}};
        for (const auto& [id, value] : hidden)
            CreateItem_int(id, false, value);
        // The earlier owner is remembered before it is replaced, so that the destructor can put it
        // back and no later test sees a pointer to a destroyed object.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    // Restores the owner found at construction. Instances must therefore be nested: the last one
    // built has to be the first destroyed.
    ~PropertySettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    // Not owned, only kept to be put back.
    IPropertiesOwner* m_pPrevious = nullptr;
};

// A score document that declares the "Apply all dynamics to Active Staffline only" setting
// (the shared test document leaves it out), with the undo history of OperationTestDocument.
class DynamicsDocument : public TestScoreDocument
{
public:
    // The setting is created between the two initialisations, so it belongs to the plain set. It
    // starts as false, which lets a dynamic edit reach both staves.
    DynamicsDocument() : TestScoreDocument(false)
    {
        InitializeProperties(false);
        CreateItem_bool(kDocDynamicsOnActiveStaffOnly, false, false);
        InitializeHiddenProperties(false);
    }
    // The document is its own property owner, so a value set on the document object is the one
    // that code asking for the document's properties reads.
    IPropertiesOwner* GetDocProperties() override { return this; }

    static constexpr uint32_t kDocDynamicsOnActiveStaffOnly = 8388;
};

// Ties a built score to an undo history and an operator, so that edits made through the operator
// become undoable steps. It also gives the tests short access by row and column and a byte image
// of the score to compare.
class PianoDocument : public IOperationDocument
{
public:
    // The history must know its document before the first step, since undo and redo work on the
    // score this object hands out.
    PianoDocument() { m_undo.SetDocument(this); }

    WholeScoreBuilder& Builder() { return m_whole; }
    IScoreLookup* GetOperationScore() override { return &m_whole.Score(); }
    IMidiLookup* GetOperationMidi() override { return nullptr; }
    void SetModified(bool) override {}
    CScoreOperator& Operator() { return m_operator; }
    CUndoManager& UndoManager() { return m_undo; }
    // Only the first part is reached; the scores here have one part.
    CSystemManager* Manager() { return m_whole.Score().GetParts().front()->GetSystemManager(); }
    CSystem* System(int nColumn) { return Manager()->GetSystemRef(nColumn); }
    // Rows are staves and columns are measures, both counted from 0. Measure(1, 2) is the lower
    // staff's third bar.
    CMeasure* Measure(int nRow, int nColumn) { return System(nColumn)->GetMeasureRef(nRow); }
    // Serialises the whole score in memory. Equal results before and after an action are the
    // tests' proof that nothing was changed; a saver that became invalid gives an empty result.
    Bytes Save()
    {
        CZAZSaver saver(CString(""));
        m_whole.Score().Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }

private:
    // The order of these three members matters: the operator is initialised with the document's ID
    // generator and the address of the history, so it has to come after both and is destroyed
    // before them.
    WholeScoreBuilder m_whole{std::make_unique<DynamicsDocument>()};
    CUndoManager m_undo;
    CScoreOperator m_operator{this, &m_undo, m_whole.Document().GetIDGen()};
};

// Plays the user of every dialog: records which dialog opened with what, and answers through
// the test's function (Cancel without one).
class ScriptedDialogs : public IPropertyDialogs
{
public:
    // An answer edits the fields in place, as a user would, and returns the dialog's result code.
    template <class Fields>
    using Answer = std::function<int(Fields&)>;

    // All these overrides go through Play with a short name, the answer set by the test and the
    // slot for the copy. The names are what the tests compare with the opened list.
    int RunRangeDialog(RangeDialogFields& f) override { return Play("range", f, range, lastRange); }
    int RunTrillDialog(TrillDialogFields& f) override { return Play("trill", f, trill, lastTrill); }
    int RunTempoDialog(TempoDialogFields& f) override { return Play("tempo", f, tempo, lastTempo); }
    int RunArpeggioDialog(ArpeggioDialogFields& f) override { return Play("arpeggio", f, arpeggio, lastArpeggio); }
    int RunStemDialog(StemDialogFields& f) override { return Play("stem", f, stem, lastStem); }
    int RunKeySignatureDialog(KeySignatureDialogFields& f) override { return Play("key", f, key, lastKey); }
    int RunTimeSignatureDialog(TimeSignatureDialogFields& f) override { return Play("time", f, time, lastTime); }
    int RunTupletDialog(TupletDialogFields& f) override { return Play("tuplet", f, tuplet, lastTuplet); }
    int RunBarlineDialog(BarlineDialogFields& f) override { return Play("barline", f, barline, lastBarline); }
    int RunMultiRestDialog(MultiRestDialogFields& f) override { return Play("multirest", f, multiRest, lastMultiRest); }
    int RunStaffDialog(StaffDialogFields& f) override { return Play("staff", f, staff, lastStaff); }
    int RunDrumSetDialog(DrumSetDialogFields& f) override { return Play("drums", f, drums, lastDrums); }

    // Names in the order of opening, including those the view itself adds for its own editors. It
    // grows until a test clears it.
    std::vector<std::string> opened;
    // Left empty, an answer means Cancel, so a test sets only those it needs. An answer stays in
    // force for later clicks until it is replaced.
    Answer<RangeDialogFields> range;
    Answer<TrillDialogFields> trill;
    Answer<TempoDialogFields> tempo;
    Answer<ArpeggioDialogFields> arpeggio;
    Answer<StemDialogFields> stem;
    Answer<KeySignatureDialogFields> key;
    Answer<TimeSignatureDialogFields> time;
    Answer<TupletDialogFields> tuplet;
    Answer<BarlineDialogFields> barline;
    Answer<MultiRestDialogFields> multiRest;
    Answer<StaffDialogFields> staff;
    Answer<DrumSetDialogFields> drums;
    // What the dialog was given, not what was answered. After an edit this still shows the values
    // from before it.
    RangeDialogFields lastRange;
    TrillDialogFields lastTrill;
    TempoDialogFields lastTempo;
    ArpeggioDialogFields lastArpeggio;
    StemDialogFields lastStem;
    KeySignatureDialogFields lastKey;
    TimeSignatureDialogFields lastTime;
    TupletDialogFields lastTuplet;
    BarlineDialogFields lastBarline;
    MultiRestDialogFields lastMultiRest;
    StaffDialogFields lastStaff;
    DrumSetDialogFields lastDrums;

private:
    // Shared body of the dialogs. The fields are copied before the answer runs, because the answer
    // writes into the same object; copied afterwards, the tests could no longer see what the
    // caller had filled in.
    template <class Fields>
    int Play(const char* pszName, Fields& fields, const Answer<Fields>& answer, Fields& last)
    {
        opened.emplace_back(pszName);
        last = fields;
        // An empty std::function would throw when called, so it is tested first and stands for
        // Cancel.
        return answer ? answer(fields) : kDialogCancel;
    }
};

// The canvas view with scripted answers in place of windows. The symbol dialogs go to the
// ScriptedDialogs member, while the three editors that belong to the view are answered here and
// logged in the same list, so that one list holds the whole order of opening.
class DialogView : public ContextCanvasView
{
public:
    IPropertyDialogs* GetPropertyDialogs() override { return &dialogs; }
    // The expression, chord and MIDI event editors are the view's own; they answer Cancel
    // unless the test gives an answer.
    int RunExpressionDialog(std::string& strText) override
    {
        dialogs.opened.emplace_back("expression");
        // The text is passed on by reference, so the answer replaces it directly.
        return expression ? expression(strText) : kDialogCancel;
    }
    int RunGuitarChordDialog(const CGuitarChordChunk* pChord, CGuitarChunkData& data, int& nSetting) override
    {
        // The log tells an edit of an existing chord from a call without one, so a test that
        // expects "chord" also proves that the chunk was handed over.
        dialogs.opened.emplace_back(pChord != nullptr ? "chord" : "last chord");
        return chord ? chord(data, nSetting) : kDialogCancel;
    }
    bool EditMidiEvent(CMidiChunk* pChunk, CScoreOperator* pOperator) override
    {
        dialogs.opened.emplace_back("midi");
        // Without an answer this returns false and does not touch the operator. An answer that
        // returns true has to finish the open step itself.
        return midiEvent && midiEvent(pChunk, pOperator);
    }
    // Commands are only recorded; nothing carries them out.
    void PostViewCommand(unsigned int nCommand) override { posted.push_back(nCommand); }
    bool RunJob(const std::function<bool(CProgressInterface*)>& job, unsigned int nMessageID) override
    {
        ++nJobs;
        nJobMessage = nMessageID;
        // The qualified call names the interface's own implementation, so the job takes that path
        // after it has been counted.
        return IScoreContextView::RunJob(job, nMessageID);
    }

    ScriptedDialogs dialogs;
    std::function<int(std::string&)> expression;
    std::function<int(CGuitarChunkData&, int&)> chord;
    std::function<bool(CMidiChunk*, CScoreOperator*)> midiEvent;
    std::vector<unsigned int> posted;
    int nJobs = 0;
    unsigned int nJobMessage = 0;
};

namespace {

// Pitches count in staff steps. The multi-measure rest test uses 0x88000 for the bottom line, so
// this is four steps higher, the middle line of a five-line staff.
constexpr uint32_t kMiddle = 0x88004;
// In per cent: the page position in the multi-measure rest test multiplies by kZoom / 100, so 1000
// logical units become 100 on the page.
constexpr double kZoom = 10.0;
constexpr int kKindMezzoForte = 8;
// Also the offset of the word's stored default: 1052 + 3 is id 1055, which starts at 80.
constexpr int kWordAndante = 3;
constexpr int kRitenuto = 9;

// A piano part of two staves joined by a brace over three measures, with one of every symbol
// the properties tool edits; the crescendo, the hairpin and the dynamic mark stand in both
// staves alike.
struct PianoScore
{
    // Builds in two stages: the symbols the grid builder can place come first, then the score is
    // finished and laid out, and the remaining ones are inserted into its measures. A last layout
    // takes those in too.
    PianoScore()
    {
        // The symbols stay at the places given (no spacing pass): a grand staff's twins share
        // their logical positions.
        doc.Builder().Unspaced();
        ScoreBuilder& grid = doc.Builder().AddPart(2, 3, "Piano");
        // Widths are layout units and unrelated to positions in time: symbols below stand at 28000
        // in a measure 15000 wide.
        for (int i = 0; i < 3; ++i)
            grid.Width(i, 15000);
        // The brace is what makes the two rows a grand staff. Without it a dynamic edit would have
        // no twin to reach.
        grid.GrandStaff(0, 1).Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        // Three flats in both staves of the second bar. The key dialog shows them as index 4, that
        // is 7 - 3.
        grid.Key(0, 1, 3, CKeySignatureChunk::kFlats).Key(1, 1, 3, CKeySignatureChunk::kFlats);
        note = grid.Chord(0, 0, 8192, 0, CDurationChunk::kQuarter, 0, {kMiddle});
        whole = grid.Chord(0, 1, 0, 0, CDurationChunk::kWhole, 0, {kMiddle});
        rest = grid.Rest(0, 0, 24576, 0, CDurationChunk::kQuarter);
        CStemChunk* pLow = grid.Chord(1, 0, 8192, 0, CDurationChunk::kQuarter, 0, {kMiddle, 0x88006});
        // Stands at the lower chord's position and spans its two pitches, 0x88004 to 0x88006.
        arpeggio = grid.Arpeggio(1, 0, 8192, 0x88006, kMiddle);
        grid.Chord(1, 0, 24576, 0, CDurationChunk::kQuarter, 0, {kMiddle});
        slur = grid.Slur(0, 0, 8192, 0, 24576);
        // Both rows get the same positions, kinds and measures. The twin test needs this, so a
        // change to one row must be made to the other.
        for (int row = 0; row < 2; ++row) {
            crescendo[row] =
                grid.Spanning<CCrescendoChunkData>(row, 1, 4096, 1, 28000, CDynamicCommonChunkData::kCrescendo);
            hairpin[row] =
                grid.Spanning<CHairpinChunkData>(row, 2, 4096, 2, 20000, CDynamicCommonChunkData::kDecrescendo);
            mark[row] = grid.Place<CDynaSymbolChunk>(row, 1, 2048, kKindMezzoForte);
        }
        ritenuto = grid.Spanning<CAccelerandoChunkData>(0, 2, 4096, 2, 28000, kRitenuto);
        word = grid.Place<CTempoSymbolChunk>(0, 0, 2048, kWordAndante);
        // The level of 12 is what the trill dialog must later show as its starting value.
        trill = grid.Trill(1, 2, 4096, 2, 28000, 12);
        tuplet = grid.Tuplet(1, 0, 8192, 0, 24576);
        (void)pLow;
        doc.Builder().PageTemplate(0, 77724, 100584);
        // The measures are fetched from the finished score below, so this has to come before the
        // chunks that are created with a measure as argument.
        doc.Builder().Finish().RearrangePages(nullptr);
        // IDs come from the document's own generator, the same one the operator uses, so later
        // edits cannot hand out an ID that is already taken here.
        metronome =
            CTempoMarkChunk::Create(nullptr, doc.Measure(0, 2), 2048, doc.Builder().Document().GetIDGen()->GetNewID());
        expression = CExpressionChunk::Create(nullptr, doc.Measure(1, 1), 16384,
                                              doc.Builder().Document().GetIDGen()->GetNewID());
        // Set without the operator, so no undo step arises: the tests count steps from an empty
        // history.
        expression->SetUncommonNameDirect(CString("dolce"));
        chord = new CGuitarChordChunk(doc.Builder().Document().GetIDGen()->GetNewID());
        // The position is given before the insertion, so the chunk is already at its place when
        // the measure receives it.
        chord->SetLogicalPos(16384);
        doc.Measure(0, 1)->InsertChunk(chord);
        // Starts as instrument 40; the edit test changes it to 12, so the saved bytes must differ.
        program = CProgramChangeChunk::Create(nullptr, doc.Measure(1, 2),
                                              doc.Builder().Document().GetIDGen()->GetNewID(), 0, 0, 40);
        // The second layout covers the chunks that were added after the first.
        doc.Builder().Score().RearrangePages(nullptr);
    }

    // Holds the score in which the symbols below stand. The pointers are shortcuts into it and
    // must not be used once it is gone.
    PianoDocument doc;
    CStemChunk* note = nullptr;
    CStemChunk* whole = nullptr;
    CRestChunk* rest = nullptr;
    CArpeggioChunk* arpeggio = nullptr;
    CSlurChunkData* slur = nullptr;
    // Index 0 is the upper staff and index 1 the lower one, its grand-staff twin. The hairpins and
    // marks follow the same order.
    CCrescendoChunkData* crescendo[2] = {};
    CHairpinChunkData* hairpin[2] = {};
    CDynaSymbolChunk* mark[2] = {};
    CAccelerandoChunkData* ritenuto = nullptr;
    CTempoSymbolChunk* word = nullptr;
    CTrillChunkData* trill = nullptr;
    CTupletChunkData* tuplet = nullptr;
    CTempoMarkChunk* metronome = nullptr;
    CExpressionChunk* expression = nullptr;
    CGuitarChordChunk* chord = nullptr;
    CProgramChangeChunk* program = nullptr;
};

// A spanning symbol is laid out as one or more pieces, and the pointer tools work on a piece, not
// on the span. This gives the first one, or null when the span is missing or has none, which the
// callers check before clicking.
template <class Span>
CChunk* Piece(Span* pSpan)
{
    return pSpan != nullptr && !pSpan->GetPieces().empty() ? pSpan->GetPieces().front() : nullptr;
}

} // namespace

// Brings the settings, the piano score, the scripted view and the context together. Tests choose a
// symbol with Point or Click, which bypass mouse hit testing by setting the highlighted area, then
// compare opened dialogs, undo steps and saved bytes.
class ScoreContextProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The music font is loaded before the first layout and paint, which need its symbols.
        LoadDravikFace();
        ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeProperties;
        m_context.SetZoom(kZoom);
        // Painting needs a valid layout, and going on without one would make the later failures
        // hard to read, hence the fatal check.
        ASSERT_TRUE(m_context.Validate_Correct());
        PaintOnce(m_context);
    }

    // The symbol becomes the one under the pointer.
    bool Point(CChunk* pChunk)
    {
        // Undo and redo leave the layout to the next edit; the areas come with the next paint.
        m_doc.Builder().Score().RearrangePages(nullptr);
        // Order matters: the pages are rearranged, the context catches up with them, and then the
        // paint creates the areas. An area looked up earlier could belong to the layout before.
        m_context.ValidateIfStale();
        PaintOnce(m_context);
        // Symbols drawn as text are measured on a view's device, which the test document has
        // not: such a symbol gets an area of its own on the first staff of the line.
        if (pChunk != nullptr && FirstArea(pChunk) == nullptr) {
            // The line staff lists the area, as it does every area it lays out, so that the
            // next page rebuild gives it back with the staff.
            CStaffRect* pModel = FirstArea(m_piano.note);
            // Any rectangle will do, since the tests set the area directly and do not hit-test it.
            if (pModel != nullptr && pModel->GetStaff() != nullptr)
                pModel->GetStaff()->AddObjectRect(pChunk, CRect(0, 0, 100, 100));
        }
        // Looked up again, because the block above may just have added it.
        CStaffRect* pArea = FirstArea(pChunk);
        // With no area found this clears the highlight, so a failed lookup cannot leave the
        // previous symbol selected.
        m_context.SetHilightRect(pArea);
        return pArea != nullptr;
    }
    // A properties click on the symbol; whether it reported a dialog.
    bool Click(CChunk* pChunk)
    {
        EXPECT_TRUE(Point(pChunk));
        // The coordinates do not matter here: the highlighted area decides what is clicked.
        CPointEx point = ContextPoint(m_context, 0, 0);
        return m_context.PropertiesButtonClick(point);
    }
    int Steps() { return m_doc.UndoManager().GetUndoStackLength(); }
    uint32_t LastStepName() { return m_doc.UndoManager().GetLastOperation()->GetNameID(); }
    // The click makes one undo step of the name; undo gives the bytes back, redo the edit.
    void ExpectOneStep(const std::function<CChunk*()>& chunk, uint32_t nName, const std::string& label)
    {
        SCOPED_TRACE(label);
        // Taken before chunk() is called. The chunk comes as a function so that it is looked up at
        // the time of the click, not when the case table was built.
        const Bytes before = m_doc.Save();
        // Steps are counted relative to this, since earlier edits of the same test may still be in
        // the history.
        const int32_t steps = Steps();
        Click(chunk());
        // A fatal check ends only this helper, not the calling test. It stands before the name
        // check because without a new step the last operation would be an older one or none.
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStepName(), nName);
        // A depth above 0 would mean that the edit left an operation open, and later edits would
        // run into the same step.
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
        const Bytes after = m_doc.Save();
        // Guards the comparisons below: an edit that wrote nothing would pass the undo check
        // without proving anything.
        EXPECT_NE(after, before);
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        EXPECT_EQ(m_doc.Save(), before);
        // The edit is left applied, so callers can check the new values and must undo it
        // themselves if the next case needs the old ones.
        ASSERT_TRUE(m_doc.UndoManager().Redo());
        EXPECT_EQ(m_doc.Save(), after);
    }
    // The settings currently installed, which during a test are those of m_settings.
    static IPropertiesOwner& App() { return *CGProperties::getInstance().m_pApp; }

    // The order of the members carries the set-up: the settings are installed before the score is
    // built and laid out, and removed after it is gone. The context comes last because it takes
    // pointers to the score, the operator and the view.
    PropertySettings m_settings;
    ScopedPalettes m_palettes;
    PianoScore m_piano;
    PianoDocument& m_doc = m_piano.doc;
    DialogView m_view;
    ScriptedDialogs& m_dialogs = m_view.dialogs;
    CScoreContext m_context{&m_doc.Builder().Score(), &m_doc.Operator(), &m_view};
};

TEST_F(ScoreContextProperties, EachTagOpensItsDialogAndCancelLeavesNoTrace)
{
    struct Case
    {
        // The four-character tag of the symbol, used as the trace label.
        const char* label;
        std::function<CChunk*()> chunk;
        const char* dialog;
        // The expression and chord edits leave the click to the tail, which reports none.
        bool bReported = true;
    };
    const PianoScore& p = m_piano;
    const Case cases[] = {
        {"acc~", [&] { return Piece(p.ritenuto); }, "range"},
        {"arpg", [&] { return p.arpeggio; }, "arpeggio"},
        {"brln", [&] { return m_doc.System(0)->GetEndBarline(); }, "barline"},
        {"cre~", [&] { return Piece(p.crescendo[0]); }, "range"},
        {"dyns", [&] { return p.mark[0]; }, "range"},
        {"dyn~", [&] { return Piece(p.hairpin[0]); }, "range"},
        {"expr", [&] { return p.expression; }, "expression", false},
        {"guch", [&] { return p.chord; }, "chord", false},
        {"kysg", [&] { return m_doc.Measure(0, 1)->GetKeySignature(); }, "key"},
        {"note", [&] { return p.note->GetFirstNote(); }, "stem"},
        {"pchg", [&] { return p.program; }, "midi"},
        {"rest", [&] { return p.rest; }, "stem"},
        {"slu~", [&] { return Piece(p.slur); }, "range"},
        {"temk", [&] { return p.metronome; }, "tempo"},
        {"temp", [&] { return p.word; }, "range"},
        {"tmsg", [&] { return m_doc.System(0)->GetTimeSignature(); }, "time"},
        {"tri~", [&] { return Piece(p.trill); }, "trill"},
        {"tup~", [&] { return Piece(p.tuplet); }, "tuplet"},
    };
    // One image serves the whole loop, since no case may change the score. It also shows that the
    // layout and paint done by each click leave the saved bytes alone.
    const Bytes before = m_doc.Save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_dialogs.opened.clear();
        CChunk* pChunk = c.chunk();
        ASSERT_NE(pChunk, nullptr);
        EXPECT_EQ(Click(pChunk), c.bReported);
        // Compares the whole list, so a second dialog for the same click would fail as well.
        EXPECT_EQ(m_dialogs.opened, std::vector<std::string>{c.dialog});
        // No answers are set, so each dialog ends in Cancel, and Cancel must not leave even an
        // empty step.
        EXPECT_EQ(Steps(), 0);
        EXPECT_EQ(m_doc.Save(), before);
    }
}

TEST_F(ScoreContextProperties, NothingOpensForOtherSymbolsOrToolsThatDoNotTakeThem)
{
    // A clef has no dialog; a click outside the staves of a measure without a multi-measure
    // rest opens nothing either.
    EXPECT_FALSE(Click(m_doc.Measure(0, 0)->GetBeginingClef()));
    // With the insert tool and an unrelated palette command (a note value) the area is not the
    // tool's.
    ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeInsert;
    // The state table starts at the first command, so the command's number is reduced by that
    // before it is used as an index. The check on the next line confirms that this makes a command
    // active.
    CEMFPalettes::m_aCmdState[CEMFPalettes::kNoteBreve + 3 - CEMFPalettes::kFirstCommand] = 0x80 | 0x40 | 0x20;
    // Without an active command the click below would test a different case.
    ASSERT_NE(CEMFPalettes::GetInstance()->GetActiveCommand(), 0u);
    EXPECT_FALSE(Click(m_piano.mark[0]));
    EXPECT_TRUE(m_dialogs.opened.empty());
    // In print preview a click does nothing and reports that it did.
    ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeProperties;
    // The mark clicked here opens its range dialog in normal view, so only the preview flag can
    // account for the empty list.
    m_view.m_bPreview = true;
    EXPECT_TRUE(Click(m_piano.mark[0]));
    EXPECT_TRUE(m_dialogs.opened.empty());
}

// Real clicks of the properties tool: on a clef, which has no dialog, nothing opens, although
// the line's opening barline reaches over the clef, key and time zone; the symbols beside it
// open their own dialogs.
TEST_F(ScoreContextProperties, AClickOnAClefOpensNothingAndItsNeighboursTheirOwnDialogs)
{
    struct Case
    {
        const char* label;
        std::function<CChunk*()> chunk;
        // Empty means that nothing may open.
        std::vector<std::string> dialogs;
    };
    const Case cases[] = {
        {"treble clef", [&] { return m_doc.Measure(0, 0)->GetBeginingClef(); }, {}},
        {"bass clef", [&] { return m_doc.Measure(1, 0)->GetBeginingClef(); }, {}},
        {"time signature", [&] { return m_doc.System(0)->GetTimeSignature(); }, {"time"}},
        {"key signature of the second bar", [&] { return m_doc.Measure(0, 1)->GetKeySignature(); }, {"key"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The layout and paint steps of Point are repeated here without setting the highlight,
        // because the symbol has to be found from the mouse position alone.
        m_doc.Builder().Score().RearrangePages(nullptr);
        m_context.ValidateIfStale();
        PaintOnce(m_context);
        m_dialogs.opened.clear();
        CChunk* pChunk = c.chunk();
        ASSERT_NE(pChunk, nullptr);
        CStaffRect* pArea = FirstArea(pChunk);
        ASSERT_NE(pArea, nullptr);
        const CRect& rect = pArea->GetRect();
        // The division is done before the shift: the middle of the area is taken first, then its
        // low eight bits are dropped. A middle of 0x8800480 gives 0x88004.
        const CPointEx point = AreaPoint(m_context, *pArea, static_cast<uint32_t>((rect.top + rect.bottom) / 2 >> 8));
        // The sequence of a real click: the pointer moves to the spot first, then the button goes
        // down and comes up.
        m_context.MouseMove(point.logical, 0);
        m_context.LButtonClick(point.logical, 0);
        m_context.LButtonUp(point.logical);
        EXPECT_EQ(m_dialogs.opened, c.dialogs);
        EXPECT_EQ(Steps(), 0);
    }
}

TEST_F(ScoreContextProperties, DynamicEditsReachTheGrandStaffTwinInTheSameStep)
{
    // Apply to all is off, so the change in the second staff can only come from the grand-staff
    // rule and not from a wider selection.
    m_dialogs.range = [](RangeDialogFields& f) {
        f.nValue1 = 60;
        f.nValue2 = 95;
        f.bApplyToAll = false;
        return kDialogOK;
    };
    struct Case
    {
        const char* label;
        std::function<CChunk*()> chunk;
        uint32_t nName;
        // Takes the row, so the same check serves the clicked staff and its twin. The spans store
        // per mille, so 60 and 95 become 600 and 950; the mark has one volume and takes the second
        // value, 95.
        std::function<bool(int)> changed;
    };
    PianoScore& p = m_piano;
    const Case cases[] = {
        {"crescendo", [&] { return Piece(p.crescendo[0]); }, 44104,
         [&](int row) {
             return p.crescendo[row]->GetBeginPermill() == 600 && p.crescendo[row]->GetEndPermill() == 950;
         }},
        {"hairpin", [&] { return Piece(p.hairpin[0]); }, 44104,
         [&](int row) { return p.hairpin[row]->GetBeginPermill() == 600 && p.hairpin[row]->GetEndPermill() == 950; }},
        {"dynamic mark", [&] { return p.mark[0]; }, 44109, [&](int row) { return p.mark[row]->GetVolume() == 95; }},
    };
    for (const bool bActiveStaffOnly : {false, true}) {
        // Set before the byte image of each case is taken, so the switch is not part of the step
        // being compared.
        m_doc.Builder().Document().SetPropertyValue_bool(DynamicsDocument::kDocDynamicsOnActiveStaffOnly,
                                                         bActiveStaffOnly);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (bActiveStaffOnly ? ", active staff only" : ""));
            // The undo inside restores the bytes of the whole score with a single step, which
            // shows that the twin's change belongs to the same step.
            ExpectOneStep(c.chunk, c.nName, c.label);
            EXPECT_TRUE(c.changed(0));
            EXPECT_EQ(c.changed(1), !bActiveStaffOnly);
            // Takes the edit back for the next round. If the twin kept its new values from the
            // first pass, it would look changed in the pass where only the active staff may be
            // edited.
            ASSERT_TRUE(m_doc.UndoManager().Undo());
        }
    }
}

TEST_F(ScoreContextProperties, ExpressionChordAndProgramChangeEditsAreOneStepEach)
{
    m_view.expression = [](std::string& strText) {
        strText = "con brio";
        return kDialogOK;
    };
    // The chord answer writes two things: the chord data and, through the setting, the display
    // mode that is checked below.
    m_view.chord = [](CGuitarChunkData& data, int& nSetting) {
        data.root = 5;
        nSetting = 2;
        return kDialogOK;
    };
    // The MIDI event editor takes the open step over and finishes it.
    m_view.midiEvent = [](CMidiChunk* pChunk, CScoreOperator* pOperator) {
        // The change is made through the operator so that it is recorded, and finishing is part of
        // this editor's duty. ExpectOneStep would otherwise find a depth other than 0.
        static_cast<CProgramChangeChunk*>(pChunk)->SetInstrumentType(pOperator, 12);
        pOperator->FinishOperation();
        return true;
    };
    PianoScore& p = m_piano;
    ExpectOneStep([&] { return p.expression; }, 44190, "expression");
    EXPECT_STREQ(p.expression->GetUncommonName().GetString(), "con brio");
    // In hidden-symbols mode the edited chord comes out hidden.
    ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeProperties | CScoreContext::kModeHidden;
    ExpectOneStep([&] { return p.chord; }, 44066, "chord");
    EXPECT_EQ(p.chord->GetData().root, 5);
    EXPECT_EQ(p.chord->GetDisplayMode(), 2);
    EXPECT_TRUE(p.chord->IsHidden());
    // Back to the plain properties mode, so that hiding does not play a part in the next edit.
    ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeProperties;
    ExpectOneStep([&] { return p.program; }, 44164, "program change");
    EXPECT_EQ(p.program->GetInstrumentType(), 12);
    // The list was never cleared, so this also shows that each edit opened exactly one editor.
    // Undo and redo opened none.
    EXPECT_EQ(m_dialogs.opened, (std::vector<std::string>{"expression", "chord", "midi"}));

    // An emptied expression text changes nothing and leaves no step.
    m_view.expression = [](std::string& strText) {
        strText.clear();
        return kDialogOK;
    };
    const Bytes before = m_doc.Save();
    const int32_t steps = Steps();
    // False is also what a successful expression edit reports, so the proof lies in the step count
    // and the bytes below.
    EXPECT_FALSE(Click(p.expression));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(m_doc.Save(), before);
}

TEST_F(ScoreContextProperties, TheRangeDialogIsFilledPerSymbolAndItsDefaultsAreKept)
{
    // A crescendo of 80 and 140 saved as default: the settings hold per cent, the span per mille.
    m_dialogs.range = [](RangeDialogFields& f) {
        f.nValue1 = 80;
        f.nValue2 = 140;
        f.bSaveAsDefault = true;
        return kDialogOK;
    };
    // The answer stays set for the hairpin click further down.
    Click(Piece(m_piano.crescendo[0]));
    EXPECT_EQ(m_dialogs.lastRange.nCaptionID, 61453u);
    // The dialog works in per cent: 700 / 10 is 70. On the way back 80 and 140 are multiplied by
    // 10, giving 800 and 1400.
    EXPECT_EQ(m_dialogs.lastRange.nValue1, 70) << "the span's 700 per mille";
    EXPECT_EQ(m_dialogs.lastRange.coupling, RangeDialogFields::Coupling::kSecondNotBelowFirst);
    EXPECT_TRUE(m_dialogs.lastRange.bNameShown);
    EXPECT_EQ(App().GetPropertyValue_int(1028), 80);
    EXPECT_EQ(App().GetPropertyValue_int(1029), 140);
    EXPECT_EQ(m_piano.crescendo[0]->GetBeginPermill(), 800);
    EXPECT_EQ(m_piano.crescendo[0]->GetEndPermill(), 1400);

    // The falling hairpin's defaults are the decrescendo's, its name field hidden.
    Click(Piece(m_piano.hairpin[0]));
    EXPECT_EQ(m_dialogs.lastRange.nCaptionID, 61450u);
    EXPECT_EQ(m_dialogs.lastRange.nFactoryDefault1, 130);
    EXPECT_EQ(m_dialogs.lastRange.coupling, RangeDialogFields::Coupling::kSecondNotAboveFirst);
    EXPECT_FALSE(m_dialogs.lastRange.bNameShown);
    // The first value of a falling hairpin is stored here, so 130 gives way to the answered 80. A
    // rising crescendo's first value went to 1028 above.
    EXPECT_EQ(App().GetPropertyValue_int(1024), 80);

    // A slur saved with "None": bit 7 joins the value; the slur loses its extension.
    m_dialogs.range = [](RangeDialogFields& f) {
        f.nValue2 = 30;
        f.bNoValue = true;
        f.bSaveAsDefault = true;
        f.bApplyToAll = false;
        return kDialogOK;
    };
    Click(Piece(m_piano.slur));
    EXPECT_TRUE(m_dialogs.lastRange.bApplyToAll) << "apply to all starts checked for slurs";
    // 30 | 0x80 is 158. The low seven bits keep the value even though "None" was chosen, and the
    // slur likewise keeps 30 beside its switched-off flag.
    EXPECT_EQ(App().GetHiddenPropertyValue_int(1027), 30 | 0x80);
    EXPECT_TRUE(m_piano.slur->IsExtendDurationOff());
    EXPECT_EQ(m_piano.slur->GetExtendDuration(), 30);

    // Resetting the ritenuto's defaults stores the factory pair 100 and 50.
    App().SetHiddenPropertyValue_int(1051, 120);
    App().SetHiddenPropertyValue_int(1052, 90);
    m_dialogs.range = [](RangeDialogFields& f) {
        f.bDefaultsReset = true;
        return kDialogOK;
    };
    Click(Piece(m_piano.ritenuto));
    EXPECT_EQ(m_dialogs.lastRange.nCaptionID, 63009u);
    // The copy was made before the answer, so it shows the stored 120 and not the reset value.
    EXPECT_EQ(m_dialogs.lastRange.nUserDefault1, 120);
    EXPECT_EQ(App().GetHiddenPropertyValue_int(1051), 100);
    EXPECT_EQ(App().GetHiddenPropertyValue_int(1052), 50);

    // A tempo word without a tempo of its own shows the score's tempo with "Back to default"
    // checked; OK leaves it at 0, and saved as default 0 is stored.
    m_dialogs.range = [](RangeDialogFields& f) {
        f.bSaveAsDefault = true;
        return kDialogOK;
    };
    // Written directly, without a step, to bring the word into the state without a tempo of its
    // own.
    m_piano.word->SetValue(0);
    // Id 1055. The value 77 is put there so that the 0 stored below is clearly the work of this
    // click.
    App().SetHiddenPropertyValue_int(1052 + kWordAndante, 77);
    Click(m_piano.word);
    // The answer does not touch this flag. It comes back checked as it was given, which is why the
    // shown tempo is not written into the word.
    EXPECT_TRUE(m_dialogs.lastRange.bNoValue);
    EXPECT_EQ(m_dialogs.lastRange.nValue2, m_doc.Builder().Score().GetDefaultTempoBPM());
    EXPECT_EQ(m_dialogs.lastRange.nNoValueTextID, 63508u);
    EXPECT_EQ(m_piano.word->GetValue(), 0);
    EXPECT_EQ(App().GetHiddenPropertyValue_int(1052 + kWordAndante), 0);
}

TEST_F(ScoreContextProperties, AWrongSubtypeIsLoggedAndOpensNothing)
{
    struct Case
    {
        const char* label;
        // Run inside the loop, so each odd span is added to the score only when its case begins.
        // The last argument, 3, is the subtype that the edits reject.
        std::function<CChunk*()> make;
        std::function<void()> edit;
        const char* log;
    };
    const Case cases[] = {
        {"crescendo",
         [&] {
             return Piece(
                 CCrescendoChunkData::Create(nullptr, m_doc.Measure(1, 2), 2048, m_doc.Measure(1, 2), 30000, 3));
         },
         [&] { m_context.CrescendoProperties(); }, "Wrong crescendo subtype"},
        {"hairpin",
         [&] {
             return Piece(CHairpinChunkData::Create(nullptr, m_doc.Measure(0, 0), 2048, m_doc.Measure(0, 0), 30000, 3));
         },
         [&] { m_context.HairpinProperties(); }, "Wrong hairpin subtype"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CChunk* pPiece = c.make();
        ASSERT_NE(pPiece, nullptr);
        // The edit functions are called directly below and take their symbol from the highlighted
        // area, so that must be set first.
        ASSERT_TRUE(Point(pPiece));
        // Started after the symbol was created and laid out, so that only messages of the edit
        // itself are captured.
        ScopedMessageCapture capture;
        c.edit();
        EXPECT_TRUE(m_dialogs.opened.empty());
        EXPECT_TRUE(capture.Contains(QString::fromLatin1(c.log)));
    }
}

TEST_F(ScoreContextProperties, SymbolDialogsWriteWhatTheyAreAnswered)
{
    PianoScore& p = m_piano;
    m_dialogs.key = [](KeySignatureDialogFields& f) {
        // The index runs over the flats down to none and then the sharps: 7 means no accidentals,
        // as the count of 0 below confirms.
        f.nIndex = 7;
        return kDialogOK;
    };
    ExpectOneStep([&] { return m_doc.Measure(0, 1)->GetKeySignature(); }, 44164, "key");
    // The dialog's starting choice comes from the key before the edit: 7 - 3 flats is 4.
    EXPECT_EQ(m_dialogs.lastKey.nIndex, 4) << "three flats";
    EXPECT_EQ(m_doc.Measure(0, 1)->GetKeySignature()->GetCount(), 0);
    EXPECT_EQ(m_doc.Measure(0, 1)->GetKeySignature()->GetKind(), CKeySignatureChunk::kSharps);

    m_dialogs.tuplet = [](TupletDialogFields& f) {
        // Zeros are not accepted as they are: both numbers come out as 1, and with the
        // single-number option the text is "1", not a ratio.
        f.nFirst = 0;
        f.nSecond = 0;
        f.bOneNumber = true;
        return kDialogOK;
    };
    ExpectOneStep([&] { return Piece(p.tuplet); }, 44164, "tuplet");
    EXPECT_EQ(p.tuplet->GetActual(), 1);
    EXPECT_EQ(p.tuplet->GetNormal(), 1);
    EXPECT_STREQ(p.tuplet->GetText().GetString(), "1");

    m_dialogs.trill = [](TrillDialogFields& f) {
        f.nLevel = 20;
        return kDialogOK;
    };
    ExpectOneStep([&] { return Piece(p.trill); }, 44107, "trill");
    EXPECT_EQ(m_dialogs.lastTrill.nLevel, 12);
    EXPECT_EQ(p.trill->GetValue(), 20);

    m_dialogs.arpeggio = [](ArpeggioDialogFields& f) {
        f.nMode = 4;
        f.bSaveAsDefault = true;
        return kDialogOK;
    };
    ExpectOneStep([&] { return p.arpeggio; }, 44163, "arpeggio");
    // The mode is stored from bit 5 upwards, so mode 4 becomes 128. The saved default uses the
    // same shifted form, which replaces the initial 32.
    EXPECT_EQ(p.arpeggio->GetDurationProperty(), 4 << 5);
    EXPECT_EQ(App().GetHiddenPropertyValue_int(1062), 4 << 5);

    m_dialogs.tempo = [](TempoDialogFields& f) {
        f.nBPM = 96;
        return kDialogOK;
    };
    ExpectOneStep([&] { return p.metronome; }, 44116, "metronome");
    int32_t nUnit = 0, nDots = 0, nBPM = 0;
    // The values come back through reference arguments; only the tempo was answered, so only that
    // is checked.
    p.metronome->GetData(nUnit, nDots, nBPM);
    EXPECT_EQ(nBPM, 96);

    // A barline of kind 5 keeps its repeat count disabled, and the count is written back.
    m_doc.System(0)->GetEndBarline()->SetPropertyDirect(BARLINE_PARAM_TYPE, BARLINE_RIGHT_REPEAT);
    m_dialogs.barline = [](BarlineDialogFields& f) {
        f.nRepeatIndex = 3;
        f.bInvisible = true;
        return kDialogOK;
    };
    ExpectOneStep([&] { return m_doc.System(0)->GetEndBarline(); }, 44164, "barline");
    EXPECT_FALSE(m_dialogs.lastBarline.bRepeatEnabled);
    // The list of counts starts at 2, so index 3 stands for 5 repeats.
    EXPECT_EQ(m_doc.System(0)->GetEndBarline()->GetProperty(BARLINE_PARAM_REPEAT_COUNT), 5);
}

// A damaged score whose key signature holds nine flats (more than a key can have): the dialog
// gets no choice instead of "7b", a plain OK changes nothing, a choice is one step as usual.
// (Undoing that step gives back seven flats: the key's own setter holds a count to seven.)
TEST_F(ScoreContextProperties, ADamagedKeyOfNineFlatsOpensWithoutAChoice)
{
    CKeySignatureChunk* pKey = m_doc.Measure(0, 1)->GetKeySignature();
    ASSERT_NE(pKey, nullptr);
    // The signature's record as a damaged file holds it: kind, count, courtesy, hidden.
    const auto loader = MakeLoader(ZAZStreamBuilder().U8(CKeySignatureChunk::kFlats).U8(9).U8(1).U8(0).Get());
    // Loading puts the record's count in as it is, while the key's setter would cut it to seven.
    // This is the only way to get nine into the test.
    pKey->Load(*loader);
    ASSERT_EQ(pKey->GetStoredCount(), 9);
    const Bytes before = m_doc.Save();
    // Plain OK: the fields go back just as they were given.
    m_dialogs.key = [](KeySignatureDialogFields&) { return kDialogOK; };
    Click(pKey);
    // By the usual rule nine flats would give 7 - 9 = -2. The dialog gets -1, the value for no
    // selection.
    EXPECT_EQ(m_dialogs.lastKey.nIndex, -1);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(m_doc.Save(), before);
    EXPECT_EQ(pKey->GetStoredCount(), 9);

    m_dialogs.key = [](KeySignatureDialogFields& f) {
        f.nIndex = 9;
        return kDialogOK;
    };
    // A plain click and not ExpectOneStep, because undoing this step does not bring back the nine
    // flats, so the byte comparison could not hold.
    Click(pKey);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStepName(), 44164u);
    // Index 9 lies two above the 7 of a key without accidentals, which makes two sharps.
    EXPECT_EQ(pKey->GetCount(), 2);
    EXPECT_EQ(pKey->GetKind(), CKeySignatureChunk::kSharps);
}

TEST_F(ScoreContextProperties, TheNoteDialogOffersNoNoteheadForWholeNotes)
{
    m_dialogs.stem = [](StemDialogFields& f) {
        // The same answer serves both notes. The whole note must ignore the notehead but still
        // take the dot; the quarter note takes the notehead.
        f.nNotehead = 3;
        f.nDots = 1;
        return kDialogOK;
    };
    ExpectOneStep([&] { return m_piano.whole->GetFirstNote(); }, 44164, "whole note");
    EXPECT_FALSE(m_dialogs.lastStem.bNoteheadOffered);
    EXPECT_EQ(m_piano.whole->GetFirstNote()->GetNoteheadType(), 0);
    EXPECT_EQ(m_piano.whole->GetNumDots(), 1);

    ExpectOneStep([&] { return m_piano.note->GetFirstNote(); }, 44164, "quarter note");
    EXPECT_TRUE(m_dialogs.lastStem.bNoteheadOffered);
    // The list of durations starts at 0 while the duration kinds start at 1, hence the shift by
    // one.
    EXPECT_EQ(m_dialogs.lastStem.nDurationIndex, CDurationChunk::kQuarter - 1);
    EXPECT_EQ(m_piano.note->GetFirstNote()->GetNoteheadType(), 3);
}

TEST_F(ScoreContextProperties, TheHideToggleFlipsTheSymbolsOfItsTags)
{
    // Hidden-symbols mode shows hidden symbols, so that a second click finds them again.
    ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeInsert | CScoreContext::kModeHidden;
    SetShowHiddenSymbols(true);
    PianoScore& p = m_piano;
    struct Case
    {
        const char* label;
        std::function<CChunk*()> chunk;
        // Asks the object that carries the state, which is not always the one clicked: for a note
        // it is the stem, for a slur the span and not its piece.
        std::function<bool()> hidden;
    };
    const Case cases[] = {
        {"dyns", [&] { return p.mark[0]; }, [&] { return p.mark[0]->IsHidden(); }},
        {"slu~", [&] { return Piece(p.slur); }, [&] { return p.slur->IsHidden(); }},
        {"note hides its stem", [&] { return p.note->GetFirstNote(); }, [&] { return p.note->IsHidden(); }},
        {"rest", [&] { return p.rest; }, [&] { return p.rest->IsHidden(); }},
        {"tmsg", [&] { return m_doc.System(0)->GetTimeSignature(); },
         [&] { return m_doc.System(0)->GetTimeSignature()->IsHidden(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The symbol is pointed at before each toggle, since toggling changes what is drawn and
        // the areas have to be made anew.
        ASSERT_TRUE(Point(c.chunk()));
        CPointEx point = ContextPoint(m_context, 0, 0);
        m_context.HideSelectedSymbol(point);
        EXPECT_TRUE(c.hidden());
        ASSERT_TRUE(Point(c.chunk()));
        m_context.HideSelectedSymbol(point);
        EXPECT_FALSE(c.hidden());
    }
    // A metronome mark has no hidden state of the toggle's.
    const Bytes before = m_doc.Save();
    ASSERT_TRUE(Point(p.metronome));
    CPointEx point = ContextPoint(m_context, 0, 0);
    m_context.HideSelectedSymbol(point);
    EXPECT_EQ(m_doc.Save(), before);
}

TEST_F(ScoreContextProperties, AClickInsideAMultiRestsStaffOpensItsDialogOneStepBelowButNotTwo)
{
    // Set directly on the third column, so no undo step arises from the preparation. The layout
    // that follows has to see the rest before the widths are read.
    m_doc.System(2)->SetMultiRest(4);
    m_doc.Builder().Score().RearrangePages(nullptr);
    m_context.ValidateIfStale();
    PaintOnce(m_context);
    m_dialogs.multiRest = [](MultiRestDialogFields& f) {
        f.nCount = 6;
        return kDialogOK;
    };
    CZAZStaff* pStaff = m_context.GetCurrentStaff();
    ASSERT_NE(pStaff, nullptr);
    // The row is looked up from the context's current staff, so the test does not depend on which
    // of the two staves that is.
    CMeasure* pMeasure = m_doc.Measure(m_doc.Manager()->FindStaffPosition(pStaff->GetStaff()), 2);
    ASSERT_NE(pMeasure, nullptr);
    // x in the middle of the measure's place on the line.
    int32_t x = pStaff->GetStaffRect().left;
    for (CMeasure* pEach : pStaff->GetMeasures()) {
        if (pEach == pMeasure)
            break;
        x += pEach->GetCurrentWidth();
    }
    x += pMeasure->GetCurrentWidth() / 2;
    CScoreDC& dc = m_context.GetDC();
    // The device has to be set to this staff first: both the origin used below and the pitch
    // positions in the loop are read from that set-up.
    dc.SetCurrentStaff(pStaff);
    dc.SetupDrawingPositionForStaff();
    // The left edge is taken off again because the origin already stands for it; the rest is
    // scaled by the zoom. The cast drops the fraction, so 1 is added: 1234.5 becomes 1234 and then
    // 1235.
    const int nPageX = static_cast<int>((dc.GetStaffOriginX() + x - pStaff->GetStaffRect().left) * kZoom / 100.0) + 1;
    struct Case
    {
        const char* label;
        uint32_t nPitch;
        bool bOpens;
    };
    // One pitch number is one staff step, so 0x87FFF lies just under the bottom line and is still
    // accepted, while 0x87FFE is outside.
    const Case cases[] = {
        {"on the bottom line", 0x88000, true},
        {"one step below", 0x87FFF, true},
        {"two steps below", 0x87FFE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_dialogs.opened.clear();
        // Without a highlighted symbol the click can be judged only by its place, which is what
        // this test is about.
        m_context.SetHilightRect(nullptr);
        CPointEx point = ContextPoint(m_context, nPageX, dc.GetScaledPosForPitch(c.nPitch));
        m_context.PropertiesButtonClick(point);
        EXPECT_EQ(m_dialogs.opened.size(), c.bOpens ? 1u : 0u);
    }
    // The first click raises the count from 4 to 6, and the second answers 6 again.
    EXPECT_EQ(m_doc.System(2)->GetMultiRest(), 6);
    EXPECT_EQ(LastStepName(), 44164u);
}

TEST_F(ScoreContextProperties, TheVoiceToolMovesTheSymbolToTheCurrentVoiceInOneStep)
{
    ScopedPalettes::Palettes().m_nFlags = CScoreContext::kModeVoice;
    int usage[CScoreContext::kVoiceUsageRows][4];
    // Counts the use of each voice before the edit. The second voice must be empty here, or
    // finding it in use afterwards would prove nothing.
    m_context.GetVoiceUsageInPart(usage);
    EXPECT_NE(usage[0][0], 0);
    EXPECT_EQ(usage[0][1], 0);
    struct Case
    {
        const char* label;
        std::function<CChunk*()> chunk;
        std::function<int()> voice;
    };
    PianoScore& p = m_piano;
    const Case cases[] = {
        {"stem", [&] { return p.note; }, [&] { return p.note->GetVoice(); }},
        {"rest", [&] { return p.rest; }, [&] { return p.rest->GetVoice(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes before = m_doc.Save();
        ASSERT_TRUE(Point(c.chunk()));
        CPointEx point = ContextPoint(m_context, 0, 0);
        EXPECT_TRUE(m_context.ChangeVoiceButtonClick(point));
        // The context counts voices from 1 and the symbols count from 0, so current voice 2
        // corresponds to index 1, the column checked below.
        EXPECT_EQ(c.voice(), m_context.GetCurrentVoice() - 1);
        EXPECT_EQ(LastStepName(), 44095u);
        // The table is a copy, so it has to be filled again after the edit.
        m_context.GetVoiceUsageInPart(usage);
        EXPECT_NE(usage[0][1], 0);
        // Also empties the second voice again, so that the next case cannot pass on the stem's
        // move.
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        EXPECT_EQ(m_doc.Save(), before);
    }
    // Without a symbol under the pointer nothing happens.
    m_context.SetHilightRect(nullptr);
    CPointEx point = ContextPoint(m_context, 0, 0);
    EXPECT_FALSE(m_context.ChangeVoiceButtonClick(point));
}

} // namespace vq::test
