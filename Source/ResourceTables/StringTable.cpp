#include "ResourceTables/StringTable.h"

#include "Mac/MacMFC/String.h"
#include "ResourceTables/StringTableRows.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace vq {

namespace {

const StringTableRow* FindRow(unsigned int nID)
{
    const std::span<const StringTableRow> rows = GetStringTableRows();
    const auto it = std::lower_bound(rows.begin(), rows.end(), nID,
                                     [](const StringTableRow& row, unsigned int id) { return row.id < id; });
    if (it == rows.end() || it->id != nID)
        return nullptr;
    return &*it;
}

} // namespace

CString GetMFCString(unsigned int nID)
{
    const StringTableRow* row = FindRow(nID);
    if (row == nullptr)
        return CString();
    if (!row->translate)
        return CString(row->text);
    // Translated anew on every call, so that a change of the installed translators shows at once.
    return CString(QCoreApplication::translate("QObject", row->text));
}

} // namespace vq
