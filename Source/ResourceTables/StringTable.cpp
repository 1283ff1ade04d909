#include "ResourceTables/StringTable.h"

#include "Mac/MacMFC/String.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <iterator>

namespace vq {

namespace {

struct StringRow
{
    unsigned int id;
    const char* text;
};

// Sorted by id. The rows are filled in from the string catalogue.
constexpr StringRow kRows[] = {
    {0, nullptr},
};

const StringRow* FindRow(unsigned int nID)
{
    const auto* begin = std::begin(kRows);
    const auto* end = std::end(kRows);
    const auto* it = std::lower_bound(begin, end, nID, [](const StringRow& row, unsigned int id) { return row.id < id; });
    if (it == end || it->id != nID || it->text == nullptr)
        return nullptr;
    return it;
}

} // namespace

CString GetMFCString(unsigned int nID)
{
    const StringRow* row = FindRow(nID);
    if (row == nullptr)
        return CString();
    return CString(QCoreApplication::translate("QObject", row->text));
}

} // namespace vq
