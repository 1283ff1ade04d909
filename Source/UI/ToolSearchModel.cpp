#include "UI/ToolSearchModel.h"

namespace vq {

CToolSearchModel::CToolSearchModel(QObject* pParent) : QAbstractListModel(pParent)
{
    setObjectName(QStringLiteral("CToolSearchModel"));
}

int CToolSearchModel::rowCount(const QModelIndex&) const
{
    return 0;
}

QVariant CToolSearchModel::data(const QModelIndex&, int) const
{
    return QVariant();
}

} // namespace vq
