// Every command that is enabled in a fresh score window, run once through the action manager:
// each must change something (the score, the windows, the view, the tools, a command's state
// or the focus) or show something (a dialog, a message, a file dialog). A command that does
// neither would be enabled for nothing; the few that cannot be run in a row with the others
// are listed with their reason.

#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Score/File/ZAZSaver.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/EMFFrame.h"
#include "UI/ProgramActionsFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Commands run elsewhere: each ends or replaces what the others run in.
const std::map<uint32_t, const char*> kNotRunHere = {
    {cmd::kAppExit, "ends the program"},
    {cmd::kFileClose, "closes the score window"},
    // PlaybackCommandsTest plays, pauses and stops the score with its sound.
    {cmd::kPlayOnOff, "starts playback, in which the others would run"},
    {cmd::kPlayOnOffKey, "starts playback, in which the others would run"},
    {cmd::kMiniConsolePlay, "starts playback, in which the others would run"},
};

// Enabled commands that change nothing in a fresh score window, each with its reason.
const std::map<uint32_t, const char*> kNothingToDoHere = {
    {CEMFFrame::kCmdSplitHorizontal, "a toggle already set: the window is split so"},
    {cmd::kOptionsVelocityFormatNumeric, "a toggle already set: velocities show as numbers"},
    {cmd::kScanSI, "a toggle already set: scanning goes through the program's own dialog"},
    {cmd::kEmfModeInsert, "a toggle already set: the insert tool"},
    {cmd::kBeamNotes, "acts on the selected notes; a fresh window selects none"},
    {cmd::kQkBeam, "acts only while a note value of 1/8 or shorter is chosen"},
    {cmd::kDeleteSelectedArticulations, "acts on the selected notes; a fresh window selects none"},
    {cmd::kVerticalAlignment, "acts on the selected stems; a fresh window selects none"},
    {cmd::kDefaultVoices, "acts on the selected notes; a fresh window selects none"},
    {cmd::kFileMruLast, "an empty recent-file slot, which the File menu does not show"},
    {cmd::kStop, "stops playback; nothing plays in a fresh window"},
    {cmd::kMiniConsoleStop, "stops playback; nothing plays in a fresh window"},
    {cmd::kRewind, "goes back to the start, where a fresh window is"},
    {cmd::kMiniConsoleRewind, "goes back to the start, where a fresh window is"},
    {cmd::kMidiPanic, "silences the devices; nothing sounds in a fresh window"},
    // Enabled by their own updates, with nothing to act on in this program.
    {cmd::kFilePrintSetup, "the print set-up shows nothing"},
    {cmd::kNewMidiView, "the new-MIDI-view command does nothing"},
    {cmd::kViewToolbar, "the main tool bar switch: the tab bar stands in its place"},
    {cmd::kViewMidiToolbar, "the MIDI tool bar switch: no MIDI tool bar is made"},
    {cmd::kViewStatusBar, "the status bar switch: the frames' status bars are no control bars"},
    {CEMFFrame::kCmdOpacitySlider, "the overlay's opacity: the overlay is not drawn"},
    {cmd::kDiscoverVelzaQuorn, "an empty web address opens nothing"},
    {cmd::kHelpTableOfContentsOnline, "an empty web address opens nothing"},
    {cmd::kHelpSearchByKeywordOnline, "an empty web address opens nothing"},
    {cmd::kHelpIndexOnline, "an empty web address opens nothing"},
    {cmd::kHelpKeyboardShortcutsOnline, "an empty web address opens nothing"},
    {cmd::kHelpGettingStartedOnline, "an empty web address opens nothing"},
    {cmd::kHelpQuickReferenceGuideOnline, "an empty web address opens nothing"},
    {cmd::kHelpOnline, "an empty web address opens nothing"},
    {cmd::kHelpUpdates, "an empty web address opens nothing"},
};

bool NothingToDoHere(uint32_t nID)
{
    // The recent-file slots between the first and the last are the same as the last.
    return kNothingToDoHere.count(nID) > 0 || (nID > cmd::kFileMruFirst && nID < cmd::kFileMruLast);
}

struct Snapshot
{
    Bytes score;
    bool bModified = false;
    int nDocuments = 0;
    const QWidget* pActiveWindow = nullptr;
    const QWidget* pFocus = nullptr;
    // What each window would focus once active: an inactive window keeps a command's focus there.
    std::map<const QWidget*, const QWidget*> windowFocus;
    std::set<const QWidget*> shown;
    double dZoom = 0;
    CPoint scroll;
    const void* pPage = nullptr;
    std::string actions;
    std::array<uint8_t, CEMFPalettes::kCommandCount> palettes{};
    uint64_t nPaletteFlags = 0;
    // Whether the score plays, and where.
    bool bPlaying = false;
    bool bPaused = false;
    int64_t nEditMark = 0;

    bool operator==(const Snapshot&) const = default;
};

QAbstractButton* CancelButtonOf(QDialog& dialog)
{
    for (QDialogButtonBox* pBox : dialog.findChildren<QDialogButtonBox*>()) {
        for (const QDialogButtonBox::StandardButton nButton :
             {QDialogButtonBox::Cancel, QDialogButtonBox::Close, QDialogButtonBox::Ok})
            if (QPushButton* pButton = pBox->button(nButton))
                return pButton;
    }
    for (QAbstractButton* pButton : dialog.findChildren<QAbstractButton*>()) {
        const QString strText = pButton->text().remove(QLatin1Char('&'));
        const QString strName = pButton->objectName().toLower();
        if (strText == QLatin1String("Cancel") || strText == QLatin1String("Close") || strText == QLatin1String("OK")
            || strName.contains(QLatin1String("close")) || strName.contains(QLatin1String("cancel")))
            return pButton;
    }
    return nullptr;
}

class EnabledCommandsTest : public ProgramActionsFixture
{
protected:
    Snapshot Take(CVelzaQuorn4Doc& document, const std::vector<uint32_t>& ids)
    {
        Snapshot snapshot;
        if (document.GetScore() != nullptr) {
            CZAZSaver saver(CString(""));
            document.GetScore()->Save(saver, false);
            snapshot.score = saver.IsValid() ? saver.CopyBuffer() : Bytes();
        }
        snapshot.bModified = document.IsModified();
        snapshot.nDocuments = DocumentCount();
        snapshot.pActiveWindow = Frame().GetMDIArea()->activeSubWindow();
        snapshot.pFocus = QApplication::focusWidget();
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (pWidget->isVisible()) {
                snapshot.shown.insert(pWidget);
                snapshot.windowFocus[pWidget] = pWidget->focusWidget();
            }
        if (CVelzaQuorn4View* pView = ScorePane(&document)) {
            snapshot.dZoom = pView->GetZoom();
            snapshot.scroll = pView->GetScrollPosition();
            snapshot.pPage = pView->GetContext() != nullptr ? pView->GetContext()->GetCurrentPage() : nullptr;
        }
        for (const uint32_t nID : ids) {
            VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
            if (pAction == nullptr)
                continue;
            pAction->OnUpdateCommandUI();
            snapshot.actions += std::to_string(nID) + (pAction->isEnabled() ? "E" : "-")
                                + (pAction->isChecked() ? "C" : "-") + pAction->text().toStdString() + "\n";
        }
        snapshot.palettes = CEMFPalettes::m_aCmdState;
        snapshot.nPaletteFlags = CEMFPalettes::GetInstance()->m_nFlags;
        if (CMidi* pMidi = document.HasMidi() ? document.GetMidi() : nullptr) {
            snapshot.bPlaying = pMidi->IsPlaying();
            snapshot.bPaused = pMidi->IsPaused();
            snapshot.nEditMark = pMidi->GetEditMarkTime();
        }
        return snapshot;
    }
    static CMainFrame& Frame() { return *dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
};

TEST_F(EnabledCommandsTest, EveryEnabledCommandOfAFreshScoreWindowDoesSomething)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("commands.zaz"));
    ASSERT_NE(pDocument, nullptr);
    Settle();
    std::vector<uint32_t> ids;
    for (uint32_t nID = 1; nID < 65536; ++nID)
        if (VQQtActionManager::Get()->GetAction(nID) != nullptr)
            ids.push_back(nID);
    for (uint32_t nID = 647000; nID < 649000; ++nID)
        if (VQQtActionManager::Get()->GetAction(nID) != nullptr)
            ids.push_back(nID);
    std::vector<uint32_t> enabled;
    VQQtActionManager::Get()->UpdateCommandUI();
    for (const uint32_t nID : ids)
        if (VQQtActionManager::Get()->GetAction(nID)->isEnabled() && kNotRunHere.count(nID) == 0)
            enabled.push_back(nID);
    ASSERT_GT(enabled.size(), 50U);

    std::vector<QString> dialogs;
    const VQQtFileDialog::Responder previous = VQQtFileDialog::SetResponder([&dialogs](const auto&) {
        dialogs.push_back(QStringLiteral("file dialog"));
        return VQQtFileDialog::Answer{};
    });
    std::string strIdle;
    for (const uint32_t nID : enabled) {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        pAction->OnUpdateCommandUI();
        if (!pAction->isEnabled())
            continue; // an earlier command turned it off
        const Snapshot before = Take(*pDocument, ids);
        dialogs.clear();
        ScriptedMessageBoxResponder boxes;
        {
            // Dialogs are refused and pop-up menus closed as they come, whatever their kind.
            QTimer closer;
            closer.setInterval(20);
            QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
                if (QWidget* pPopup = QApplication::activePopupWidget()) {
                    dialogs.push_back(QStringLiteral("pop-up"));
                    pPopup->close();
                } else if (auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    // A form's own buttons end its dialog the way the user does.
                    dialogs.push_back(pDialog->objectName());
                    if (QAbstractButton* pButton = CancelButtonOf(*pDialog))
                        pButton->click();
                    else
                        pDialog->reject();
                } else if (QWidget* pModal = QApplication::activeModalWidget()) {
                    dialogs.push_back(pModal->objectName());
                    pModal->close();
                }
            });
            closer.start();
            pAction->trigger();
            Settle();
        }
        const Snapshot after = Take(*pDocument, ids);
        if (dialogs.empty() && boxes.Boxes().empty() && before == after && !NothingToDoHere(nID))
            strIdle += "  " + std::string(cmd::GetCommandName(nID)) + " (" + std::to_string(nID) + ")\n";
        // Windows the command opened go again, so that the next one starts from the score window.
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (pWidget->isVisible() && before.shown.count(pWidget) == 0)
                pWidget->close();
        if (DocumentCount() == 0)
            pDocument = Open(WriteScore("commands-again.zaz"));
        ASSERT_NE(pDocument, nullptr) << "after " << nID;
        Settle();
    }
    VQQtFileDialog::SetResponder(previous);
    EXPECT_TRUE(strIdle.empty()) << "enabled commands that did nothing:\n" << strIdle;
}

} // namespace
} // namespace vq::test
