// A staff's way to the score's instrument-template table (the score's voice table), whose entry
// gives the staff's voices their name, abbreviation, program and transposition by default.

#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/Voices.h"

#include <cstring>
#include <string>

namespace vq {

namespace {

// The stored texts end at their first NUL or at the end of their field.
template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(std::string(field, strnlen(field, N)));
}

const CVoices* TableOf(const CSystemManager& manager)
{
    const CPart* pPart = manager.GetPart();
    CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    return pScore ? &pScore->GetVoices() : nullptr;
}

} // namespace

bool CStaff::SetTemplateIndexDirect(int nIndex)
{
    const CVoices* pTable = GetInstrumentTemplates();
    const int count = pTable ? pTable->GetCount() : CVoices::kMaxVoices;
    if (nIndex < 0 || nIndex >= count) {
        qCWarning(lcScore) << "refused instrument template" << nIndex << "outside the table of" << count;
        return false;
    }
    m_nTemplateIndex = nIndex;
    return true;
}

const CVoices* CStaff::GetInstrumentTemplates() const
{
    return m_pManager ? TableOf(*m_pManager) : nullptr;
}

std::optional<CInstrumentTemplate> CSystemManager::GetInstrumentTemplate(int nIndex) const
{
    const CVoices* pTable = TableOf(*this);
    // The index comes from the staff's record: one past the table names nothing.
    if (!pTable || nIndex < 0 || nIndex >= pTable->GetCount())
        return std::nullopt;
    const tagVoice& voice = pTable->GetVoice(nIndex);
    CInstrumentTemplate entry;
    entry.program = voice.program;
    entry.transposition = voice.transposition;
    entry.percussion = voice.percussion != 0;
    entry.colour = voice.colour;
    entry.strName = FieldText(voice.name);
    entry.strAbbreviation = FieldText(voice.abbreviation);
    return entry;
}

} // namespace vq
