// The German catalogue against what the program shows: every menu and pop-up text, every tab
// of the tab bar, the status bar's texts and every text of the dialog forms has a German entry
// in its translation context. The test lists the texts without one.

#include "ResourceTables/StringTableRows.h"
#include "TestsDir.h"
#include "UI/BlueTabBar.h"
#include "UI/Menus/MenuTables.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTabWidget>

#include <set>
#include <string>
#include <utility>

namespace vq::test {
namespace {

using Texts = std::set<std::pair<std::string, QString>>; // context, source text

bool HasWords(const QString& strText)
{
    static const QRegularExpression kLetter(QStringLiteral("[A-Za-z]"));
    return strText.contains(kLetter);
}

void CollectMenu(const CMenu::MenuNode& node, const QString& strAbout, Texts& texts)
{
    if (node.kind == CMenu::MenuNode::kSeparator)
        return;
    // The About item's text is its translated word and the program's name.
    if (node.text != strAbout)
        texts.emplace("QObject", node.text);
    for (const CMenu::MenuNode& child : node.children)
        CollectMenu(child, strAbout, texts);
}

// The texts of the forms: each form's class is its context; texts marked not to be
// translated are left out.
void CollectForms(Texts& texts)
{
    QDirIterator it(QStringLiteral(VQ_TESTS_DIR "/../Source"), {QStringLiteral("*.ui")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QXmlStreamReader xml(&file);
        std::string strContext;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("class") && strContext.empty()) {
                strContext = xml.readElementText().toStdString();
            } else if (xml.name() == QLatin1String("string")) {
                const bool bNoTranslation = xml.attributes().value(QLatin1String("notr")) == QLatin1String("true");
                const QString strText = xml.readElementText();
                if (!bNoTranslation)
                    texts.emplace(strContext, strText);
            }
        }
    }
}

TEST(GermanCatalogueTest, EveryShownTextHasAGermanEntry)
{
    Texts texts;
    const QString strAbout = BuildAboutMenuText();
    for (const auto& [nBar, menus] : BuildMenuBarTable(strAbout))
        for (const CMenu::MenuNode& menu : menus)
            CollectMenu(menu, strAbout, texts);
    for (const auto& [nPopup, popup] : BuildPopupMenuTable())
        CollectMenu(popup, strAbout, texts);
    {
        QMainWindow window;
        CBlueTabBar* pTabs = new CBlueTabBar(&window);
        const QTabWidget* pTabWidget = pTabs->findChild<QTabWidget*>();
        ASSERT_NE(pTabWidget, nullptr);
        for (int i = 0; i < pTabWidget->count(); ++i)
            texts.emplace("CBlueTabBar", pTabWidget->tabText(i));
    }
    // The status bar: the idle text, the pointer position and symbol size, and the part and page
    // of a score window.
    for (const char* pszText : {"Ready", "%1,%2 inches", "%1,%2 cm", "%1 (%2\u00D7%3 inches)", "%1 (%2\u00D7%3 cm)"})
        texts.emplace("QObject", QString::fromUtf8(pszText));
    for (const StringTableRow& row : GetStringTableRows())
        if (row.id == CVelzaQuorn4View::kIdsPart || row.id == CVelzaQuorn4View::kIdsPage)
            texts.emplace("QObject", QString::fromUtf8(row.text));
    CollectForms(texts);
    ASSERT_GT(texts.size(), 250U);

    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/VelzaQuorn_de.qm")));
    std::string strMissing;
    int nMissing = 0;
    for (const auto& [strContext, strText] : texts) {
        if (!HasWords(strText) || !german.translate(strContext.c_str(), strText.toUtf8().constData()).isEmpty())
            continue;
        ++nMissing;
        strMissing += "  " + strContext + ": \"" + strText.toStdString() + "\"\n";
    }
    EXPECT_EQ(nMissing, 0) << "texts without a German entry:\n" << strMissing;
}

} // namespace
} // namespace vq::test
