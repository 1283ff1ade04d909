#pragma once
// The list behind the tool-search field of the status bars. The thin form holds no entries;
// the search over the commands completes it.

#include <QtCore/QAbstractListModel>

namespace vq {

class CToolSearchModel : public QAbstractListModel
{
public:
    explicit CToolSearchModel(QObject* pParent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
};

} // namespace vq
