/*
 * Keeps plug-ins in row order and tells attached Qt views of each change through the model's begin
 * and end calls. AddPlugin chooses the row and InsertPlugin does the insertion, while removal,
 * lookup and display go by name. Loading hands the property text to the subclass's
 * ParseProperties, and saving writes back what ComposeProperties returns. Edits reach the property
 * only through SaveToProperties or ClearProperties.
 */
#include "Playback/Setup/NativePluginsModel.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"

#include <cstring>

namespace vq {

namespace {

// Names compare byte by byte, as the stored strings do.
int CompareNames(const CString& a, const CString& b)
{
    return std::strcmp(a.GetString(), b.GetString());
}

} // namespace

CNativePluginsModel::CNativePluginsModel(uint32_t nPropertyId, QObject* pParent)
    : QAbstractListModel(pParent), m_nPropertyId(nPropertyId)
{}

CNativePluginsModel::~CNativePluginsModel() = default;

void CNativePluginsModel::LoadFromProperties()
{
    // Without an application object the text stays empty, and the subclass still gets to parse it.
    std::string text;
    if (const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        text = pOwner->GetHiddenPropertyValue_string(m_nPropertyId).ToStdString();
    ParseProperties(text);
}

void CNativePluginsModel::SaveToProperties() const
{
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        pOwner->SetHiddenPropertyValue_string(m_nPropertyId, CString(ComposeProperties()));
}

void CNativePluginsModel::ClearProperties() const
{
    // Only the stored string is emptied; the rows in memory stay.
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        pOwner->SetHiddenPropertyValue_string(m_nPropertyId, CString());
}

bool CNativePluginsModel::AddPlugin(std::unique_ptr<Plugin> pPlugin)
{
    if (pPlugin == nullptr || Find(pPlugin->m_strName) >= 0)
        return false;
    if (pPlugin->IsMain()) {
        // The name is copied because RemovePlugin goes on comparing against its argument while the
        // plug-in that owns the string is being erased.
        if (HasMain())
            RemovePlugin(CString(m_plugins.front()->m_strName));
        return InsertPlugin(std::move(pPlugin), 0);
    }
    // The scan starts below the main plug-in, whatever its name. With main Z in row 0, then A and
    // C, adding B passes A, stops at C and inserts at row 2.
    int nRow = HasMain() ? 1 : 0;
    while (nRow < Count()
           && CompareNames(m_plugins[static_cast<std::size_t>(nRow)]->m_strName, pPlugin->m_strName) <= 0)
        ++nRow;
    return InsertPlugin(std::move(pPlugin), nRow);
}

void CNativePluginsModel::RemovePlugin(const CString& strName)
{
    const int nFirst = Find(strName);
    if (nFirst < 0)
        return;
    beginRemoveRows(QModelIndex(), nFirst, nFirst);
    // Names are unique when plug-ins come in through AddPlugin, so the one row announced matches
    // the one erased.
    std::erase_if(m_plugins, [&strName](const std::unique_ptr<Plugin>& p) { return p->m_strName == strName; });
    endRemoveRows();
}

void CNativePluginsModel::RemovePlugin(const QModelIndex& index)
{
    if (index.isValid())
        RemovePlugin(CString(data(index, Qt::DisplayRole).toString().toUtf8().constData()));
}

bool CNativePluginsModel::InsertPlugin(std::unique_ptr<Plugin> pPlugin, int nRow)
{
    // nRow must lie in 0 to Count(); neither it nor the name is checked here.
    beginInsertRows(QModelIndex(), nRow, nRow);
    m_plugins.insert(m_plugins.begin() + nRow, std::move(pPlugin));
    endInsertRows();
    return true;
}

QModelIndex CNativePluginsModel::GetPluginIdx(const CString& strName) const
{
    const int nRow = Find(strName);
    return nRow >= 0 ? index(nRow, 0) : QModelIndex();
}

int CNativePluginsModel::Find(const CString& strName) const
{
    for (std::size_t i = 0; i < m_plugins.size(); ++i) {
        if (m_plugins[i]->m_strName == strName)
            return static_cast<int>(i);
    }
    return -1;
}

bool CNativePluginsModel::HasMain() const
{
    return !m_plugins.empty() && m_plugins.front()->IsMain();
}

void CNativePluginsModel::Clear()
{
    beginResetModel();
    m_plugins.clear();
    endResetModel();
}

const CNativePluginsModel::Plugin* CNativePluginsModel::GetPlugin(int nRow) const
{
    return nRow >= 0 && nRow < Count() ? m_plugins[static_cast<std::size_t>(nRow)].get() : nullptr;
}

int CNativePluginsModel::rowCount(const QModelIndex&) const
{
    return Count();
}

QVariant CNativePluginsModel::data(const QModelIndex& index, int nRole) const
{
    const Plugin* pPlugin = index.isValid() ? GetPlugin(index.row()) : nullptr;
    if (pPlugin == nullptr)
        return {};
    if (nRole == Qt::DisplayRole)
        return QString::fromUtf8(pPlugin->m_strName.GetString());
    if (nRole == Qt::ToolTipRole)
        return GetToolTip(index.row());
    return {};
}

} // namespace vq
