/*
 * Loads arbitrary bytes over a document that already holds one page, then checks either that a
 * failed load left that page alone or that saving, loading and saving again gives the same text.
 */
#include "Exchange/DocData/DocDataFuzzEntry.h"

#include "Exchange/DocData/DocData.h"

#include <sstream>
#include <string>

namespace vq::test {

bool FuzzDocData(const uint8_t* pData, size_t nSize)
{
    docdata::DocData document;
    // The catch block below looks for exactly this page and symbol after a failed load.
    document.getPage(7).symbols.emplace_back(docdata::Symbol::unknown, docdata::Rect(1, 2, 3, 4));
    std::istringstream in(std::string(reinterpret_cast<const char*>(pData), nSize));
    try {
        document.load(in);
    } catch (const docdata::ParseError&) {
        // Nothing read may be kept from a text that failed.
        return document.pages().size() == 1 && document.pages().front().number == 7
               && document.pages().front().symbols.size() == 1;
    }
    std::ostringstream first;
    document.save(first);
    docdata::DocData again;
    std::istringstream written(first.str());
    try {
        again.load(written);
    } catch (const docdata::ParseError&) {
        // Text that save itself wrote must load.
        return false;
    }
    std::ostringstream second;
    again.save(second);
    return second.str() == first.str() && again.pages().size() == document.pages().size();
}

} // namespace vq::test
