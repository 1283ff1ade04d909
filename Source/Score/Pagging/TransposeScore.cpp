#include "Score/Pagging/TransposeScore.h"

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace vq {

namespace {

constexpr int kHalfStepsPerFifth = 7;
constexpr int kOctave = 12;
constexpr int kLowestPitch = 0;
constexpr int kHighestPitch = 127;

} // namespace

CTransposeScore::CTransposeScore(CScoreContext* pContext, const CSelection* pSelection, int, int, int, int, int nNewKey,
                                 int, int nVoice, bool, bool, int nType, int, int, bool)
    : m_pContext(pContext), m_pSelection(std::make_unique<CSelection>()), m_nNewKey(nNewKey), m_nVoice(nVoice),
      m_nType(nType)
{
    if (pSelection != nullptr)
        *m_pSelection = *pSelection;
    if (m_pSelection->GetMeasures().empty())
        m_pSelection->GetMeasuresFromChunks();
}

CTransposeScore::~CTransposeScore() = default;

int CTransposeScore::HalfStepsForKeyChange(int nFifths, int nDirection)
{
    const int nUp = ((nFifths * kHalfStepsPerFifth) % kOctave + kOctave) % kOctave;
    return nDirection == kDirectionDown && nUp != 0 ? nUp - kOctave : nUp;
}

void CTransposeScore::SetupTranspose(CScoreOperator* pOperator, int nFirst, int nSecond, int)
{
    m_pOperator = pOperator;
    switch (m_nType) {
    case kToKey:
        m_nHalfSteps = HalfStepsForKeyChange(nFirst, nSecond);
        break;
    case kByInterval:
        m_nHalfSteps = nSecond == kDirectionDown ? -std::abs(nFirst) : nFirst;
        break;
    default:
        break;
    }
}

int CTransposeScore::Transpose()
{
    CProgressInterface progress(
        [this](CProgressInterface*) {
            Run();
            return true;
        },
        false);
    progress.Run();
    return 1;
}

void CTransposeScore::Run()
{
    if (m_nType != kToKey && m_nType != kByInterval) {
        m_bFailed = true;
        return;
    }
    // The sounding pitches are read before anything moves, since a changed key or accidental
    // changes how the notes after it sound.
    std::vector<std::pair<CNoteChunk*, int>> notes;
    std::vector<CKeySignatureChunk*> keys;
    for (CMeasure* pMeasure : m_pSelection->GetMeasures()) {
        // The keys that start in the range.
        CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
        if (pKey != nullptr && pKey->GetFirstMeasure() == pMeasure)
            keys.push_back(pKey);
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
            for (int slot = 0; pVE != nullptr && slot < CVerticalEventChunk::kVoices; ++slot) {
                auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(slot));
                if (pStem == nullptr || (m_nVoice >= 0 && pStem->GetVoice() != m_nVoice))
                    continue;
                for (CNoteChunk* pNote : pStem->GetNotes())
                    notes.emplace_back(pNote, pNote->GetMidiPitch(false));
            }
        }
    }
    for (const auto& [pNote, nPitch] : notes) {
        const int nTarget = nPitch + m_nHalfSteps;
        if (nTarget < kLowestPitch || nTarget > kHighestPitch) {
            m_bFailed = true;
            return;
        }
    }
    if (m_nType == kToKey) {
        for (CKeySignatureChunk* pKey : keys) {
            const uint8_t nKind = m_nNewKey > 0   ? CKeySignatureChunk::kSharps
                                  : m_nNewKey < 0 ? CKeySignatureChunk::kFlats
                                                  : pKey->GetKind();
            pKey->Set(m_pOperator, std::abs(m_nNewKey), nKind, pKey->GetCourtesy());
        }
    }
    for (const auto& [pNote, nPitch] : notes)
        pNote->SetMidiPitchFinal(nPitch + m_nHalfSteps, m_pOperator);
}

} // namespace vq
