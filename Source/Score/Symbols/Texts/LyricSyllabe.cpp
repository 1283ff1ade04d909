/*
 * Holds one syllable of a lyric line, joins it with the one that follows, and describes, loads and
 * saves it. The empty flag steers all of these, and an empty syllable is stored as that flag
 * alone.
 */
#include "Score/Symbols/Texts/LyricSyllabe.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

namespace vq {

CLyricSyllabe::CLyricSyllabe(const CString& strText, char cSeparator, uint32_t nLine)
    : m_strText(strText), m_cSeparator(cSeparator), m_nLine(nLine), m_bEmpty(strText.IsEmpty())
{}

bool CLyricSyllabe::JoinWith(const CLyricSyllabe& other)
{
    if (other.m_bEmpty)
        return !m_bEmpty;
    // Takes over everything from the other syllable, its line and width included.
    if (m_bEmpty) {
        *this = other;
        return true;
    }
    // Line and width stay this syllable's own, while the separator comes from the later part:
    // "glo" with '-' joined by "ria" with ' ' gives "gloria" with ' '.
    m_strText += other.m_strText;
    m_cSeparator = other.m_cSeparator;
    return true;
}

CString CLyricSyllabe::GetDescription() const
{
    CString text;
    if (m_bEmpty)
        text.Format("\t%i: ---- empty lyric line\r\n", static_cast<int>(m_nLine));
    else
        text.Format("\t%i: \"%s\"\t '%c'\r\n", static_cast<int>(m_nLine), m_strText.GetString(), m_cSeparator);
    return text;
}

void CLyricSyllabe::LoadSelf(CZAZLoader& loader)
{
    uint8_t empty = 1;
    loader.GetNumber(empty);
    *this = CLyricSyllabe();
    // Any mark other than 0 ends the entry, so that the entries after it stay in step.
    if (empty != 0)
        return;
    uint8_t line = 0;
    uint8_t separator = ' ';
    loader.GetNumber(line);
    loader.GetNumber(separator);
    m_strText = loader.GetStringMFC(CEncodingConversion::kUtf8);
    m_nLine = line;
    m_cSeparator = static_cast<char>(separator);
    // The mark decides, not the text: a record marked 0 whose text has no characters still loads
    // as a syllable that is not empty.
    m_bEmpty = false;
}

void CLyricSyllabe::SaveSelf(CZAZSaver& saver) const
{
    saver.AddNumber(static_cast<uint8_t>(m_bEmpty ? 1 : 0));
    if (m_bEmpty)
        return;
    saver.AddNumber(static_cast<uint8_t>(m_nLine & 0xFF));
    saver.AddNumber(static_cast<uint8_t>(m_cSeparator));
    saver.AddStringMFC(m_strText, CEncodingConversion::kUtf8);
}

} // namespace vq
