// The drum-track dialog's pattern list: a pattern cloned under a new name is copied into the
// user's pattern folder and listed once; a copy the disk refuses is told and not listed.

#include "UI/Setup/SelectAutoDrumPtrn.h"

#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Setup/DrumData.h"
#include "Support/FullDisk.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

// The names of the pattern table's rows once the first built-in pattern was cloned as "Copy".
QStringList ClonedAsCopy(CSelectAutoDrumPtrn& dialog)
{
    // Filled by the driver's step while DoModal runs below. An ASSERT in the step leaves only the
    // lambda, so the caller then gets an empty list.
    QStringList rows;
    ModalDriver driver(
        {[&](QDialog* pDialog) {
            auto* pTable = qobject_cast<QTableWidget*>(GetDlgItem(pDialog, CSelectAutoDrumPtrn::kIdPatterns));
            ASSERT_NE(pTable, nullptr);
            ASSERT_GT(pTable->rowCount(), 0);
            pTable->selectRow(0);
            // The name is asked for in a dialog of its own, answered while the click runs.
            QTimer answer;
            answer.setInterval(10);
            // The click on the clone button returns only after the name dialog has closed, so the
            // answer has to come from a timer started before it. Each tick looks for an active
            // input dialog; the first one found stops the timer, so the name is given once. A
            // timer still running after the click means that no name was asked for.
            QObject::connect(&answer, &QTimer::timeout, [&answer] {
                if (auto* pName = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                    answer.stop();
                    pName->setTextValue(QStringLiteral("Copy"));
                    pName->accept();
                }
            });
            answer.start();
            pDialog->findChild<QPushButton*>(QString::fromLatin1(CSelectAutoDrumPtrn::kCloneName))->click();
            EXPECT_FALSE(answer.isActive()) << "the name was asked for";
            answer.stop();
            for (int nRow = 0; nRow < pTable->rowCount(); ++nRow)
                rows.append(pTable->item(nRow, 0)->text());
            // Leaving by Cancel shows that the clone click alone writes the file, with no need for
            // OK.
            pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        }},
        60000);
    dialog.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    return rows;
}

TEST(SelectAutoDrumPtrnTest, AClonedPatternIsListedOnlyWhenItsFileWasWritten)
{
    enum class Fault
    {
        None,
        FullDisk,
        ReadOnlyDisk
    };
    // Each case gets a disk, a data folder and a message box responder of its own, so no file or
    // box carries over to the next.
    for (const Fault fault : {Fault::None, Fault::FullDisk, Fault::ReadOnlyDisk}) {
        SCOPED_TRACE(fault == Fault::None       ? "room enough"
                     : fault == Fault::FullDisk ? "a full disk"
                                                : "a read-only disk");
        ScopedSmallDisk disk;
        const QString root = disk.FilePath(QStringLiteral("data"));
        const ScopedEnvironment data("XDG_DATA_HOME", root.toUtf8().constData());
        // Asked for only after XDG_DATA_HOME points into the small disk, so that the user's
        // pattern folder lies there. The folder is made before the fault sets in, which leaves the
        // pattern file as the thing that cannot be written.
        const QString folder = QString::fromUtf8(CDrumData::GetDir(CDrumData::kUserSource).GetString());
        ASSERT_TRUE(QDir().mkpath(folder));
        if (fault == Fault::FullDisk)
            disk.Fill(0);
        if (fault == Fault::ReadOnlyDisk && !disk.MakeReadOnly()) {
            std::printf("[ skipped  ] no read-only folder can be made for this user\n");
            continue;
        }
        ScriptedMessageBoxResponder boxes;
        CSelectAutoDrumPtrn dialog(nullptr);
        const QStringList rows = ClonedAsCopy(dialog);
        // The limit is lifted only once the dialog has closed, so the whole clone ran under the
        // fault.
        disk.EndLimit();
        const QString copy = folder + QStringLiteral("/Copy.vqd");
        if (fault == Fault::None) {
            EXPECT_TRUE(rows.contains(QStringLiteral("Copy"))) << rows.join(',').toStdString();
            EXPECT_GT(QFileInfo(copy).size(), 0);
            EXPECT_TRUE(boxes.Boxes().empty());
            // Cloned again under the name now taken: the file stays, and is listed once.
            const QByteArray bytes = ReadBytes(copy).value_or(QByteArray());
            // A new dialog object repeats the clone with Copy.vqd already in the folder. One row
            // named "Copy", unchanged bytes and still no message box are expected.
            CSelectAutoDrumPtrn again(nullptr);
            EXPECT_EQ(ClonedAsCopy(again).count(QStringLiteral("Copy")), 1);
            EXPECT_EQ(ReadBytes(copy), bytes);
            EXPECT_TRUE(boxes.Boxes().empty());
            continue;
        }
        EXPECT_FALSE(rows.contains(QStringLiteral("Copy"))) << "a pattern without a file is not listed";
        EXPECT_FALSE(QFileInfo::exists(copy));
        // Hidden files are listed too, so a partly written file under a dot name would also fail
        // the check.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "nothing is left behind";
        // An ASSERT, because the next check reads the first box and must not index an empty list.
        ASSERT_EQ(boxes.Boxes().size(), 1u) << "the user is told";
        EXPECT_EQ(boxes.Boxes()[0].text, copy.toStdString()
                                             + " could not be saved because access to it was denied. The file may be "
                                               "read-only or in use.");
    }
}

} // namespace
} // namespace vq::test
