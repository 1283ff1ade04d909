/*
 * Turns property text into plug-in rows and back, so a test can compare a model's state as plain
 * strings. The page hands its two member models to the base widget in OnSetModels, and its add and
 * reset hooks change only the library model. Tests then read the result through Rows,
 * ComposeProperties or the list view's current row.
 */
#pragma once
// A plug-in list of the tests (its property string is "name|flags" items, its tool tips "tip"
// and the row) and a plug-in page on two of them.

#include "Playback/Setup/NativePluginsManagerWidget.h"
#include "Playback/Setup/NativePluginsModel.h"

#include <QtWidgets/QListView>

#include <QtCore/QStringList>

#include <memory>
#include <string>

namespace vq::test {

class TestPlugin : public CNativePluginsModel::Plugin
{
public:
    using CNativePluginsModel::Plugin::Plugin;
    // Copies as TestPlugin, so a clone keeps this class and can itself be cloned.
    std::unique_ptr<CNativePluginsModel::Plugin> Clone() const override { return std::make_unique<TestPlugin>(*this); }
};

inline std::unique_ptr<CNativePluginsModel::Plugin> Make(const char* pszName, uint8_t nFlags)
{
    return std::make_unique<TestPlugin>(CString(pszName), nFlags);
}

class TestPluginsModel : public CNativePluginsModel
{
public:
    explicit TestPluginsModel(uint32_t nPropertyId) : CNativePluginsModel(nPropertyId, nullptr) {}
    void ParseProperties(const std::string& text) override
    {
        // Parsing replaces the list: without this, a second parse would append to the old rows.
        Clear();
        for (const QString& item : QString::fromStdString(text).split(u';', Qt::SkipEmptyParts)) {
            const QStringList fields = item.split(u'|');
            // Inserting at Count() keeps the text's order. An item without flags gets 0, since
            // value(1) is then empty; the cast keeps the low eight bits, so "A|257" gets flags 1.
            InsertPlugin(Make(fields[0].toUtf8().constData(), static_cast<uint8_t>(fields.value(1).toInt())), Count());
        }
    }
    std::string ComposeProperties() const override
    {
        std::string text;
        // The separator goes before each row but the first, so two rows give "A|1;B|2" and an
        // empty list gives an empty string.
        for (int i = 0; i < Count(); ++i)
            text += (i > 0 ? ";" : "") + std::string(GetPlugin(i)->m_strName.GetString()) + "|"
                    + std::to_string(GetPlugin(i)->m_nFlags);
        return text;
    }
    QString GetToolTip(int nRow) const override { return QStringLiteral("tip %1").arg(nRow); }
    // Names in order, the main one marked.
    std::string Rows() const
    {
        std::string rows;
        for (int i = 0; i < Count(); ++i)
            rows += std::string(i > 0 ? " " : "") + GetPlugin(i)->m_strName.GetString()
                    + (GetPlugin(i)->IsMain() ? "*" : "");
        return rows;
    }
};

// A page of the test: its models on two properties, Add adds "Added", Reset restores "Lib".
class TestPluginsPage : public CNativePluginsManagerWidget
{
public:
    static constexpr uint32_t kLibraryId = 8374;
    static constexpr uint32_t kPluginsId = 1824;

    void OnSetModels() override
    {
        ++m_nSetModels;
        SetLibraryModel(&m_library);
        SetPluginsModel(&m_plugins);
    }
    void OnAddPlugin() override { m_library.AddPlugin(Make("Added", CNativePluginsModel::Plugin::kInstrument)); }
    void OnReset() override { m_library.ParseProperties("Lib|2"); }
    QListView* View() const { return findChild<QListView*>(QStringLiteral("listViewLibrary")); }
    // Gives -1 while no row is current. The list view must already exist, as View() returns null
    // without it.
    int CurrentRow() const { return View()->currentIndex().row(); }
    void Choose(int nRow) { View()->setCurrentIndex(m_library.index(nRow, 0)); }

    TestPluginsModel m_library{kLibraryId};
    TestPluginsModel m_plugins{kPluginsId};
    int m_nSetModels = 0;
};

} // namespace vq::test
