// The conversion's driver: the document, its parts, systems, tracks, clefs, instruments,
// measures, key signatures, tempo marks and the ties made once a staff is written; and the
// pitch speller and beam divisions the score's symbols and beaming ask of it.

#include "MIDI/Convert/Midi2Score.h"

#include "MIDI/Convert/Midi2ScoreVoices.h"
#include "MIDI/Convert/MidiNoteEvents.h"
#include "MIDI/Convert/TS2BDTimeSignatureData.h"
#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MeasurePrefetch.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/AccidentalPassBatch.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/Voices.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Notes/VerticalEventOrganizer.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace vq {

using namespace note_events;

namespace {

struct Spelling
{
    signed char step;
    unsigned char accidental;
};

constexpr int kColumns = 15;
constexpr int kNoKeyColumn = 7;
constexpr int kKeySharps = 128;
constexpr int kKeyFlats = 32;
constexpr int kVoices = 4;
constexpr int kTempoMetaType = 0x51;
constexpr int kQuarterValue = 4;
constexpr int kStaffLines = 5;
// Horizontal positions in a score measure run to this.
constexpr double kMeasureWidth = 32768.0;

// Letters C to B as steps, and the accidentals.
enum : signed char
{
    C,
    D,
    E,
    F,
    G,
    A,
    B
};
constexpr unsigned char o = CMidi2Score::kNone;
constexpr unsigned char s = CMidi2Score::kSharp;
constexpr unsigned char x = CMidi2Score::kDoubleSharp;
constexpr unsigned char f = CMidi2Score::kFlat;
constexpr unsigned char ff = CMidi2Score::kDoubleFlat;

// By pitch class, then by key from 7 flats (column 0) over no key (7) to 7 sharps (14).
// clang-format off
constexpr Spelling kSpellings[12][kColumns] = {
    {{D, ff}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {C, o}, {B, s}, {C, o}, {B, s}, {B, s}},
    {{D, f}, {D, f}, {D, f}, {D, f}, {D, f}, {D, f}, {C, s}, {D, f}, {C, s}, {C, s}, {C, s}, {C, s}, {C, s}, {C, s}, {C, s}},
    {{E, ff}, {D, o}, {E, ff}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {D, o}, {C, x}, {D, o}},
    {{E, f}, {E, f}, {E, f}, {E, f}, {E, f}, {E, f}, {E, f}, {E, f}, {D, s}, {E, f}, {D, s}, {D, s}, {D, s}, {D, s}, {D, s}},
    {{F, f}, {F, f}, {F, f}, {E, o}, {F, f}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}, {E, o}},
    {{F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {F, o}, {E, s}, {F, o}, {E, s}, {E, s}, {E, s}},
    {{G, f}, {G, f}, {G, f}, {G, f}, {G, f}, {F, s}, {G, f}, {F, s}, {F, s}, {F, s}, {F, s}, {F, s}, {F, s}, {F, s}, {F, s}},
    {{G, o}, {A, ff}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {G, o}, {F, x}, {G, o}, {F, x}},
    {{A, f}, {A, f}, {A, f}, {A, f}, {A, f}, {A, f}, {A, f}, {G, s}, {A, f}, {G, s}, {G, s}, {G, s}, {G, s}, {G, s}, {G, s}},
    {{B, ff}, {B, ff}, {A, o}, {B, ff}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {A, o}, {G, x}},
    {{B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {B, f}, {A, s}, {B, f}, {A, s}, {A, s}, {A, s}, {A, s}},
    {{C, f}, {C, f}, {C, f}, {C, f}, {B, o}, {C, f}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}, {B, o}},
};
// clang-format on

// How many notes of each track found no voice at its last conversion.
std::mutex g_droppedMutex;
std::map<const CMidiTrack*, int> g_dropped;

void CountDropped(const CMidiTrack* pTrack, int nCount)
{
    const std::lock_guard<std::mutex> lock(g_droppedMutex);
    g_dropped[pTrack] += nCount;
}

void ResetDropped(const CMidiTrack* pTrack)
{
    const std::lock_guard<std::mutex> lock(g_droppedMutex);
    g_dropped.erase(pTrack);
}

// The clef a measure's mean pitch asks for, given the clef in force.
int ClefForMean(double fMean, int nCurrent)
{
    if (nCurrent == CMidi2Score::kTrebleClef)
        return fMean >= 50.0 ? CMidi2Score::kTrebleClef : CMidi2Score::kBassClef;
    return fMean >= 70.0 ? CMidi2Score::kTrebleClef : CMidi2Score::kBassClef;
}

// The fraction of the measure a tick offset's beat lies at, on a grid of 1/nSteps of a beat.
double BeatFraction(const CMidiMeasure* pMidiMeasure, int64_t nTicks, int64_t nSteps)
{
    const int64_t beat = pMidiMeasure->GetBeatDuration();
    const int64_t length = pMidiMeasure->GetMeasureDuration();
    if (beat <= 0 || length <= 0 || nSteps <= 0)
        return 0.0;
    return double(beat) / double(length) * (double(nTicks * nSteps / beat) / double(nSteps));
}

// The note of the MIDI pitch in the voice's stem of the event.
CNoteChunk* NoteOfPitch(const CVerticalEventChunk* pVE, int nVoice, int nPitch)
{
    if (!pVE || nVoice < 0 || nVoice >= kVoices)
        return nullptr;
    auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(nVoice));
    if (!pStem)
        return nullptr;
    for (CNoteChunk* pNote : pStem->GetNotes()) {
        if (pNote && pNote->GetMidiPitch(false) == nPitch)
            return pNote;
    }
    return nullptr;
}

CScore* ScoreOf(const CMeasure* pMeasure)
{
    const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    const CSystemManager* pManager = pStaff ? pStaff->GetSystemManager() : nullptr;
    return pManager && pManager->GetPart() ? pManager->GetPart()->GetScore() : nullptr;
}

} // namespace

// Key signatures found as CMidiMeasure::GetKeySignature finds them, but through the measures of a
// track that hold one only: a track's conversion asks every measure for its key, and the walk
// back over every measure before it made a long track's conversion quadratic. The tempo track's
// key of a column, which every track without keys of its own falls back on, is found once for
// the part. Valid while no key signature or measure of the part comes or goes.
class CMidiKeyLookup
{
public:
    CMidiMetaKeySignature* Find(const CMidiMeasure* pMeasure, bool bOrTempoTrack) const
    {
        const CMidiTrack* pTrack = pMeasure->GetTrack();
        const CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
        const int nIndex = pPart ? pPart->FindTrack(pTrack) : -1;
        const CMidiSystem* pSystem = pMeasure->GetSystem();
        if (nIndex < 0 || !pSystem)
            return nullptr;
        CMidiMetaKeySignature* pKey = nIndex == 0 ? InFirstTrack(*pSystem) : InSystem(*pSystem, nIndex);
        return !pKey && bOrTempoTrack ? InFirstTrack(*pSystem) : pKey;
    }

private:
    struct TrackKeys
    {
        std::unordered_map<const CMidiMeasure*, size_t> order;
        // The measures that hold a key signature, by their order in the track.
        std::vector<std::pair<size_t, const CMidiMeasure*>> keyed;
    };

    const TrackKeys& Keys(const CMidiTrack* pTrack) const
    {
        const auto found = m_tracks.find(pTrack);
        if (found != m_tracks.end())
            return found->second;
        TrackKeys& keys = m_tracks[pTrack];
        size_t i = 0;
        for (const CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure;
             pMeasure = pTrack->GetNextMeasure(pMeasure), ++i) {
            keys.order.emplace(pMeasure, i);
            if (pMeasure->GetNextEvent(nullptr, CMidiTrackEvent::kMeta, CMidiMetaEvent::kKeySignature))
                keys.keyed.emplace_back(i, pMeasure);
        }
        return keys;
    }

    CMidiMetaKeySignature* InFirstTrack(const CMidiSystem& system) const
    {
        const auto [found, bNew] = m_firstTrack.try_emplace(&system, nullptr);
        if (bNew)
            found->second = InSystem(system, 0);
        return found->second;
    }

    // CMidiSystem::GetKeySignature(nTrackIndex).
    CMidiMetaKeySignature* InSystem(const CMidiSystem& system, int nTrackIndex) const
    {
        const CMidiPart* pPart = system.GetPart();
        if (!pPart || nTrackIndex < 0 || nTrackIndex >= pPart->GetNumTracks(false))
            return nullptr;
        const CMidiTrack* pTrack = pPart->GetTrack(unsigned(nTrackIndex));
        CMidiTrackEvent* pEvent = LastBefore(pTrack, system.GetEndTime());
        if (!pEvent && nTrackIndex < system.GetNumMeasures() && system.GetMeasure(unsigned(nTrackIndex)))
            pEvent = system.GetMeasure(unsigned(nTrackIndex))
                         ->GetNextEvent(nullptr, CMidiTrackEvent::kMeta, CMidiMetaEvent::kKeySignature);
        return MidiEventCast<CMidiMetaKeySignature>(pEvent);
    }

    // CMidiTrack::GetLastEventForTime for key signatures: the measure of the time and those
    // before it, latest first; a measure without a key signature has none to give.
    CMidiTrackEvent* LastBefore(const CMidiTrack* pTrack, int64_t nTime) const
    {
        const CMidiMeasure* pStart = pTrack->GetMeasureForTime(nTime, false);
        if (!pStart)
            pStart = pTrack->GetMeasureForTime(nTime, true);
        if (!pStart)
            return nullptr;
        const TrackKeys& keys = Keys(pTrack);
        const auto at = keys.order.find(pStart);
        if (at == keys.order.end())
            return pTrack->GetLastEventForTime(nTime, CMidiTrackEvent::kMeta, CMidiMetaEvent::kKeySignature);
        auto it = std::upper_bound(
            keys.keyed.begin(), keys.keyed.end(), at->second,
            [](size_t nOrder, const std::pair<size_t, const CMidiMeasure*>& keyed) { return nOrder < keyed.first; });
        while (it != keys.keyed.begin()) {
            const CMidiMeasure* pMeasure = (--it)->second;
            const int64_t start = pMeasure->GetSystem() ? pMeasure->GetSystem()->GetStartTime() : 0;
            if (CMidiTrackEvent* pEvent =
                    pMeasure->GetLastEventForTime(nTime - start, CMidiTrackEvent::kMeta, CMidiMetaEvent::kKeySignature))
                return pEvent;
        }
        return nullptr;
    }

    mutable std::unordered_map<const CMidiTrack*, TrackKeys> m_tracks;
    mutable std::unordered_map<const CMidiSystem*, CMidiMetaKeySignature*> m_firstTrack;
};

CMidi2Score::CMidi2Score(CMidi* pSource) : m_pSource(pSource), m_pPageInfo(std::make_unique<CPageInfo>())
{
    m_pThis = this;
    delete m_pNotesColl;
    m_pNotesColl = new CMidi2ScoreNotesCollector;
    InitData();
}

CMidi2Score::~CMidi2Score()
{
    delete m_pNotesColl;
    m_pNotesColl = nullptr;
    if (m_pThis == this)
        m_pThis = nullptr;
}

void CMidi2Score::InitPageInfo()
{
    m_pPageInfo = std::make_unique<CPageInfo>();
}

CTS2BDTimeSignatureData& CMidi2Score::TimeSignature2BeamDivision()
{
    // Filled at first use, so that beaming finds the table before any document is made.
    static CTS2BDTimeSignatureData table = [] {
        CTS2BDTimeSignatureData data;
        data.init_ts2bd();
        return data;
    }();
    return table;
}

void CMidi2Score::InitData()
{
    // The spelling table is built in; the beam table fills itself once, so that a document made
    // while a conversion reads it changes nothing under the reader.
    TimeSignature2BeamDivision();
}

int CMidi2Score::TimeSig2BeamDiv(int nNumerator, int nDenominator)
{
    return TimeSignature2BeamDivision().TimeSig2BeamDiv(nNumerator, nDenominator);
}

void CMidi2Score::GetMusicPitch(int nPitch, int nKeyKind, int nKeyCount, int& nOctave, int& nStep, int& nAccidental)
{
    const int count = std::clamp(nKeyCount, 0, kNoKeyColumn);
    int column = kNoKeyColumn;
    if (nKeyKind == kKeySharps)
        column += count;
    else if (nKeyKind == kKeyFlats)
        column -= count;
    const int pitch = std::max(nPitch, 0);
    const int pitchClass = pitch % 12;
    const Spelling& spelling = kSpellings[pitchClass][column];
    nStep = spelling.step;
    nAccidental = spelling.accidental;
    nOctave = pitch / 12;
    // The letter of a B sharp lies an octave below its pitch's, that of a C flat one above.
    if (pitchClass == 0 && spelling.step == B)
        --nOctave;
    else if (pitchClass == 11 && spelling.step == C)
        ++nOctave;
}

int CMidi2Score::GetDroppedNotes(const CMidiTrack* pTrack)
{
    const std::lock_guard<std::mutex> lock(g_droppedMutex);
    const auto found = g_dropped.find(pTrack);
    return found == g_dropped.end() ? 0 : found->second;
}

int CMidi2Score::CreateDocument(CScore* pScore)
{
    return Convert(m_pSource, pScore);
}

int CMidi2Score::Convert(CMidi* pMidi, CScore* pScore)
{
    if (!pMidi || !pScore)
        return 0;
    pScore->SetTitle(CString());
    int nResult = 0;
    CProgressInterface progress(
        [&](CProgressInterface* pProgress) {
            nResult = ConvertProc(pMidi, pScore, pProgress);
            return nResult != 0;
        },
        false);
    progress.SetMessage(kConvertingMessage);
    progress.Run();
    return nResult;
}

int CMidi2Score::ConvertProc(CMidi* pMidi, CScore* pScore, CProgressInterface* pProgress)
{
    if (!pMidi || !pScore)
        return 0;
    if (pProgress)
        pProgress->BeginSubproces(pMidi->GetNumParts());
    CScoreOperator op(nullptr, nullptr, pScore->GetIDGen());
    op.BeginOperation(0);
    const int nFirstIndex = static_cast<int>(pScore->GetParts().size());
    int nResult = 1;
    for (int i = 0; i < pMidi->GetNumParts(); ++i) {
        CPart* pPart = pScore->InsertPart(&op, nFirstIndex + i);
        if (!pPart || !ConvertPart(pMidi->GetPart(i), pPart, &op, pProgress)) {
            nResult = 0;
            break;
        }
        if (m_nDensity != 0)
            pPart->SetNumMeasuresPerSystem(&op, 0, INT_MAX, m_nDensity);
        if (pProgress)
            pProgress->Step();
    }
    op.FinishOperation();
    if (pProgress)
        pProgress->EndSubproces();
    return nResult;
}

void CMidi2Score::ConvertSystem(CMidiPart* pMidiPart, int nSystem, CSystem* pSystem, CScoreOperator* pOperator)
{
    CMidiSystem* pMidiSystem = pMidiPart->GetSystem(static_cast<unsigned>(nSystem));
    if (!pMidiSystem || !pSystem)
        return;
    const CMidiTimeSignatureData& signature = pMidiSystem->GetSignature();
    pSystem->SetTimeSignature(pOperator, signature.nNumerator, signature.nDenominator);
    if (nSystem != 0)
        return;
    CMidi* pMidi = pMidiSystem->GetMidi();
    const CMidiTempo* pTempo = pMidi ? pMidi->GetLastTempoForTime(pMidiSystem->GetStartTime() + 1) : nullptr;
    CPart* pPart = pSystem->GetSystemManager() ? pSystem->GetSystemManager()->GetPart() : nullptr;
    CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    if (!pTempo || !pScore)
        return;
    int nBeatUnit = kQuarterValue;
    if (const CTimeSignatureChunk* pTime = pSystem->GetTimeSignature()) {
        int32_t numerator = 0;
        int32_t denominator = 0;
        pTime->GetNumDenom(numerator, denominator);
        // The value whose length is one beat: 2 whole, 3 half, 4 quarter, 5 eighth ...
        if (denominator > 0)
            nBeatUnit = 2 + std::countr_zero(static_cast<unsigned>(denominator));
    }
    pScore->SetDefaultTempo(pOperator, nBeatUnit, 0, static_cast<int>(pTempo->GetBPM()));
}

void CMidi2Score::ConvertTimeSignature(CMidiMeasure* pMidiMeasure, CSystem* pSystem, CScoreOperator* pOperator)
{
    if (!pMidiMeasure || !pMidiMeasure->GetSystem() || !pSystem)
        return;
    const CMidiTimeSignatureData& signature = pMidiMeasure->GetSystem()->GetSignature();
    pSystem->SetTimeSignature(pOperator, signature.nNumerator, signature.nDenominator);
}

void CMidi2Score::ConvertKeySignature(CMidiMeasure* pMidiMeasure, CMeasure* pMeasure, CScoreOperator* pOperator,
                                      const CMidiKeyLookup* pKeys)
{
    if (!pMidiMeasure || !pMeasure)
        return;
    // The track's own key, else the tempo track's.
    const CMidiMetaKeySignature* pKey = pKeys ? pKeys->Find(pMidiMeasure, true) : pMidiMeasure->GetKeySignature(true);
    // Without a key-signature event the measure keeps its key: a re-converted measure of a
    // score without a key must not gain one of no accidentals.
    if (!pKey)
        return;
    const int value = pKey->GetKey();
    int count = value < 0 ? -value : value;
    if (count >= 8)
        count %= 8;
    const uint8_t kind = value == 0 ? 0 : value < 0 ? kKeyFlats : kKeySharps;
    pMeasure->SetKeySignature(pOperator, count, kind, false);
}

bool CMidi2Score::ConvertPart(CMidiPart* pMidiPart, CPart* pPart, CScoreOperator* pOperator,
                              CProgressInterface* pProgress)
{
    if (!pMidiPart || !pPart)
        return false;
    CSystemManager* pManager = pPart->GetSystemManager();
    if (!pManager)
        return false;
    if (pProgress)
        pProgress->BeginSubproces(pMidiPart->GetNumTracks(false));
    const int nSystems = pMidiPart->GetNumSystems();
    for (int i = 0; i < nSystems; ++i) {
        if (i > 0 && static_cast<int>(pManager->GetNumOfSystems()) <= i)
            pManager->InsertNewSystem(pOperator, static_cast<int>(pManager->GetNumOfSystems()), false);
        CSystem* pSystem = pManager->GetSystemRef(i);
        if (!pSystem)
            continue;
        pSystem->SetFavouriteSystemParam(pOperator, 1, i == 0 ? kFirstColumnParam1 : kOtherColumnParam1);
        pSystem->SetFavouriteSystemParam(pOperator, 3, kColumnParam3);
        // A new part's only column stretches over its whole first line; as the first of many
        // it takes the width a new column has, so that the line holds the measures after it.
        pSystem->Resize(pOperator,
                        i == 0 && nSystems > 1 ? CSystem::kDefaultFavouriteWidth : pSystem->GetCurrentWidth());
        pSystem->SetFavouriteSystemParam(pOperator, 0, kColumnParam0);
        ConvertSystem(pMidiPart, i, pSystem, pOperator);
    }
    if (CSystem* pLast = pManager->GetLastSystem()) {
        if (CBarlineChunk* pBarline = pLast->GetEndBarline())
            pBarline->SetProperty(pOperator, BARLINE_PARAM_TYPE, BARLINE_ENDING);
    }
    bool bResult = true;
    int nStaff = 0;
    // Each column is timed whole once, when every staff is written: the measure that changes is
    // timed alone at each note, and what the others' timing gives (the rhythm errors) is read by
    // nothing before the layout, whose spacing then does not time the column again.
    CColumnTimingBatch timing;
    {
        const CMidiKeyLookup keys;
        for (int t = 0; t < pMidiPart->GetNumTracks(false); ++t) {
            CMidiTrack* pTrack = pMidiPart->GetTrack(static_cast<unsigned>(t));
            if (!pTrack || pTrack->IsTempoTrack())
                continue;
            CStaff* pStaff = nStaff == 0 ? pManager->GetStaffRef(0)
                                         : pManager->InsertNewStaff(pOperator->GetNewID(), STAFF_NORMAL, nStaff);
            ++nStaff;
            if (!pStaff || !ConvertTrack(pTrack, pStaff, pOperator, pProgress, &keys)) {
                bResult = false;
                break;
            }
            if (pProgress)
                pProgress->Step();
        }
    }
    timing.Close();
    // Tempo marks go to the part's first staff, in quarters.
    CMidi* pMidi = pMidiPart->GetMidi();
    const CMidiTrack* pTempoTrack = pMidi ? pMidi->GetTempoTrack() : nullptr;
    CStaff* pFirstStaff = pManager->GetStaffRef(0);
    if (bResult && pTempoTrack && pFirstStaff && pTempoTrack->GetPart() == pMidiPart) {
        int i = 0;
        for (CMidiMeasure* pMidiMeasure = pTempoTrack->GetFirstMeasure(); pMidiMeasure;
             pMidiMeasure = pTempoTrack->GetNextMeasure(pMidiMeasure), ++i) {
            CMeasure* pMeasure = pFirstStaff->GetMeasureRef(static_cast<size_t>(i));
            if (!pMeasure)
                continue;
            const int64_t beat = pMidiMeasure->GetBeatDuration();
            const int nDenominator =
                pMidiMeasure->GetSystem() ? pMidiMeasure->GetSystem()->GetSignature().nDenominator : 4;
            const int32_t factor = GetBeatFactor(nDenominator);
            for (CMidiTrackEvent* pEvent : pMidiMeasure->GetEvents()) {
                auto* pTempo =
                    pEvent->GetEventType() == CMidiTrackEvent::kMeta && pEvent->GetSubType() == kTempoMetaType
                        ? dynamic_cast<CMidiTempo*>(pEvent)
                        : nullptr;
                if (!pTempo || beat <= 0)
                    continue;
                const auto position =
                    static_cast<int32_t>(BeatFraction(pMidiMeasure, pTempo->GetDisplayTime(), factor) * kMeasureWidth);
                if (CTempoMarkChunk* pMark =
                        CTempoMarkChunk::Create(pOperator, pMeasure, position, pOperator->GetNewID()))
                    pMark->SetData(kQuarterValue, 0, static_cast<int32_t>(pTempo->GetBPM()), true);
            }
        }
    }
    pPart->RearrangePages();
    pManager->Punctuate(pOperator, timing);
    if (pProgress)
        pProgress->EndSubproces();
    return bResult;
}

bool CMidi2Score::ConvertTrack(CMidiTrack* pTrack, CStaff* pStaff, CScoreOperator* pOperator,
                               CProgressInterface* pProgress, const CMidiKeyLookup* pKeys)
{
    if (!pTrack || !pStaff)
        return false;
    ResetDropped(pTrack);
    if (pProgress)
        pProgress->BeginSubproces(pTrack->GetNumMeasures());
    // The instrument: a template of the score's table that has the track's name and program,
    // else the track's own name and program.
    int nTransposition = 0;
    bool bPercussion = false;
    if (CMidiInstrument* pInstrument = pTrack->GetDefaultInstrumentForTrack()) {
        bPercussion = pInstrument->GetChannel() == kPercussionChannel;
        const int program = pInstrument->GetBasicInstrument();
        const CString name = pTrack->GetName();
        const CVoices* pTemplates = pStaff->GetInstrumentTemplates();
        const int found = pTemplates ? pTemplates->FindByNameAndInstrIndex(name.GetString(), program) : -1;
        if (found >= 0) {
            pStaff->SetTemplateIndex(pOperator, found);
            if (const std::optional<CInstrumentTemplate> templ = pStaff->GetInstrumentTemplate())
                pInstrument->SetTransposition(templ->transposition);
            nTransposition = pInstrument->GetTransposition();
        } else {
            if (!name.IsEmpty())
                pStaff->SetNameAndNameAbbr(pOperator, name, name);
            for (int voice = 0; voice < kVoices; ++voice)
                pStaff->SetInstrumentNumber(pOperator, voice, program);
        }
        if (bPercussion) {
            for (int voice = 0; voice < kVoices; ++voice) {
                if (CMidiInstrument* pVoiceInstrument = pStaff->GetInstrument(voice)) {
                    pVoiceInstrument->SetChannel(static_cast<uint8_t>(kPercussionChannel));
                    pVoiceInstrument->SetLock(true);
                }
            }
        }
    }
    // Clefs by the mean pitch of each measure, and the voices of its notes: both in one walk
    // over the track, which a long track's events do not outlast in the caches. The voices
    // read the MIDI notes alone, the clefs write the score alone.
    CScoreIdGenerator* pIdGen = pStaff->GetIDGen();
    pStaff->TurnOffClefRecalculationAndSignatures();
    char marks[256] = {};
    int nClef = kTrebleClef;
    int i = 0;
    CMidiVoicesInfo voices;
    for (CMidiMeasure* pMidiMeasure = pTrack->GetFirstMeasure(); pMidiMeasure;
         pMidiMeasure = pTrack->GetNextMeasure(pMidiMeasure), ++i) {
        voices.Clear();
        CalculateVoices(pMidiMeasure, voices);
        if (!pStaff->GetMeasureRef(static_cast<size_t>(i)))
            pStaff->InsertNewMeasure(i, pOperator, pIdGen);
        CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<size_t>(i));
        if (!pMeasure)
            continue;
        int sum = 0;
        int count = 0;
        pMidiMeasure->GetTotalMidiPitches(sum, count, marks);
        const double mean = count > 0 ? double(sum - count * nTransposition) / count : 0.0;
        if (i == 0) {
            nClef = bPercussion ? kPercussionClef : (mean >= 60.0 || mean == 0.0) ? kTrebleClef : kBassClef;
            pMeasure->SetBeginingClef(pOperator, nClef);
        } else if (!bPercussion && mean > 0.0) {
            const int clef = ClefForMean(mean, nClef);
            if (clef != nClef) {
                nClef = clef;
                if (CClefChunk* pClef = CClefChunk::InsertClef(pOperator, pMeasure, 1, pOperator->GetNewID()))
                    pClef->SetClefType(pOperator, clef);
            }
        }
    }
    pStaff->TurnOnClefRecalculationAndSignatures();
    // Staff lines: a drum staff as many as its drums need.
    int nLines = kStaffLines;
    if (bPercussion) {
        CDrumSet drums = pStaff->GetDrumSet();
        uint8_t used[256] = {};
        for (int k = 0; k < 256; ++k)
            used[k] = static_cast<uint8_t>(marks[k]);
        nLines = drums.SetupForPitches(used);
        pStaff->SetDrumSetDirect(drums);
    }
    SCMP flags;
    flags.nTransposition = nTransposition;
    PostponedTies ties;
    std::optional<CMidiKeyLookup> ownKeys;
    if (!pKeys)
        pKeys = &ownKeys.emplace();
    bool bResult = true;
    i = 0;
    for (CMidiMeasure* pMidiMeasure = pTrack->GetFirstMeasure(); pMidiMeasure;
         pMidiMeasure = pTrack->GetNextMeasure(pMidiMeasure), ++i) {
        CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<size_t>(i));
        if (!pMeasure)
            continue;
        if (bPercussion)
            pMeasure->AutoSetupNumLines(nLines);
        // A measure's conversion first reads its events where the reading left them.
        PrefetchMeasuresAhead(pMidiMeasure);
        ConvertMeasure(pMidiMeasure, pMeasure, pOperator, flags, ties, pKeys);
        if (pProgress) {
            pProgress->Step();
            if (pProgress->WasCancel()) {
                bResult = false;
                break;
            }
        }
    }
    CreatePostponedTies(ties, pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetPart() : nullptr, pOperator);
    if (pStaff->HasShouldBeVisibleMeasure())
        pStaff->ShowAll(pOperator);
    if (const int dropped = GetDroppedNotes(pTrack))
        qCWarning(lcScore) << dropped << "notes without a voice in track" << pTrack->GetName().GetString();
    if (pProgress)
        pProgress->EndSubproces();
    return bResult;
}

void CMidi2Score::ConvertMeasure(CMidiMeasure* pMidiMeasure, CMeasure* pMeasure, CScoreOperator* pOperator, SCMP flags,
                                 PostponedTies& ties, const CMidiKeyLookup* pKeys)
{
    if (!pMidiMeasure || !pMeasure)
        return;
    pMidiMeasure->SortEventsByDisplayTime();
    ConvertKeySignature(pMidiMeasure, pMeasure, pOperator, pKeys);
    std::vector<CMidiTrackEvent*> lists[kVoices];
    std::vector<CMidiTrackEvent*> metas;
    bool bAnyNote = false;
    int dropped = 0;
    for (CMidiTrackEvent* pEvent : pMidiMeasure->GetEvents()) {
        if (pEvent->GetAutomaticOwner())
            continue;
        const CMidiNote* pNote = AsNoteOn(pEvent);
        const CMidiNote* pOwner = pNote ? pNote : OwnerNote(pEvent);
        if (pOwner) {
            if (pOwner->GetAutomaticOwner())
                continue;
            const int voice = pOwner->GetVoice();
            if (voice >= 0 && voice < kVoices) {
                lists[voice].push_back(pEvent);
                bAnyNote = bAnyNote || pNote != nullptr;
            } else if (pNote) {
                ++dropped;
            }
        } else if (pEvent->GetEventType() == CMidiTrackEvent::kMeta) {
            metas.push_back(pEvent);
        }
    }
    if (dropped)
        CountDropped(pMidiMeasure->GetTrack(), dropped);
    pMidiMeasure->ResetVoicesFromNotes();
    bool bAnyVoice = false;
    // Each event's voices are placed side by side once, when its measure is written: every note,
    // voice order, beam and stem direction would ask again.
    std::optional<CVerticalEventOrganizer::CDeferral> placing(std::in_place,
                                                              CVerticalEventOrganizer::CDeferral::kKeepingPlaces);
    {
        // The column's other measures are timed once, when the measure is filled (or, in a
        // conversion of the whole part, when the part is).
        const CColumnTimingBatch timing;
        // The measure's clefs and accidentals in force are set up when a note's pitch is
        // written, not again for every change of every note.
        const CAccidentalPassBatch accidentals;
        for (int voice = 0; voice < kVoices; ++voice) {
            if (!pMidiMeasure->IsVoiceUsed(voice))
                continue;
            bAnyVoice = true;
            std::vector<CMidiTrackEvent*> events = lists[voice];
            // The voice's lyrics cut its notes and become its syllables.
            if (voice == 0)
                events.insert(events.end(), metas.begin(), metas.end());
            std::stable_sort(events.begin(), events.end(), [](const CMidiTrackEvent* a, const CMidiTrackEvent* b) {
                return a->GetDisplayTime() < b->GetDisplayTime();
            });
            ConvertVoice(events, pMidiMeasure, pMeasure, pOperator, voice, flags);
        }
        if (!bAnyVoice)
            ConvertVoice(metas, pMidiMeasure, pMeasure, pOperator, 0, flags);
    }
    if (flags.bAutoVoices)
        pMeasure->AutoVoices(pOperator);
    // Beamed first: a beamed group's stems point the way its notes lie together.
    if (flags.bAutoBeams)
        pMeasure->AutoBeamStems(pOperator);
    if (flags.bAutoStemDirs)
        pMeasure->AutoStemDirs(pOperator);
    if (bAnyNote)
        pMeasure->Show(pOperator, true);
    placing.reset();
    // A note that reaches the end of its measure without an end or a tie goes on in the note of
    // its pitch at the next measure's start, which takes its voice.
    if (CMidiMeasure* pNext = pMidiMeasure->GetNextMeasure()) {
        const int64_t length = pMidiMeasure->GetMeasureDuration();
        for (CMidiTrackEvent* pEvent : pMidiMeasure->GetEvents()) {
            CMidiNote* pNote = AsNoteOn(pEvent);
            if (!pNote || pNote->GetEnd() || pNote->GetNextTiedNote() || !pNote->GetLastScoreNote()
                || pNote->GetDisplayTime() + pNote->GetDisplayDuration() < length)
                continue;
            if (CMidiNote* pLater = pNext->FindNoteForTimePitchVoice(0, pNote->GetPitch())) {
                pLater->SetVoice(pNote->GetVoice());
                ties.emplace_back(pNote, pLater);
            }
        }
    }
    TieNotes(pMidiMeasure, ties);
    pMidiMeasure->SortEvents();
    // Linked only within one document: a first conversion fills a score whose mirror is made
    // afterwards.
    const CMidiTrack* pTrack = pMidiMeasure->GetTrack();
    const CMidi* pMidi = pTrack && pTrack->GetPart() ? pTrack->GetPart()->GetMidi() : nullptr;
    if (pMidi && pMidi->GetCorrespondingScore() && pMidi->GetCorrespondingScore() == ScoreOf(pMeasure))
        pMidiMeasure->SetCorrespondingScoreMeasure(pMeasure);
}

void CMidi2Score::TieNotes(CMidiMeasure* pMidiMeasure, PostponedTies& ties)
{
    if (!pMidiMeasure)
        return;
    for (CMidiTrackEvent* pEvent : pMidiMeasure->GetEvents()) {
        CMidiNote* pNote = AsNoteOn(pEvent);
        if (!pNote)
            continue;
        CMidiNote* pNext = pNote->GetNextTiedNote();
        if (pNext && pNext->GetPrevTiedNote() == pNote && pNote->GetLastScoreNote())
            ties.emplace_back(pNote, pNext);
        CMidiNote* pPrev = pNote->GetPrevTiedNote();
        if (pPrev && pPrev->GetNextTiedNote() == pNote && pNote->GetFirstScoreNote() && !pPrev->GetLastScoreNote())
            ties.emplace_back(pPrev, pNote);
    }
}

void CMidi2Score::CreatePostponedTies(const PostponedTies& ties, CPart*, CScoreOperator* pOperator)
{
    for (const auto& [pEarlier, pLater] : ties) {
        CMidiMeasure* pEarlierMidi = pEarlier->GetMeasure();
        CMidiMeasure* pLaterMidi = pLater->GetMeasure();
        if (!pEarlierMidi || !pLaterMidi)
            continue;
        CNoteBaseChunk* pFrom = pEarlier->GetLastScoreNote();
        CNoteBaseChunk* pTo = pLater->GetFirstScoreNote();
        if (!pFrom || !pTo)
            continue;
        auto* pFirst = dynamic_cast<CNoteChunk*>(pFrom);
        if (!pFirst)
            continue;
        while (CNoteChunk* pNextTied = pFirst->GetNextTiedNote())
            pFirst = pNextTied;
        if (pFirst != pTo)
            pFirst->TieWith(pOperator, pTo, false);
    }
}

void CMidi2Score::ReassociateMIDICorrespondences(CMidiMeasure* pMidiMeasure, CMeasure* pMeasure)
{
    if (!pMidiMeasure || !pMeasure)
        return;
    const int64_t length = pMidiMeasure->GetMeasureDuration();
    for (CMidiTrackEvent* pEvent : pMidiMeasure->GetEvents()) {
        CMidiNote* pNote = AsNoteOn(pEvent);
        if (!pNote)
            continue;
        const int voice = pNote->GetVoice();
        pNote->SetCorrespondingScoreNote(nullptr);
        if (length <= 0)
            continue;
        const auto time = static_cast<int32_t>(
            std::ceil(double(pNote->GetDisplayTime()) / double(length) * double(pMeasure->GetTimeWidth())));
        if (CNoteChunk* pChunk = NoteOfPitch(pMeasure->FindVEforTime(time, false), voice, pNote->GetPitch()))
            pNote->SetCorrespondingScoreNote(pChunk);
    }
}

void CMidi2Score::PrepareMidi(CMidi* pMidi, bool bByChannel, CScoreOperator* pOperator)
{
    (void)pOperator;
    if (pMidi && !pMidi->IsSplitDone())
        pMidi->SplitMidi0(bByChannel);
}

} // namespace vq
