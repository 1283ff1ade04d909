#pragma once
// A list of plug-ins kept in a hidden string property: the library the user chooses from, or
// the plug-ins a device plays. At most one plug-in per name; a main plug-in, if any, stands in
// row 0 and the others follow in name order as they were added. The property string's format
// belongs to the subclass.

#include "Mac/MacMFC/String.h"

#include <QtCore/QAbstractListModel>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vq {

class CNativePluginsModel : public QAbstractListModel
{
public:
    class Plugin
    {
    public:
        static constexpr uint8_t kMain = 0x1;
        // A plug-in that may be the main one; one without the bit is an effect.
        static constexpr uint8_t kInstrument = 0x2;

        Plugin(const CString& strName, uint8_t nFlags) : m_strName(strName), m_nFlags(nFlags) {}
        virtual ~Plugin() = default;
        virtual std::unique_ptr<Plugin> Clone() const = 0;

        bool IsMain() const { return (m_nFlags & kMain) != 0; }
        bool IsInstrument() const { return (m_nFlags & kInstrument) != 0; }

        CString m_strName;
        uint8_t m_nFlags;

    protected:
        Plugin(const Plugin&) = default;
        Plugin& operator=(const Plugin&) = default;
    };

    CNativePluginsModel(uint32_t nPropertyId, QObject* pParent);
    ~CNativePluginsModel() override;

    void LoadFromProperties();
    void SaveToProperties() const;
    void ClearProperties() const;

    // False, and the plug-in dropped, when one of that name is listed.
    bool AddPlugin(std::unique_ptr<Plugin> pPlugin);
    void RemovePlugin(const CString& strName);
    void RemovePlugin(const QModelIndex& index);
    bool InsertPlugin(std::unique_ptr<Plugin> pPlugin, int nRow);
    QModelIndex GetPluginIdx(const CString& strName) const;
    int Find(const CString& strName) const;
    bool HasMain() const;
    void Clear();
    const Plugin* GetPlugin(int nRow) const;
    int Count() const { return static_cast<int>(m_plugins.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole) const override;

    virtual void ParseProperties(const std::string& text) = 0;
    virtual std::string ComposeProperties() const = 0;
    virtual QString GetToolTip(int nRow) const = 0;

    uint32_t GetPropertyId() const { return m_nPropertyId; }

private:
    uint32_t m_nPropertyId;
    std::vector<std::unique_ptr<Plugin>> m_plugins;
};

} // namespace vq
