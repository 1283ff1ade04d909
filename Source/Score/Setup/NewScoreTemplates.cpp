/*
 * Parses a whitespace-separated text into a fixed array of score templates, each with its list of
 * staves. Loading reads the whole file, clears the old list and then takes tokens strictly in
 * order through one reader, so the sequence of the read calls is the file format. Lookup by id
 * searches just the entries filled so far.
 */
#include "Score/Setup/NewScoreTemplates.h"

#include "Score/ScoreLogging.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <cstring>

namespace vq {

namespace {

// Whitespace-separated tokens of a text; past the last one every token is empty.
class CTokenReader
{
public:
    explicit CTokenReader(const QByteArray& text) : m_text(text) {}

    // Blanks are skipped first, so trailing line breaks count as the end of the text.
    bool AtEnd()
    {
        SkipBlanks();
        return m_nPos >= m_text.size();
    }

    QByteArray Next()
    {
        SkipBlanks();
        const qsizetype nStart = m_nPos;
        while (m_nPos < m_text.size() && !IsBlank(m_text[m_nPos]))
            ++m_nPos;
        return m_text.mid(nStart, m_nPos - nStart);
    }

    // The token's decimal value; 0 when it is not a whole number.
    int NextInt()
    {
        bool bOk = false;
        // The whole token has to convert: "12abc" and a number beyond the int range both give 0.
        const int nValue = Next().toInt(&bOk, 10);
        return bOk ? nValue : 0;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
    void SkipBlanks()
    {
        while (m_nPos < m_text.size() && IsBlank(m_text[m_nPos]))
            ++m_nPos;
    }

    // Held by reference, so the text must outlive the reader.
    const QByteArray& m_text;
    qsizetype m_nPos = 0;
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// A staff takes exactly eight tokens. Adding, dropping or swapping a read shifts the meaning of
// everything after it.
void ReadStaff(CTokenReader& reader, CNewScoreTemplates::StaffInfo& staff)
{
    staff.m_nLineSpacing[0] = reader.NextInt();
    staff.m_nLineSpacing[1] = reader.NextInt();
    staff.m_nTemplateIndex = reader.NextInt();
    staff.m_nDistance[0] = reader.NextInt();
    staff.m_nDistance[1] = reader.NextInt();
    staff.m_nBrackets = CNewScoreTemplates::Hex(CString(reader.Next().toStdString()));
    staff.m_nClef = reader.NextInt();
    staff.m_nKeySignature = reader.NextInt();
}

} // namespace

CNewScoreTemplates::CNewScoreTemplates()
{
    // If the resource does not open, the object is still usable, with a count of 0.
    Load(CString(kResourcePath));
}

void CNewScoreTemplates::Clear()
{
    // Resetting the entries matters because a shorter or incomplete text would otherwise leave
    // staves of the previous list behind.
    for (TemplateInfo& info : m_templates)
        info = TemplateInfo();
    m_nCount = 0;
}

bool CNewScoreTemplates::Load(const CString& strPath)
{
    QFile file{QString(strPath)};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcScore) << "Cannot open the new-score templates" << file.fileName();
        Clear();
        return false;
    }
    LoadFromText(file.readAll());
    return true;
}

void CNewScoreTemplates::LoadFromText(const QByteArray& text)
{
    Clear();
    CTokenReader reader(text);
    const int nStored = reader.NextInt();
    // A negative count skips the loop and leaves the list empty; with more than 20, the surplus
    // templates are not read.
    const int nTemplates = nStored > kMaxTemplates ? kMaxTemplates : nStored;
    for (int t = 0; t < nTemplates; ++t) {
        TemplateInfo& info = m_templates[t];
        info.m_strId = CString(reader.Next().toStdString());
        info.m_strFile = CString(reader.Next().toStdString());
        info.m_nSystems[0] = reader.NextInt();
        info.m_nSystems[1] = reader.NextInt();
        // The unclamped number is kept for the loop below. With 40 staves, 32 are stored, 8 go to
        // the scratch entry and m_nStaves becomes 32.
        const int nStaves = reader.NextInt();
        info.m_nMeasures = reader.NextInt();
        // Both flag tokens must be present, as another word in their place is consumed and reads
        // as false.
        info.m_bTablature = reader.Next() == "T";
        info.m_bPercussion = reader.Next() == "P";
        info.m_nStaves = nStaves < 0 ? 0 : (nStaves > kMaxStaves ? kMaxStaves : nStaves);
        // Staff lines beyond the template's room are read into a scratch entry, so that the
        // next template starts at its own id; a text that ends early stops the reading.
        StaffInfo scratch;
        for (int s = 0; s < nStaves && !reader.AtEnd(); ++s)
            ReadStaff(reader, s < kMaxStaves ? info.m_staves[s] : scratch);
        if (nStaves > kMaxStaves)
            qCWarning(lcScore) << "New-score template" << QString(info.m_strId) << "has" << nStaves
                               << "staves; only the first" << kMaxStaves << "are kept";
        m_nCount = t + 1;
    }
}

int CNewScoreTemplates::Hex(const CString& strToken)
{
    if (strToken.GetLength() != 6)
        return 0;
    // The first two characters are not checked. "0x0102" gives 0 + 256 + 0 + 2 = 258.
    return HexDigit(strToken[2]) * 4096 + HexDigit(strToken[3]) * 256 + HexDigit(strToken[4]) * 16
           + HexDigit(strToken[5]);
}

int CNewScoreTemplates::FindTemplateById(const CString& strId) const
{
    for (int t = 0; t < m_nCount; ++t) {
        const CString& strOwn = m_templates[t].m_strId;
        // Ids are compared byte by byte, so case matters. The lengths must agree first, which
        // keeps memcmp within both strings.
        if (strOwn.GetLength() == strId.GetLength()
            && std::memcmp(strOwn.GetString(), strId.GetString(), static_cast<size_t>(strId.GetLength())) == 0)
            return t;
    }
    return -1;
}

} // namespace vq
