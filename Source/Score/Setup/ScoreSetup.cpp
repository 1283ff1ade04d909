#include "Score/Setup/ScoreSetup.h"

#include "ResourceTables/StringTable.h"

namespace vq {

namespace {

// At most nMaxBytes of the UTF-8 text, never ending inside a character.
CString CutAtCharacter(const CString& strText, int nMaxBytes)
{
    if (strText.GetLength() <= nMaxBytes)
        return strText;
    int nLength = nMaxBytes;
    // Step back over continuation bytes to the lead byte of the character that does not fit.
    while (nLength > 0 && (static_cast<unsigned char>(strText[nLength]) & 0xC0) == 0x80)
        --nLength;
    return CString(strText.GetString(), nLength);
}

} // namespace

CScoreSetup::CScoreSetup() : m_strTitle(CutAtCharacter(GetMFCString(kUntitledStringID), kMaxDefaultTitleBytes)) {}

void CScoreSetup::ZeroClefsAndSignatures()
{
    for (int i = 0; i < kMaxStaves; ++i) {
        m_clefs[i] = kTrebleClef;
        m_keySignatures[i] = 0;
    }
}

} // namespace vq
