/*
 * Drives the static file choosers in two ways. Most tests install a scoped responder that answers
 * in place of the dialog and keeps the request, so filters, captions and results can be compared
 * directly. The last test lets a real QFileDialog come up and looks into it from a modal driver.
 * Responder and driver both have to exist before the chooser is called.
 */
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"

#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <string>
#include <utility>

namespace vq {
namespace {

// Answers the choosers in place of the user while it lives, recording the last request.
class ScopedFileResponder
{
public:
    // The lambda writes into m_request through this, so the object must stay where it was made.
    // m_request is declared before m_previous and is therefore ready before the responder goes in.
    // Each call in the scope gets the same answer.
    explicit ScopedFileResponder(VQQtFileDialog::Answer answer)
        : m_previous(VQQtFileDialog::SetResponder([this, answer](const VQQtFileDialog::Request& request) {
              m_request = request;
              return answer;
          }))
    {}
    // Putting the previous responder back lets scopes nest, and it happens before m_request, which
    // the lambda writes to, is destroyed.
    ~ScopedFileResponder() { VQQtFileDialog::SetResponder(std::move(m_previous)); }

    const VQQtFileDialog::Request& LastRequest() const { return m_request; }

private:
    VQQtFileDialog::Request m_request{};
    VQQtFileDialog::Responder m_previous;
};

TEST(VQQtFileDialogTest, FiltersFollowTheTableOrderAndMapBackToTheirBits)
{
    struct Case
    {
        const char* name;
        uint32_t nFilters;
        uint32_t nSelected;
        const char* chosen;
        const char* filters;
        uint32_t nChosenBit;
    };
    // The offered list follows the chooser's own table and not the order of the bits: kAllFiles |
    // kMidi lists MIDI first and All Files last. The chosen text is then mapped back to one bit.
    // Text that matches no filter gives kAllFiles, even when only PDF was offered.
    const Case cases[] = {
        {"all files chosen", VQQtFileDialog::kAllFiles | VQQtFileDialog::kMidi, VQQtFileDialog::kMidi,
         "All Files (*.*, *)", "MIDI Files (*.rmi *.mid);;All Files (*.*, *)", VQQtFileDialog::kAllFiles},
        {"one of the tiff kinds", VQQtFileDialog::kTiff | VQQtFileDialog::kTiffPackbits, VQQtFileDialog::kTiff,
         "Tiff Packbits (*.tif *.tiff)", "Tiff Packbits (*.tif *.tiff);;Tiff files (*.tif *.tiff)",
         VQQtFileDialog::kTiffPackbits},
        {"unknown filter text", VQQtFileDialog::kPdf, VQQtFileDialog::kPdf, "Something else",
         "Portable Document Format (*.pdf)", VQQtFileDialog::kAllFiles},
    };
    for (const Case& c : cases) {
        ScopedFileResponder responder({{"/tmp/out.mid"}, c.chosen});
        uint32_t nChosen = 0;
        EXPECT_EQ("/tmp/out.mid", VQQtFileDialog::SaveAs(c.nFilters, c.nSelected, "/tmp", &nChosen).toStdString())
            << c.name;
        EXPECT_EQ(std::string(c.filters), responder.LastRequest().filters.toStdString()) << c.name;
        EXPECT_EQ(VQQtFileDialog::FilterList(c.nSelected), responder.LastRequest().selectedFilter) << c.name;
        EXPECT_EQ("Save as", responder.LastRequest().caption.toStdString()) << c.name;
        EXPECT_EQ(c.nChosenBit, nChosen) << c.name;
    }
}

TEST(VQQtFileDialogTest, CancelledChoosersGiveNothing)
{
    // An empty path list stands for a cancelled chooser. Each call overwrites the recorded
    // request, so it is checked before the next call.
    ScopedFileResponder responder({{}, QString()});
    EXPECT_TRUE(VQQtFileDialog::Open(VQQtFileDialog::kMidi, 0, "/tmp").isEmpty());
    EXPECT_EQ("Open", responder.LastRequest().caption.toStdString());
    EXPECT_TRUE(VQQtFileDialog::OpenMany(VQQtFileDialog::kMidi, 0, "/tmp").isEmpty());
    EXPECT_EQ("Select one or more files to open", responder.LastRequest().caption.toStdString());
    EXPECT_TRUE(VQQtFileDialog::OpenDir("Pick a folder", "/tmp").isEmpty());
    EXPECT_EQ(VQQtFileDialog::Request::kOpenDir, responder.LastRequest().kind);
}

// A start folder that is not there (a documents folder never made) would show its name typed
// as the file to open, in the folder above: the open dialog starts in the nearest folder that
// exists, with no name typed.
TEST(VQQtFileDialogTest, OpenStartsInTheNearestFolderThatExists)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString strMissing = root.path() + QStringLiteral("/Documents/");
    QString strDirectory;
    // The start value would survive if the driver's step never ran, and the last comparison would
    // then fail.
    QString strTyped = QStringLiteral("unread");
    {
        // OpenMany blocks in the modal dialog until the step rejects it, so everything about the
        // dialog is copied out inside the step.
        test::ModalDriver driver({[&](QDialog* pDialog) {
            auto* pFiles = qobject_cast<QFileDialog*>(pDialog);
            ASSERT_NE(pFiles, nullptr);
            strDirectory = pFiles->directory().absolutePath();
            auto* pName = pFiles->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            strTyped = pName != nullptr ? pName->text() : QString();
            pDialog->reject();
        }});
        EXPECT_TRUE(VQQtFileDialog::OpenMany(VQQtFileDialog::kMidi, 0, strMissing).isEmpty());
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    EXPECT_EQ(strDirectory, QDir(root.path()).absolutePath());
    EXPECT_EQ(strTyped, QString());
}

} // namespace
} // namespace vq
