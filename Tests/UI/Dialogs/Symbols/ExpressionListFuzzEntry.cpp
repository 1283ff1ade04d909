/*
 * Reads arbitrary bytes as a dictionary into a fresh list, then checks the number of terms and
 * each term in turn, answering false at the first broken rule. The result of the load is not
 * looked at, because terms kept from a refused input must obey the same rules.
 */
#include "UI/Dialogs/Symbols/ExpressionListFuzzEntry.h"

#include "UI/Dialogs/Symbols/ExpressionList.h"

#include <QtCore/QByteArray>

#include <string_view>

namespace vq::test {

bool FuzzExpressionList(const uint8_t* pData, size_t nSize)
{
    const QByteArray bytes(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    CExpressionList list;
    list.LoadBytes(bytes);
    // A line gives at most one term and the last line may lack its newline, so two newlines allow
    // three terms.
    if (list.GetEntries().size() > static_cast<size_t>(bytes.count('\n')) + 1)
        return false;
    for (const CExpressionList::Entry& entry : list.GetEntries()) {
        if (entry.nLanguage < CExpressionList::kItalian || entry.nLanguage > CExpressionList::kEnglish)
            return false;
        if (std::string_view(entry.strExpression.GetString()).find('|') != std::string_view::npos)
            return false;
        // An equal term earlier in the list may be the one that answers, so the language found is
        // held to the valid range and not to this entry's own.
        const int nFound = list.FindLanguage(entry.strExpression.GetString());
        if (nFound < CExpressionList::kItalian || nFound > CExpressionList::kEnglish)
            return false;
    }
    return true;
}

} // namespace vq::test
