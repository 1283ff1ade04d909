// The page set-up dialog driven as a user drives it: the form against its table, the layout
// kinds a set offers and what Apply stores of them, the library's protected entries, layouts
// that share a description, new layouts in both units, the end codes, and the library file.

#include "UI/Dialogs/Score/DialogDocumentPageSetup.h"

#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Page/PageLayoutsFile.h"
#include "Support/FullDisk.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Dialogs/Score/PageDialogsFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <optional>
#include <string>

#include <sys/stat.h>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

// The combo lists A4 before Letter, but a layout stores its paper as a number: 0 is Letter, 1 is
// A4 and 3 is Custom. Row order and stored number must not be mixed up.
const QString kLetter = QStringLiteral("Letter (8.5 x 11 in.)");
const QString kA4 = QStringLiteral("A4 (210 x 297 mm)");
const QString kLegal = QStringLiteral("Legal (8.5 x 14 in.)");
const QString kCustom = QStringLiteral("Custom");
const char* const kPositionCombos[] = {"comboBoxFront", "comboBoxCenter", "comboBoxLeft", "comboBoxRight"};

class PageSetupDialogTest : public PageDialogsFixture
{
protected:
    // The set's paper and orientation, as its page centred on the paper shows them.
    static CPageInfo Centred(const CDialogDocumentPageSetup& dialog)
    {
        // The manager is copied because SetMode would otherwise change the very set a test is
        // about to compare. In the centred mode template 0 carries the set's paper and
        // orientation, whatever layout kind the dialog stored.
        CPageInfoManager probe = dialog.m_pageTemplates;
        probe.SetMode(CPageInfoManager::kCenterOnPage);
        return probe.GetPageTemplate(0);
    }
    QString LibraryPath() const
    {
        // The path comes from the dialog's own function, so the tests read, write and remove the
        // same file that the dialog loads and saves.
        return QString::fromUtf8(CDialogDocumentPageSetup::CreateFullFileName(true).GetString());
    }
    // The built-in layouts followed by these.
    void WriteLibrary(const std::list<CPageInfo>& extra, bool bBuiltIn = true) const
    {
        // The built-in layouts go in first because the dialog protects entries by their place: an
        // extra Letter portrait layout then lands on row 4, behind the four defaults.
        std::list<CPageInfo> layouts;
        if (bBuiltIn) {
            CDialogDocumentPageSetup dialog;
            dialog.CreateDefaultPageLayouts();
            layouts = dialog.m_pageInfos;
        }
        layouts.insert(layouts.end(), extra.begin(), extra.end());
        CZAZSaver saver(CString(LibraryPath().toUtf8().constData()));
        WritePageLayouts(saver, layouts);
        ASSERT_TRUE(saver.SaveToDisk());
    }
    std::list<CPageInfo> ReadLibrary() const
    {
        // EXPECT rather than ASSERT is used here, since a fatal assertion can only return from a
        // void function and this one hands back a list.
        QFile file(LibraryPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The span does not own its data, so the byte array has to stay alive until the layouts
        // have been parsed out of it.
        PageLayoutsReadResult read = ReadPageLayouts(std::span<const uint8_t>(
            reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
        EXPECT_EQ(read.error, PageLayoutsReadError::kNone);
        return read.layouts;
    }
    // Lengths count 360 to the millimetre, thus 9144 to the inch; the default left margin of 4572
    // is half an inch. Fields not set here keep what CPageInfo gives them.
    static CPageInfo Layout(const char* pszName, int32_t nPaper, int32_t nOrientation, int32_t nMargin = 4572)
    {
        CPageInfo info;
        info.name = pszName;
        info.paper = nPaper;
        info.orientation = nOrientation;
        info.leftMargin = nMargin;
        return info;
    }
    // Edit and Remove must be enabled or disabled together. A mismatch is recorded as a failure
    // here, so callers need to look at one answer only.
    static bool Editable(QDialog* pDialog)
    {
        const bool bEdit = Named(pDialog, "btnEdit")->isEnabled();
        EXPECT_EQ(Named(pDialog, "btnRemove")->isEnabled(), bEdit);
        return bEdit;
    }
};

TEST_F(PageSetupDialogTest, TheFormHasItsControlsAndTexts)
{
    struct Control
    {
        // An entry with 0 has its control id left unchecked; its name and text are still compared.
        int nID;
        const char* pszName;
        const char* pszText;
    };
    // Texts as the dialog shows them once it is up: the captions are set at run time.
    const Control controls[] = {
        {2063, "groupBoxMargins", "Page Margins"},
        {2038, "comboBoxMargins", "Loose Leaf"},
        {2064, "groupBoxTypes", "Page Types"},
        {2036, "comboBoxTypes", "Letter (8.5 x 11 in.)"},
        {2074, "groupBoxOrientation", "Page Orientation"},
        {2055, "comboBoxOrientation", "Portrait"},
        {2066, "groupBoxLayoutsForDocument", "Page Layout"},
        {2067, "labelFront", "Front Page"},
        {2069, "comboBoxFront", "Default Header Page (Letter, Portrait)"},
        {2071, "labelLeft", "Left Page"},
        {2070, "comboBoxLeft", "Default Left (Letter, Portrait)"},
        {2072, "labelRight", "Right Page"},
        {2073, "comboBoxRight", "Default Right (Letter, Portrait)"},
        {2068, "labelCenter", "Page Alignment"},
        {2049, "comboBoxCenter", "Default Centered (Letter, Portrait)"},
        {2065, "groupBoxAvailableLayouts", "Available Letter (8.5 x 11 in.) Layouts"},
        {2056, "listWidget", ""},
        {2060, "btnAdd", "Add"},
        {2061, "btnEdit", "Edit"},
        {2062, "btnRemove", "Remove"},
        {0, "btnFitToPage", "Fit to Page"},
        {2187, "btnFormatScore", "Format Score"},
        {1158, "checkBoxAllParts", "Set these settings in all score-parts"},
    };
    // Both part counts run through the whole table, because only the all-parts check box and the
    // value it stores may differ between them.
    for (const int nParts : {1, 2}) {
        SCOPED_TRACE(nParts);
        CDialogDocumentPageSetup dialog;
        dialog.m_nParts = nParts;
        const int nResult = Run(
            dialog, {[&](QDialog* pDialog) {
                EXPECT_EQ(pDialog->objectName(), QStringLiteral("CDialogDocumentPageSetup"));
                EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Document Page Setup"));
                for (const Control& c : controls) {
                    SCOPED_TRACE(c.pszName);
                    QWidget* pWidget = Named(pDialog, c.pszName);
                    ASSERT_NE(pWidget, nullptr);
                    if (c.nID != 0) {
                        EXPECT_EQ(GetDlgCtrlID(pWidget), c.nID);
                    }
                    // The text stays empty for a widget that is none of the kinds below. The list
                    // widget relies on this: its table entry expects an empty text.
                    QString strText;
                    if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
                        strText = pGroup->title();
                    else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget))
                        strText = pCombo->currentText();
                    else if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
                        strText = pLabel->text();
                    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
                        strText = pButton->text();
                    EXPECT_EQ(strText, QString::fromUtf8(c.pszText));
                }
                // One part: the all-parts box is not offered.
                EXPECT_EQ(Named(pDialog, "checkBoxAllParts")->isVisibleTo(pDialog), nParts > 1);
                auto* pButtons = Named<QDialogButtonBox>(pDialog, "buttonBox");
                EXPECT_EQ(pButtons->standardButtons(), QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
                EXPECT_EQ(GetDlgCtrlID(pButtons->button(QDialogButtonBox::Apply)), 3);
                // The list holds only layouts matching the chosen paper and orientation: of the 24
                // built-in ones, the four for Letter in portrait.
                EXPECT_EQ(ListEntries(pDialog),
                          (QStringList{"Default Header Page (Letter, Portrait)", "Default Centered (Letter, Portrait)",
                                       "Default Left (Letter, Portrait)", "Default Right (Letter, Portrait)"}));
                EXPECT_EQ(Entries(pDialog, "comboBoxTypes"), (QStringList{kA4, kLetter, kLegal, kCustom}));
                // With one part the box stays untouched, so Apply must leave 0 in m_nAllParts;
                // with two, the single click must turn it into 1.
                if (nParts > 1)
                    QTest::mouseClick(Named<QCheckBox>(pDialog, "checkBoxAllParts"), Qt::LeftButton);
                Click(pDialog, QDialogButtonBox::Apply);
            }});
        EXPECT_EQ(nResult, CDialogDocumentPageSetup::kIdApply);
        EXPECT_EQ(dialog.m_nAllParts, nParts > 1 ? 1 : 0);
    }
}

// Without recognised pages neither recognition kind is offered: a stored one opens on Loose
// Leaf, which Apply stores.
TEST_F(PageSetupDialogTest, ASetWithoutRecognisedPagesOffersTheFourLayoutKinds)
{
    struct Case
    {
        int32_t nStored;
        const char* pszShown;
        // The expected modes are written as plain numbers, so a change in the values behind the
        // mode names fails here instead of passing unnoticed.
        int32_t nApplied;
        std::vector<const char*> shownCombos;
    };
    const Case cases[] = {
        {CPageInfoManager::kFromRecognition, "Loose Leaf", 1, {"comboBoxCenter"}},
        {CPageInfoManager::kCenterOnPage, "Loose Leaf", 1, {"comboBoxCenter"}},
        {CPageInfoManager::kLooseLeafWithHeader, "Loose Leaf with Header Page", 2, {"comboBoxFront", "comboBoxCenter"}},
        {CPageInfoManager::kFacing, "Facing", 3, {"comboBoxLeft", "comboBoxRight"}},
        {CPageInfoManager::kFacingWithHeader,
         "Facing with Header Page",
         4,
         {"comboBoxFront", "comboBoxLeft", "comboBoxRight"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStored);
        CDialogDocumentPageSetup dialog;
        dialog.m_nParts = 1;
        // No recognised page is appended before this. That alone makes the first two cases fall
        // back to Loose Leaf although a recognition mode is stored.
        dialog.m_pageTemplates.SetMode(c.nStored);
        Run(dialog, {[&](QDialog* pDialog) {
                EXPECT_EQ(Entries(pDialog, "comboBoxMargins"), (QStringList{"Loose Leaf", "Loose Leaf with Header Page",
                                                                            "Facing", "Facing with Header Page"}));
                EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxMargins")->currentText(), QString::fromUtf8(c.pszShown));
                for (const char* pszCombo : kPositionCombos) {
                    // The names are compared as strings, since comparing two const char pointers
                    // would compare addresses and not text.
                    const bool bShown = std::find_if(c.shownCombos.begin(), c.shownCombos.end(),
                                                     [&](const char* p) { return std::string(p) == pszCombo; })
                                        != c.shownCombos.end();
                    // All four combos are checked in each case, so one that wrongly stays visible
                    // fails just as a missing one does.
                    EXPECT_EQ(Named(pDialog, pszCombo)->isVisibleTo(pDialog), bShown) << pszCombo;
                }
                Click(pDialog, QDialogButtonBox::Apply);
            }});
        EXPECT_EQ(dialog.m_pageTemplates.GetMode(), c.nApplied);
    }
}

// The recognition kinds empty and hide the list and the position combos, so Apply keeps the
// position templates; From Recognition also keeps the paper and orientation.
TEST_F(PageSetupDialogTest, TheRecognitionKindsKeepThePositionTemplates)
{
    struct Case
    {
        const char* pszKind;
        int32_t nMode;
        // From Recognition leaves the paper combo empty and disabled. Center on Page offers the
        // three standard papers but not Custom.
        QStringList papers;
    };
    const Case cases[] = {
        {"From Recognition", CPageInfoManager::kFromRecognition, {}},
        {"Center on Page", CPageInfoManager::kCenterOnPage, {kA4, kLetter, kLegal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszKind);
        CDialogDocumentPageSetup dialog;
        // One recognised page, even a default one, is enough for the dialog to offer both
        // recognition kinds and the separator.
        dialog.m_pageTemplates.AppendRecognizedPageInfo(CPageInfo());
        dialog.m_pageTemplates.SetMode(CPageInfoManager::kLooseLeaf);
        // Paper 2 in landscape differs from the Letter portrait that other tests start with, so a
        // reset to that would show in the checks after Apply.
        dialog.m_pageTemplates.SetPaper(2, 1);
        // Custom paper and a left margin of 1234 match no built-in layout. If Apply put a default
        // in the centre position, the comparison below would catch it.
        CPageInfo odd = Layout("Odd", 3, 0, 1234);
        dialog.m_pageTemplates.SetPageAtPosition(kPageCenter, odd);
        // The copy is taken after the set is complete and before the dialog runs, so it holds
        // exactly what Apply has to preserve.
        const CPageInfoManager before = dialog.m_pageTemplates;
        Run(dialog, {[&](QDialog* pDialog) {
                EXPECT_EQ(Entries(pDialog, "comboBoxMargins"),
                          (QStringList{"From Recognition", "Center on Page", "----- Custom Layouts -----", "Loose Leaf",
                                       "Loose Leaf with Header Page", "Facing", "Facing with Header Page"}));
                EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxMargins")->currentText(), QStringLiteral("Loose Leaf"));
                // The separator cannot be chosen.
                auto* pModel = Named<QComboBox>(pDialog, "comboBoxMargins")->model();
                // Row 2 is the separator: rows 0 and 1 are the recognition kinds and the custom
                // kinds start at row 3.
                EXPECT_FALSE(pModel->flags(pModel->index(2, 0)).testFlag(Qt::ItemIsEnabled));
                Choose(pDialog, "comboBoxMargins", QString::fromUtf8(c.pszKind));
                EXPECT_TRUE(ListEntries(pDialog).isEmpty());
                EXPECT_FALSE(Named(pDialog, "listWidget")->isEnabled());
                for (const char* pszCombo : kPositionCombos) {
                    // Hiding a combo is not enough. It must also be empty, because Apply would
                    // otherwise have a selection to take a template from.
                    EXPECT_EQ(Named<QComboBox>(pDialog, pszCombo)->count(), 0) << pszCombo;
                    EXPECT_FALSE(Named(pDialog, pszCombo)->isVisibleTo(pDialog)) << pszCombo;
                }
                EXPECT_EQ(Entries(pDialog, "comboBoxTypes"), c.papers);
                EXPECT_EQ(Named(pDialog, "comboBoxTypes")->isEnabled(), !c.papers.isEmpty());
                Click(pDialog, QDialogButtonBox::Apply);
            }});
        EXPECT_EQ(dialog.m_pageTemplates.GetMode(), c.nMode);
        for (const PagePosition nPosition : {kPageCenter, kPageFront, kPageLeft, kPageRight})
            EXPECT_TRUE(dialog.m_pageTemplates.GetPageAtPosition(nPosition) == before.GetPageAtPosition(nPosition))
                << nPosition;
        // Only From Recognition is held to the stored paper and orientation, as Center on Page has
        // a filled paper combo from which the user can choose.
        if (c.nMode == CPageInfoManager::kFromRecognition) {
            EXPECT_EQ(Centred(dialog).paper, 2);
            EXPECT_EQ(Centred(dialog).orientation, 1);
        }
    }
}

// A change of layout kind puts the set's paper and orientation back; a paper and orientation
// chosen by the user and applied are stored, with the position templates of the choice.
TEST_F(PageSetupDialogTest, TheLayoutKindResetsPaperAndOrientation)
{
    CDialogDocumentPageSetup dialog;
    // The set starts as Letter in portrait, the state the dialog must return to when the layout
    // kind changes.
    dialog.m_pageTemplates.SetPaper(0, 0);
    Run(dialog, {[&](QDialog* pDialog) {
            Choose(pDialog, "comboBoxTypes", kA4);
            Choose(pDialog, "comboBoxOrientation", QStringLiteral("Landscape"));
            EXPECT_EQ(Named<QGroupBox>(pDialog, "groupBoxAvailableLayouts")->title(),
                      QStringLiteral("Available A4 (210 x 297 mm) Layouts"));
            // Each choice of paper or orientation refills the list, so its first entry now names
            // A4 and Landscape.
            EXPECT_EQ(ListEntries(pDialog).first(), QStringLiteral("Default Header Page (A4, Landscape)"));
            // The new kind discards the A4 landscape choice that was not applied yet. A paper
            // picked before the kind is therefore lost.
            Choose(pDialog, "comboBoxMargins", QStringLiteral("Facing"));
            EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxTypes")->currentText(), kLetter);
            EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxOrientation")->currentText(), QStringLiteral("Portrait"));
            // The same choice is made again after the kind, and this time Apply follows with no
            // further change of kind in between.
            Choose(pDialog, "comboBoxTypes", kA4);
            Choose(pDialog, "comboBoxOrientation", QStringLiteral("Landscape"));
            Click(pDialog, QDialogButtonBox::Apply);
        }});
    EXPECT_EQ(dialog.m_pageTemplates.GetMode(), CPageInfoManager::kFacing);
    EXPECT_EQ(Centred(dialog).paper, 1);
    EXPECT_EQ(Centred(dialog).orientation, 1);
    const CPageInfo left = dialog.m_pageTemplates.GetPageAtPosition(kPageLeft);
    EXPECT_EQ(left.name, "Default Left");
    // A4 in landscape is 297 mm wide, and 297 x 360 gives 106920. In portrait the width would be
    // 210 x 360 = 75600.
    EXPECT_EQ(left.width, 106920);
    EXPECT_EQ(left.position, kPageLeft);
    // Hidden position combos store nothing.
    EXPECT_EQ(dialog.m_pageTemplates.GetPageAtPosition(kPageFront).width, 77724);
}

// The first four entries of a standard paper are protected by their place; every Custom one and
// a standard paper's fifth can be edited and removed.
TEST_F(PageSetupDialogTest, TheFirstFourEntriesOfAStandardPaperAreProtected)
{
    // "Mine" becomes the fifth Letter portrait entry, row 4, and "Own" the only Custom one, row 0.
    // Together they give both kinds of editable row.
    WriteLibrary({Layout("Mine", 0, 0), Layout("Own", 3, 0)});
    struct Case
    {
        QString paper;
        int nRow;
        bool bEditable;
    };
    // Rows count from 0, so for Letter row 3 is the last protected entry and row 4 the first free
    // one. Custom has no defaults in front, which makes its row 0 editable.
    const Case cases[] = {
        {kLetter, 0, false}, {kLetter, 3, false}, {kLetter, 4, true}, {kA4, 0, false},
        {kA4, 3, false},     {kLegal, 1, false},  {kCustom, 0, true},
    };
    CDialogDocumentPageSetup dialog;
    Run(dialog, {[&](QDialog* pDialog) {
            EXPECT_FALSE(Editable(pDialog)) << "nothing selected";
            EXPECT_TRUE(Named(pDialog, "btnAdd")->isEnabled());
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.paper.toStdString() << " " << c.nRow);
                // The paper is chosen before the row because the choice refills the list; a row
                // selected earlier would belong to the former paper.
                Choose(pDialog, "comboBoxTypes", c.paper);
                SelectListRow(pDialog, c.nRow);
                EXPECT_EQ(Editable(pDialog), c.bEditable);
            }
            Click(pDialog, QDialogButtonBox::Cancel);
        }});
}

// Layouts with one description: Edit changes the first in library order; Remove deletes the
// first and every layout equal to it, but not one that differs in its margins.
TEST_F(PageSetupDialogTest, LayoutsOfOneDescriptionAreEditedAndRemovedByTheFirst)
{
    // Both have the name, paper and orientation that make up the description, so the list shows
    // them alike. Only the left margin, 9144 or 1000, tells them apart.
    const CPageInfo twin = Layout("Twin", 0, 0, 9144);
    const CPageInfo other = Layout("Twin", 0, 0, 1000);
    // Collects the user's Letter portrait layouts in library order, reading the dialog's own list
    // and not the widget. The rfind from position 0 tests for a prefix, so only names starting
    // with "Default" are left out.
    const auto twins = [](const CDialogDocumentPageSetup& dialog) {
        std::vector<std::pair<std::string, int32_t>> found;
        for (const CPageInfo& info : dialog.m_pageInfos)
            if (info.paper == 0 && info.orientation == 0 && info.name.rfind("Default", 0) != 0)
                found.emplace_back(info.name, info.leftMargin);
        return found;
    };
    using Found = std::vector<std::pair<std::string, int32_t>>;
    {
        WriteLibrary({twin, other, twin});
        CDialogDocumentPageSetup dialog;
        Run(dialog, {[&](QDialog* pDialog) {
                // The first four entries are the built-in ones; the three behind them must read
                // the same although their margins differ.
                EXPECT_EQ(ListEntries(pDialog).mid(4), QStringList(3, QStringLiteral("Twin (Letter, Portrait)")));
                // Row 5 is the middle layout, the one with margin 1000. The editor must
                // nevertheless open the first, whose 9144 reads as 1.0 inch.
                SelectListRow(pDialog, 5);
                // The click opens the editor as a second modal dialog, so the steps that drive it
                // have to be handed over together with the click.
                ClickInto(pDialog, "btnEdit", {[](QDialog* pEditor) {
                              EXPECT_EQ(Named<QLineEdit>(pEditor, "lineEditLeftMargin")->text(), QStringLiteral("1.0"));
                              auto* pName = Named<QLineEdit>(pEditor, "lineEditName");
                              // With the whole text selected, typing replaces the old name instead
                              // of adding to it.
                              pName->selectAll();
                              QTest::keyClicks(pName, QStringLiteral("Single"));
                              Click(pEditor, QDialogButtonBox::Ok);
                          }});
                // The change is in the dialog's list as soon as the editor closes with OK, before
                // the page set-up dialog itself ends. The two layouts behind the first stay
                // untouched.
                EXPECT_EQ(twins(dialog), (Found{{"Single", 9144}, {"Twin", 1000}, {"Twin", 9144}}));
                Click(pDialog, QDialogButtonBox::Cancel);
            }});
    }
    {
        WriteLibrary({twin, other, twin});
        // The responder has to be in place before Remove is clicked, since the question is put
        // during the click. Its scripted answer 1 lets the removal go on.
        ScriptedMessageBoxResponder boxes({1});
        CDialogDocumentPageSetup dialog;
        Run(dialog, {[&](QDialog* pDialog) {
                // Row 6 is the last twin. The first layout of that description goes, and with it
                // this equal one; the middle one with margin 1000 stays, leaving four defaults and
                // one entry.
                SelectListRow(pDialog, 6);
                Click(pDialog, "btnRemove");
                EXPECT_EQ(twins(dialog), (Found{{"Twin", 1000}}));
                EXPECT_EQ(ListEntries(pDialog).size(), 5);
                Click(pDialog, QDialogButtonBox::Cancel);
            }});
        // One question covers both removed layouts. The assertion is fatal because the next lines
        // index the first box.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Do you want to remove the Twin (Letter, Portrait) template?");
        EXPECT_EQ(boxes.Boxes()[0].caption, "Document Page Setup");
        // Cancel keeps the library file as it was.
        EXPECT_EQ(ReadLibrary().size(), 27u);
    }
}

// A new layout on Custom paper starts at 8.5 x 11 in portrait or 11 x 8.5 in landscape, and is
// described in the page units.
TEST_F(PageSetupDialogTest, ANewCustomLayoutIsLetterSizedAndDescribedInTheUnits)
{
    struct Case
    {
        bool bCm;
        const char* pszOrientation;
        const char* pszWidth;
        const char* pszDescription;
    };
    // The editor rounds and the description cuts: 8.5 inches are 21.59 cm, shown as 21.6 in the
    // field, but 215.9 mm is described as 215. Likewise 11 inches give 27.9 cm and 279 mm.
    const Case cases[] = {
        {false, "Portrait", "8.5", "New Layout (8.5 x 11.0 in., Portrait)"},
        {false, "Landscape", "11.0", "New Layout (11.0 x 8.5 in., Landscape)"},
        {true, "Portrait", "21.6", "New Layout (215 x 279 mm, Portrait)"},
        {true, "Landscape", "27.9", "New Layout (279 x 215 mm, Landscape)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszDescription);
        SetCentimetres(c.bCm);
        // The case before applied its new layout and so wrote a library. Without this removal that
        // layout would be loaded again, and the Custom list could open with an entry in it.
        QFile::remove(LibraryPath());
        CDialogDocumentPageSetup dialog;
        Run(dialog, {[&](QDialog* pDialog) {
                Choose(pDialog, "comboBoxTypes", kCustom);
                Choose(pDialog, "comboBoxOrientation", QString::fromLatin1(c.pszOrientation));
                // The built-in library has nothing on Custom paper, so the list is empty until Add
                // has run.
                EXPECT_TRUE(ListEntries(pDialog).isEmpty());
                ClickInto(pDialog, "btnAdd", {[&](QDialog* pEditor) {
                              EXPECT_EQ(Named<QLineEdit>(pEditor, "lineEditPageWidth")->text(),
                                        QString::fromLatin1(c.pszWidth));
                              EXPECT_EQ(Named<QLineEdit>(pEditor, "lineEditName")->text(),
                                        QStringLiteral("New Layout"));
                              Click(pEditor, QDialogButtonBox::Ok);
                          }});
                // The editor's OK puts the layout into the list at once, with no need for Apply
                // first.
                EXPECT_EQ(ListEntries(pDialog), QStringList{QString::fromUtf8(c.pszDescription)});
                Click(pDialog, QDialogButtonBox::Apply);
            }});
        // Apply wrote the library with the new layout at its end.
        EXPECT_EQ(ReadLibrary().back().GetDescription(), c.pszDescription);
    }
}

TEST_F(PageSetupDialogTest, EachWayOutHasItsResult)
{
    struct Case
    {
        const char* label;
        // Each step is the click that ends the dialog; the change of layout kind before it is
        // common to all cases.
        std::function<void(QDialog*)> step;
        int nResult;
    };
    const Case cases[] = {
        {"Apply", [](QDialog* p) { Click(p, QDialogButtonBox::Apply); }, CDialogDocumentPageSetup::kIdApply},
        {"Cancel", [](QDialog* p) { Click(p, QDialogButtonBox::Cancel); }, CDialog::kIdCancel},
        {"Format Score", [](QDialog* p) { Click(p, "btnFormatScore"); }, CDialog::kIdCancel},
        {"Fit to Page", [](QDialog* p) { Click(p, "btnFitToPage"); }, CDialogDocumentPageSetup::kIdFitToPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDialogDocumentPageSetup dialog;
        // The set starts as Facing while the user picks Loose Leaf, so the mode left afterwards
        // shows whether the choice was stored.
        dialog.m_pageTemplates.SetMode(CPageInfoManager::kFacing);
        const int nResult = Run(dialog, {[&](QDialog* pDialog) {
                                    Choose(pDialog, "comboBoxMargins", QStringLiteral("Loose Leaf"));
                                    c.step(pDialog);
                                }});
        EXPECT_EQ(nResult, c.nResult);
        // Only Apply stores the choice and writes the library.
        const bool bApply = c.nResult == CDialogDocumentPageSetup::kIdApply;
        EXPECT_EQ(dialog.m_pageTemplates.GetMode(), bApply ? CPageInfoManager::kLooseLeaf : CPageInfoManager::kFacing);
        // The library had no file when the dialog opened, so its existence proves that this run
        // wrote it.
        EXPECT_EQ(QFile::exists(LibraryPath()), bApply);
        // Each case needs to begin without a file; the one Apply leaves behind would make the next
        // case's check fail.
        QFile::remove(LibraryPath());
    }
    // Unseen: centred on the page, confirmed at once.
    CDialogDocumentPageSetup dialog;
    // AutoCenterOnPage runs without a modal step here. It must report 1, switch the stored mode
    // and write the library, just as a confirmed dialog would.
    dialog.m_pageTemplates.AppendRecognizedPageInfo(CPageInfo());
    dialog.m_pageTemplates.SetMode(CPageInfoManager::kFromRecognition);
    EXPECT_EQ(dialog.AutoCenterOnPage(), 1);
    EXPECT_EQ(dialog.m_pageTemplates.GetMode(), CPageInfoManager::kCenterOnPage);
    EXPECT_TRUE(QFile::exists(LibraryPath()));
}

// The file: a missing or damaged one gives the built-in library, a full library takes no more
// layouts, and a file that cannot be written is reported while Apply still ends the dialog.
TEST_F(PageSetupDialogTest, TheLibraryFile)
{
    // The lambda is called on the spot, so builtIn is the finished list that each damaged file is
    // compared with.
    const auto builtIn = [] {
        CDialogDocumentPageSetup dialog;
        dialog.CreateDefaultPageLayouts();
        return dialog.m_pageInfos;
    }();
    // Three standard papers, two orientations and four positions give 3 x 2 x 4 = 24. The two
    // descriptions below pin the order, from A4 portrait to Legal landscape.
    ASSERT_EQ(builtIn.size(), 24u);
    EXPECT_EQ(builtIn.front().GetDescription(), "Default Header Page (A4, Portrait)");
    EXPECT_EQ(builtIn.back().GetDescription(), "Default Right (Legal, Landscape)");
    struct Case
    {
        const char* label;
        QByteArray bytes;
    };
    // The length is passed explicitly because the data contains zero bytes; without it the array
    // would end at the first of them.
    QByteArray older("\x03\x00\x07VER 007\x00", 11);
    const Case cases[] = {{"missing", QByteArray()}, {"VER 007", older}, {"cut", QByteArray("\x03\x00\x07VER", 6)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(LibraryPath());
        // An empty array stands for the missing file, so nothing is created for that case.
        if (!c.bytes.isEmpty()) {
            // The file object ends with this block, which closes it and brings the bytes to disk
            // before Load reads them.
            QFile file(LibraryPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        CDialogDocumentPageSetup dialog;
        dialog.Load();
        // The whole lists are compared, so layouts read from a damaged file before the error must
        // not remain in the result.
        EXPECT_TRUE(dialog.m_pageInfos == builtIn);
    }
    // 255 layouts fill the library: Add is disabled there and enabled again below it.
    std::list<CPageInfo> many(kMaxPageLayouts - 24 - 1, Layout("Many", 3, 0));
    // 255 - 24 - 1 = 230 custom layouts join the 24 built-in ones, which makes 254: exactly one
    // place is left.
    WriteLibrary(many);
    {
        CDialogDocumentPageSetup dialog;
        Run(dialog, {[&](QDialog* pDialog) {
                EXPECT_TRUE(Named(pDialog, "btnAdd")->isEnabled());
                ClickInto(pDialog, "btnAdd", {[](QDialog* pEditor) { Click(pEditor, QDialogButtonBox::Ok); }});
                // The one added layout reaches the limit, and Add must be disabled while the
                // dialog is still open, not only at its next start.
                EXPECT_EQ(dialog.m_pageInfos.size(), kMaxPageLayouts);
                EXPECT_FALSE(Named(pDialog, "btnAdd")->isEnabled());
                Click(pDialog, QDialogButtonBox::Apply);
            }});
    }
    // A full library has to survive the file as well: all 255 layouts are written and read back.
    EXPECT_EQ(ReadLibrary().size(), kMaxPageLayouts);
    {
        // Here the limit is met on opening, with no Add before it, so the button's first state
        // must take the loaded count into account.
        CDialogDocumentPageSetup dialog;
        Run(dialog, {[&](QDialog* pDialog) {
                EXPECT_FALSE(Named(pDialog, "btnAdd")->isEnabled());
                Click(pDialog, QDialogButtonBox::Cancel);
            }});
    }
    // A folder that takes no file: the user is told, the dialog ends as Apply ends.
    const QString folder = QFileInfo(LibraryPath()).path();
    // This has to come before the chmod. A folder without write permission refuses new and removed
    // entries, but a file already in it could still be opened for writing.
    QFile::remove(LibraryPath());
    ASSERT_EQ(::chmod(folder.toUtf8().constData(), 0500), 0);
    // The probe finds out whether the permission has any effect for the user running the test.
    if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        // The superuser writes into any folder: a folder in the file's place refuses it too.
        probe.remove();
        ::chmod(folder.toUtf8().constData(), 0700);
        // The inner folder keeps the one at the library's path from being empty, so it can neither
        // be removed by a plain rmdir nor replaced by renaming a file over it.
        ASSERT_TRUE(QDir().mkpath(LibraryPath() + QStringLiteral("/kept")));
    }
    ScriptedMessageBoxResponder boxes;
    CDialogDocumentPageSetup dialog;
    const int nResult = Run(dialog, {[](QDialog* pDialog) { Click(pDialog, QDialogButtonBox::Apply); }});
    ::chmod(folder.toUtf8().constData(), 0700);
    // The checks come after the permissions are restored, so a fatal one cannot leave the folder
    // locked.
    EXPECT_EQ(nResult, CDialogDocumentPageSetup::kIdApply);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Error during saving " + LibraryPath().toStdString() + " file.");
}

// The library saved over its file on a full disk, or on one that became read-only: the file
// stays as it was and the save is reported.
TEST_F(PageSetupDialogTest, AFullDiskOrAReadOnlyDiskKeepsTheLibraryAndSaysSo)
{
    // Only the part below the data folder is kept, so the same library can be placed under another
    // root.
    const QString library = QDir(m_data.path()).relativeFilePath(LibraryPath());
    const std::string kNotSaved = "Error during saving <file> file.";
    ExpectWriterKeepsTheOldFileAndSays(
        [&](const QString& path, int nVariant) -> std::optional<std::string> {
            // Cutting the relative path and one slash off the end leaves the data root. With
            // "/x/lib/file" and "lib/file" that is 11 - 8 - 1 = 2 characters, "/x". The variable
            // must be set before Save works out its path.
            const ScopedEnvironment data("XDG_DATA_HOME",
                                         path.left(path.size() - library.size() - 1).toUtf8().constData());
            CDialogDocumentPageSetup dialog;
            dialog.CreateDefaultPageLayouts();
            // The built-in layouts first, then forty of the user's own besides.
            if (nVariant == 1)
                dialog.m_pageInfos.insert(dialog.m_pageInfos.end(), 40, Layout("Own", 3, 0));
            ScriptedMessageBoxResponder boxes;
            // No value means that the save succeeded; otherwise the caller gets the message to
            // compare.
            if (dialog.Save())
                return std::nullopt;
            EXPECT_EQ(boxes.Boxes().size(), 1u);
            // The EXPECT above does not stop the function, so the case without a box must be
            // handled before the first one is read.
            std::string text = boxes.Boxes().empty() ? std::string() : boxes.Boxes()[0].text;
            const std::string file = path.toStdString();
            // The path differs with the folder the file is placed in, so it is replaced by a fixed
            // word. Both failures can then be compared with the same text.
            if (const size_t at = text.find(file); at != std::string::npos)
                text.replace(at, file.size(), "<file>");
            return text;
        },
        library, {kNotSaved, kNotSaved});
}

} // namespace
} // namespace vq::test
