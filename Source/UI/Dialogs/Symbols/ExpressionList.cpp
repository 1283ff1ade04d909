/*
 * Reads the dictionary of terms into one flat list and answers the expression dialog's queries
 * from it. Load checks that the file can be opened and is not too large, then hands the bytes to
 * LoadBytes, which tags each term with the language of the last known header. The queries scan
 * m_entries from the front, so file order decides both the order shown and which of two equal
 * terms wins.
 */
#include "UI/Dialogs/Symbols/ExpressionList.h"

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "UI/UiLogging.h"

#include <QtCore/QFile>
#include <QtCore/QString>

namespace vq {

namespace {

// Lines of this many characters or fewer, empty ones among them, hold nothing.
constexpr int kShortestLine = 3;

struct Header
{
    const char* pszName;
    int nLanguage;
};

// Names are in lower case because LoadBytes lowers the header line before comparing.
constexpr Header kHeaders[] = {
    {"@italian", CExpressionList::kItalian},
    {"@german", CExpressionList::kGerman},
    {"@french", CExpressionList::kFrench},
    {"@english", CExpressionList::kEnglish},
};

} // namespace

// Nothing is cleared first, so loading the same file twice lists every term twice.
ExpressionListLoad CExpressionList::Load(const char* pszPath)
{
    QFile file(QString::fromUtf8(pszPath != nullptr ? pszPath : ""));
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcUi) << "expression dictionary" << file.fileName() << "not found";
        return ExpressionListLoad::kNotFound;
    }
    // Read one byte past the bound, so that a file of more than it is known without reading it all.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize) {
        qCWarning(lcUi) << "expression dictionary" << file.fileName() << "is larger than" << kMaxFileSize
                        << "bytes; not read";
        return ExpressionListLoad::kTooLarge;
    }
    return LoadBytes(bytes);
}

ExpressionListLoad CExpressionList::LoadBytes(const QByteArray& bytes)
{
    // Latin-1 maps each byte to one character, so line lengths below are byte counts as well.
    const QString text = QString::fromLatin1(bytes);
    // Terms ahead of the first header count as Italian.
    int nLanguage = kItalian;
    qsizetype nStart = 0;
    while (nStart < text.size()) {
        qsizetype nEnd = text.indexOf(QLatin1Char('\n'), nStart);
        if (nEnd < 0)
            nEnd = text.size();
        // Measured before trimming, so surrounding blanks and a carriage return count: 1023
        // characters pass, 1024 stop the reading.
        if (nEnd - nStart > kMaxLineLength) {
            qCWarning(lcUi) << "expression dictionary: a line of more than" << kMaxLineLength
                            << "characters ends the reading";
            return ExpressionListLoad::kLineTooLong;
        }
        const QString line = text.mid(nStart, nEnd - nStart).trimmed();
        nStart = nEnd + 1;
        if (line.size() <= kShortestLine)
            continue;
        // A header never becomes a term, and an unknown one leaves the current language in force.
        if (line.startsWith(QLatin1Char('@'))) {
            const QString name = line.toLower();
            for (const Header& header : kHeaders)
                if (name == QLatin1String(header.pszName))
                    nLanguage = header.nLanguage;
            continue;
        }
        Entry entry;
        entry.nLanguage = nLanguage;
        // Only the first bar splits: "a|b|c" gives the term "a" and the meaning "b|c". Without a
        // bar the whole line is the meaning and the term stays empty.
        const qsizetype nBar = line.indexOf(QLatin1Char('|'));
        if (nBar >= 0) {
            entry.strExpression = CString(line.left(nBar));
            entry.strDescription = CString(line.mid(nBar + 1));
        } else {
            entry.strDescription = CString(line);
        }
        m_entries.push_back(std::move(entry));
    }
    return ExpressionListLoad::kLoaded;
}

void CExpressionList::FillForLanguage(CComboBox& comboBox, int nLanguage) const
{
    comboBox.ResetContent();
    for (const Entry& entry : m_entries)
        if (entry.nLanguage == nLanguage)
            comboBox.AddString(entry.strExpression.GetString());
}

// Decodes both sides to QString so that case folding covers accented letters too: "É" equals "é",
// which a bytewise comparison would miss. The result points into m_entries, and both callers copy
// what they need from it at once.
const CExpressionList::Entry* CExpressionList::Find(const char* pszText) const
{
    const QString text = QString::fromUtf8(pszText != nullptr ? pszText : "");
    for (const Entry& entry : m_entries)
        if (QString::fromUtf8(entry.strExpression.GetString()).compare(text, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

CString CExpressionList::FindDescription(const char* pszText) const
{
    const Entry* pEntry = Find(pszText);
    return pEntry != nullptr ? pEntry->strDescription : CString();
}

int CExpressionList::FindLanguage(const char* pszText) const
{
    const Entry* pEntry = Find(pszText);
    return pEntry != nullptr ? pEntry->nLanguage : kItalian;
}

} // namespace vq
