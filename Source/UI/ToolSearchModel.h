#pragma once
// The list behind the status bar's tool search: one entry per row of a fixed table of palette
// tools, each with the tool's icon and short text, its tool tip, its search name and its
// command. An entry is greyed out while its command's action is disabled.

#include <QtCore/QString>
#include <QtGui/QStandardItemModel>

#include <vector>

namespace vq {

class CToolSearchModel : public QStandardItemModel
{
public:
    // Matching runs on the search name, not on the text shown.
    static constexpr int kSearchNameRole = Qt::UserRole;
    static constexpr int kCommandRole = Qt::UserRole + 1;

    struct Row
    {
        int nCommand;
        QString strSearchName;
    };
    // The search names in the interface language, in list order; built on first use.
    static const std::vector<Row>& ToolSearchTable();

    explicit CToolSearchModel(QObject* pParent);
    ~CToolSearchModel() override;
};

} // namespace vq
