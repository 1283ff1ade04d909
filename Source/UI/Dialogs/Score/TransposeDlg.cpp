#include "UI/Dialogs/Score/TransposeDlg.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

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
    CThinForm form(QObject::tr("Transpose"));
    form.AddChoice(kIdType, QString(), &m_nType,
                   {QObject::tr("By clef"), QObject::tr("To a key"), QObject::tr("By interval")});
    form.AddChoice(kIdDirection, QString(), &m_nDirection, {QObject::tr("Up"), QObject::tr("Down")});
    form.AddNumber(kIdKey, QObject::tr("Key"), &m_nKey, -7, 7);
    form.AddNumber(kIdClef, QObject::tr("Clef"), &m_nClef, 0, 255);
    form.AddNumber(kIdOctaves, QObject::tr("Octaves"), &m_nOctaves, -kTypedLimit, kTypedLimit);
    form.AddNumber(kIdHalfSteps, QObject::tr("Half steps"), &m_nHalfSteps, -kTypedLimit, kTypedLimit);
    form.AddChoice(kIdRange, QString(), &m_nRange,
                   {QObject::tr("Entire score"), QObject::tr("Selected area"), QObject::tr("Measures")});
    form.AddNumber(kIdFrom, QObject::tr("From"), &m_nFrom, 0, kMaxMeasure);
    form.AddNumber(kIdThrough, QObject::tr("Through"), &m_nThrough, 0, kMaxMeasure);
    form.AddNumber(kIdPart, QObject::tr("Part (0: all)"), &m_nPart, 0, kMaxMeasure);
    form.AddNumber(kIdVoice, QObject::tr("Voice (0: all)"), &m_nVoice, 0, 4);
    form.AddCheck(kIdEnharmonic, QObject::tr("Enharmonicaly"), &m_bEnharmonic);
    form.AddCheck(kIdAdjustStems, QObject::tr("Adjust Stems"), &m_bAdjustStems);
    form.AddCheck(kIdSymbols, QObject::tr("Transpose Symbols"), &m_bSymbols);
    form.AddCheck(kIdAskChord, QObject::tr("Ask for New Chord Symbol"), &m_bAskChord);
    form.AddCheck(kIdMoveRests, QObject::tr("Move rests"), &m_bMoveRests);
    form.AddNumber(kIdStrategy, QObject::tr("Strategy"), &m_nStrategy, 0, 3);
    return form.DoModal();
}

} // namespace vq
