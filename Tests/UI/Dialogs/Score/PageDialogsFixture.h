#pragma once
// The page set-up dialog and the page editor on a library folder of the test's own, with the
// application's properties declared (page units, default paper and orientation).

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Page/PageInfoManager.h"
#include "Support/DialogControls.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

#include <deque>
#include <memory>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* pStream)
{
    *pStream << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* pStream)
{
    *pStream << '{' << texts.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace vq::test {

class PageDialogsFixture : public ::testing::Test
{
protected:
    static constexpr uint32_t kPropPageUnits = 48;

    void SetUp() override
    {
        ASSERT_TRUE(m_data.isValid());
        m_pEnvironment = std::make_unique<ScopedEnvironment>("XDG_DATA_HOME", m_data.path().toUtf8().constData());
        CVelzaQuorn4App::DeclareProperties(m_settings);
        CVelzaQuorn4App::DeclareHiddenProperties(m_settings);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = &m_settings;
        // Letter in portrait for a set that names no paper.
        m_settings.SetPropertyValue_int(CPageInfoManager::kPropPaper, 0);
        m_settings.SetPropertyValue_int(CPageInfoManager::kPropOrientation, 0);
    }
    void TearDown() override
    {
        CGProperties::getInstance().m_pApp = m_pPrevious;
        m_pEnvironment.reset();
    }

    void SetCentimetres(bool bCm) { m_settings.SetPropertyValue_int(kPropPageUnits, bCm ? 1 : 0); }

    // Runs the dialog through the steps; every step must run.
    template <class Dialog>
    static int Run(Dialog& dialog, std::deque<ModalDriver::Step> steps)
    {
        const size_t nSteps = steps.size();
        ModalDriver driver(std::move(steps));
        const int nResult = dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(static_cast<size_t>(driver.StepsRun()), nSteps);
        return nResult;
    }

    static void Click(QDialog* pDialog, const char* pszName)
    {
        QTest::mouseClick(Named<QPushButton>(pDialog, pszName), Qt::LeftButton);
    }
    // Clicks a button that opens a dialog of its own, which these steps drive (a step's timer
    // does not tick again until the step is done).
    static void ClickInto(QDialog* pDialog, const char* pszName, std::deque<ModalDriver::Step> steps)
    {
        const size_t nSteps = steps.size();
        ModalDriver driver(std::move(steps));
        Click(pDialog, pszName);
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(static_cast<size_t>(driver.StepsRun()), nSteps);
    }
    static void Click(QDialog* pDialog, QDialogButtonBox::StandardButton button)
    {
        QTest::mouseClick(Named<QDialogButtonBox>(pDialog, "buttonBox")->button(button), Qt::LeftButton);
    }
    // Chooses the entry with this text, as a user picks it from the list.
    static void Choose(QDialog* pDialog, const char* pszCombo, const QString& strText)
    {
        auto* pCombo = Named<QComboBox>(pDialog, pszCombo);
        const int nIndex = pCombo->findText(strText);
        ASSERT_GE(nIndex, 0) << pszCombo << " " << strText.toStdString();
        pCombo->setCurrentIndex(nIndex);
    }
    static QStringList Entries(QDialog* pDialog, const char* pszCombo)
    {
        QStringList entries;
        auto* pCombo = Named<QComboBox>(pDialog, pszCombo);
        for (int i = 0; i < pCombo->count(); ++i)
            entries << pCombo->itemText(i);
        return entries;
    }
    static QStringList ListEntries(QDialog* pDialog)
    {
        QStringList entries;
        auto* pList = Named<QListWidget>(pDialog, "listWidget");
        for (int i = 0; i < pList->count(); ++i)
            entries << pList->item(i)->text();
        return entries;
    }
    static void SelectListRow(QDialog* pDialog, int nRow)
    {
        auto* pList = Named<QListWidget>(pDialog, "listWidget");
        ASSERT_LT(nRow, pList->count());
        pList->scrollToItem(pList->item(nRow));
        const QRect rect = pList->visualItemRect(pList->item(nRow));
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QTemporaryDir m_data;
    std::unique_ptr<ScopedEnvironment> m_pEnvironment;
    IPropertiesOwner m_settings;
    IPropertiesOwner* m_pPrevious = nullptr;
};

} // namespace vq::test
