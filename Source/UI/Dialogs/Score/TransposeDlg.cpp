#include "UI/Dialogs/Score/TransposeDlg.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "UI/Dialogs/General/ThinForm.h"

namespace vq {

namespace {

// Typed values beyond the caller's limits stay possible, as in a text field.
constexpr int kTypedLimit = 99;
constexpr int kMaxMeasure = 100000;

} // namespace

CTransposeDlg::CTransposeDlg(CScoreContext* pContext, const CSelection* pSelection, bool bSelection)
    : m_bSelection(bSelection), m_pContext(pContext)
{
    if (pSelection != nullptr && bSelection) {
        m_nFrom = pSelection->FindFirstSelectedMeasureNumber();
        m_nThrough = pSelection->FindLastSelectedMeasureNumber();
        m_nRange = kSelectedArea;
    }
}

void CTransposeDlg::ResetKeyAndClef(const CMeasure* pMeasure)
{
    if (pMeasure == nullptr)
        return;
    if (const CKeySignatureChunk* pKey = pMeasure->GetKeySignature())
        m_nKey = pKey->GetMidiValue();
    if (const CClefChunk* pClef = pMeasure->GetBeginingClef())
        m_nClef = pClef->GetClefType();
}

int CTransposeDlg::DoModal()
{
    CThinForm form(QStringLiteral("Transpose"));
    form.AddChoice(kIdType, QString(), &m_nType,
                   {QStringLiteral("By clef"), QStringLiteral("To a key"), QStringLiteral("By interval")});
    form.AddChoice(kIdDirection, QString(), &m_nDirection, {QStringLiteral("Up"), QStringLiteral("Down")});
    form.AddNumber(kIdKey, QStringLiteral("Key"), &m_nKey, -7, 7);
    form.AddNumber(kIdClef, QStringLiteral("Clef"), &m_nClef, 0, 255);
    form.AddNumber(kIdOctaves, QStringLiteral("Octaves"), &m_nOctaves, -kTypedLimit, kTypedLimit);
    form.AddNumber(kIdHalfSteps, QStringLiteral("Half steps"), &m_nHalfSteps, -kTypedLimit, kTypedLimit);
    form.AddChoice(kIdRange, QString(), &m_nRange,
                   {QStringLiteral("Entire score"), QStringLiteral("Selected area"), QStringLiteral("Measures")});
    form.AddNumber(kIdFrom, QStringLiteral("From"), &m_nFrom, 0, kMaxMeasure);
    form.AddNumber(kIdThrough, QStringLiteral("Through"), &m_nThrough, 0, kMaxMeasure);
    form.AddNumber(kIdPart, QStringLiteral("Part (0: all)"), &m_nPart, 0, kMaxMeasure);
    form.AddNumber(kIdVoice, QStringLiteral("Voice (0: all)"), &m_nVoice, 0, 4);
    form.AddCheck(kIdEnharmonic, QStringLiteral("Enharmonicaly"), &m_bEnharmonic);
    form.AddCheck(kIdAdjustStems, QStringLiteral("Adjust Stems"), &m_bAdjustStems);
    form.AddCheck(kIdSymbols, QStringLiteral("Transpose Symbols"), &m_bSymbols);
    form.AddCheck(kIdAskChord, QStringLiteral("Ask for New Chord Symbol"), &m_bAskChord);
    form.AddCheck(kIdMoveRests, QStringLiteral("Move rests"), &m_bMoveRests);
    form.AddNumber(kIdStrategy, QStringLiteral("Strategy"), &m_nStrategy, 0, 3);
    return form.DoModal();
}

} // namespace vq
