// The expression dictionary and its dialog: the reader on small Latin-1 files and on the
// shipped dictionary (its sections, counts, quoted rows and duplicates), and the dialog as a
// user drives it: the language of the text it opens on, the meaning of a typed or chosen term,
// the typed text kept across a change of language, and the language kept across openings.

#include "UI/Dialogs/Symbols/ExpressionDlg.h"

#include "Support/DialogControls.h"
#include "Support/FuzzCorpus.h"
#include "Support/ModalDriver.h"
#include "TestsDir.h"
#include "UI/Dialogs/Symbols/ExpressionListFuzzEntry.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryFile>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::ModalDriver;
using test::Named;
using test::Press;

// A dictionary entry copied into plain strings, so that whole lists can be compared in one check
// and printed when they differ.
struct Row
{
    int nLanguage;
    std::string strExpression;
    std::string strDescription;
};

// Keeps the order of the list, duplicates included; the checks by index below rely on that.
std::vector<Row> Rows(const CExpressionList& list)
{
    std::vector<Row> rows;
    for (const CExpressionList::Entry& entry : list.GetEntries())
        rows.push_back({entry.nLanguage, entry.strExpression.GetString(), entry.strDescription.GetString()});
    return rows;
}

// An exact comparison of bytes, case included, unlike the list's own look-ups. EXPECT_EQ on
// vectors and std::count both use it.
bool operator==(const Row& a, const Row& b)
{
    return a.nLanguage == b.nLanguage && a.strExpression == b.strExpression && a.strDescription == b.strDescription;
}

// googletest finds this by the type of its argument and prints a row with it when a check fails,
// in place of raw bytes.
void PrintTo(const Row& row, std::ostream* pStream)
{
    *pStream << row.nLanguage << " \"" << row.strExpression << "\" \"" << row.strDescription << "\"";
}

TEST(ExpressionListTest, ReadsSectionsAndTermsOfALatin1File)
{
    // Before the first header the terms are Italian; headers in any case; a header of no
    // language keeps the one before; lines of three characters or fewer hold nothing; a line
    // without "|" is all meaning; white space trimmed at both ends of a line only.
    CExpressionList list;
    // "new" and "or|" have three characters and fall away, as does the empty line. "  langsam |
    // slow \r\n" loses its outer white space but keeps the blanks around "|". "held|kept|long"
    // splits at the first "|" alone, and being last it is read without a newline.
    EXPECT_EQ(list.LoadBytes(QByteArray("a|for, at, in\n"
                                        "@GERMAN\n"
                                        "aber|but\n"
                                        "new\n"
                                        "or|\n"
                                        "\n"
                                        "@Klingon\n"
                                        "  langsam | slow \r\n"
                                        "ohne Strich\n"
                                        "@french\n"
                                        "d\xe9tach\xe9|detached\n"
                                        "@ENGLISH\n"
                                        "a little|\n"
                                        "held|kept|long")),
              ExpressionListLoad::kLoaded);
    // The file holds "\xe9" for an accented e, while the list answers UTF-8, so the same letter is
    // expected here as the two bytes "\xc3\xa9". The terms after "@Klingon" still carry language
    // 1.
    const std::vector<Row> expected{
        {0, "a", "for, at, in"},
        {1, "aber", "but"},
        {1, "langsam ", " slow"},
        {1, "", "ohne Strich"},
        {2, "d\xc3\xa9tach\xc3\xa9", "detached"},
        {3, "a little", ""},
        {3, "held", "kept|long"},
    };
    EXPECT_EQ(Rows(list), expected);
    // A second load appends; look-ups ignore case, also of accented letters.
    list.LoadBytes(QByteArray("@Italian\nAber|however\n"));
    // Seven terms from the first load and one from the second. "Aber" is kept beside "aber",
    // though the two are equal to a look-up.
    EXPECT_EQ(list.GetEntries().size(), expected.size() + 1);
    // Both "aber" (but) and "Aber" (however) match; the one loaded first answers.
    EXPECT_STREQ(list.FindDescription("ABER").GetString(), "but");
    EXPECT_EQ(list.FindLanguage("D\xc3\x89TACH\xc3\x89"), CExpressionList::kFrench);
    EXPECT_STREQ(list.FindDescription("unknown").GetString(), "");
    // An unknown term answers Italian, the same as a real Italian one, so the language alone does
    // not tell whether a term was found.
    EXPECT_EQ(list.FindLanguage("unknown"), CExpressionList::kItalian);
}

// Checks both sides of the line limit, a path that does not exist, and a file just over the size
// limit. The two refused files leave the list empty, whereas the overlong line keeps what came
// before it.
TEST(ExpressionListTest, BoundsWhatItReads)
{
    // A line over 1023 characters (1024 here) ends the reading and keeps the terms before it.
    CExpressionList cut;
    // 1021 letters and "|to" make 1024 characters, one too many. "laut|loud" stands after that
    // line to show that reading stops there instead of skipping the line.
    const QByteArray longLine = QByteArray("@German\nleise|soft\n") + QByteArray(1021, 'x') + "|to\nlaut|loud\n";
    EXPECT_EQ(cut.LoadBytes(longLine), ExpressionListLoad::kLineTooLong);
    EXPECT_EQ(Rows(cut), (std::vector<Row>{{1, "leise", "soft"}}));
    CExpressionList whole;
    // 1020 letters and "|ok" make 1023 characters, the longest line that is still read.
    EXPECT_EQ(whole.LoadBytes(QByteArray(1020, 'y') + "|ok\n"), ExpressionListLoad::kLoaded);
    EXPECT_EQ(whole.GetEntries().size(), 1U);

    CExpressionList missing;
    EXPECT_EQ(missing.Load("/nonexistent/expressions.mdt"), ExpressionListLoad::kNotFound);
    EXPECT_TRUE(missing.GetEntries().empty());

    QTemporaryFile large;
    ASSERT_TRUE(large.open());
    const QByteArray line("forte|loud\n");
    // The last write starts at or below the limit and adds 11 bytes, so the file ends between 1
    // and 11 bytes above kMaxFileSize.
    for (qint64 n = 0; n <= CExpressionList::kMaxFileSize; n += line.size())
        large.write(line);
    // Closing writes out what is still buffered, so that Load, which opens the file by its name,
    // sees the full size. The file stays on disk until the QTemporaryFile is destroyed.
    large.close();
    CExpressionList tooLarge;
    EXPECT_EQ(tooLarge.Load(large.fileName().toUtf8().constData()), ExpressionListLoad::kTooLarge);
    EXPECT_TRUE(tooLarge.GetEntries().empty());
}

// Pins the dictionary exactly: its size, the terms of each language and chosen rows by index. A
// change to the dictionary therefore needs the numbers here changed with it.
TEST(ExpressionListTest, TheShippedDictionary)
{
    QFile file(QString::fromLatin1(CExpressionDlg::kDictionaryPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.size(), 9561);
    EXPECT_EQ(bytes.count('\n'), 457);
    EXPECT_FALSE(bytes.contains('\r'));

    CExpressionList list;
    ASSERT_EQ(list.Load(CExpressionDlg::kDictionaryPath), ExpressionListLoad::kLoaded);
    std::array<int, 4> counts{};
    int nNonAscii = 0;
    for (const CExpressionList::Entry& entry : list.GetEntries()) {
        // at() throws for a language outside 0 to 3, a negative one included since it turns into a
        // huge index, so a bad entry cannot count into other memory.
        ++counts.at(static_cast<size_t>(entry.nLanguage));
        EXPECT_FALSE(entry.strExpression.IsEmpty()) << entry.strDescription.GetString();
        if (entry.nLanguage == CExpressionList::kEnglish) {
            EXPECT_STREQ(entry.strDescription.GetString(), "") << entry.strExpression.GetString();
        }
        // Looks through the term and its meaning together, as characters and not as UTF-8 bytes,
        // so an accented letter counts once among the 22.
        for (const QChar c : QString::fromUtf8(entry.strExpression.GetString()) + entry.strDescription.GetString()) {
            if (c.unicode() > 0x7F) {
                ++nNonAscii;
                EXPECT_TRUE(entry.nLanguage == CExpressionList::kGerman || entry.nLanguage == CExpressionList::kFrench)
                    << entry.strExpression.GetString();
            }
        }
    }
    // Italian, German, French and English in the order of their numbers; together 145 + 66 + 28 +
    // 212 = 451, the row count asserted below.
    EXPECT_EQ(counts, (std::array<int, 4>{145, 66, 28, 212}));
    EXPECT_EQ(nNonAscii, 22);

    // The first rows of each section, the last two, and the duplicates.
    const std::vector<Row> rows = Rows(list);
    // An assertion and not an expectation, because the checks below index up to row 450 and would
    // read past the end of a shorter list.
    ASSERT_EQ(rows.size(), 451U);
    const std::vector<Row> first{
        {0, "a", "for, at, in, etc."},
        {0, "a capella", "for choral music without accompaniment"},
        {0, "a capriccio", "in a humorous manner"},
        {0, "accelerando (accel.)", "gradually getting faster"},
    };
    EXPECT_EQ(std::vector<Row>(rows.begin(), rows.begin() + 4), first);
    // Each section starts where the counts before it end: German at 145, French at 145 + 66 = 211,
    // English at 211 + 28 = 239.
    EXPECT_EQ(rows[145], (Row{1, "aber", "but"}));
    EXPECT_EQ(rows[146], (Row{1, "ausdrucksvoll", "with expression"}));
    EXPECT_EQ(rows[147], (Row{1, "beruhigen", "to calm, to quiet"}));
    EXPECT_EQ(rows[211], (Row{2, "bien", "very, well"}));
    EXPECT_EQ(rows[212], (Row{2, "come", "like"}));
    EXPECT_EQ(rows[213], (Row{2, "d\xc3\xa9tach\xc3\xa9", "detached"}));
    EXPECT_EQ(rows[239], (Row{3, "a little", ""}));
    EXPECT_EQ(rows[240], (Row{3, "a passage for solo instrument in free, improvisatory style", ""}));
    EXPECT_EQ(rows[449], (Row{3, "with", ""}));
    EXPECT_EQ(rows[450], (Row{3, "without", ""}));
    for (const char* pszTwice : {"come", "sombre", "tristement"}) {
        SCOPED_TRACE(pszTwice);
        int nItalian = 0;
        int nFrench = 0;
        for (const Row& row : rows) {
            // A comparison that holds adds one, one that fails adds zero.
            nItalian += row.strExpression == pszTwice && row.nLanguage == CExpressionList::kItalian;
            nFrench += row.strExpression == pszTwice && row.nLanguage == CExpressionList::kFrench;
        }
        EXPECT_EQ(nItalian, 1);
        EXPECT_EQ(nFrench, 1);
        // The term stands in both sections; the Italian one comes first in the file and so answers
        // the look-up.
        EXPECT_EQ(list.FindLanguage(pszTwice), CExpressionList::kItalian);
    }
    // The same term twice within one section stays twice: the reader does not merge equal rows.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), Row{3, "held, sustained", ""}), 2);
    EXPECT_STREQ(list.FindDescription("come").GetString(), "like, as");
    for (const char* pszSkipped : {"new", "or", ""})
        EXPECT_EQ(
            std::count_if(rows.begin(), rows.end(), [&](const Row& row) { return row.strExpression == pszSkipped; }), 0)
            << pszSkipped;
}

// The path is built by joining adjacent string literals, so VQ_TESTS_DIR has to be a literal
// itself.
TEST(ExpressionListTest, CommittedInputsPassTheFuzzEntryPoint)
{
    test::ReplayFuzzCorpus(VQ_TESTS_DIR "/UI/Dialogs/Symbols/Corpus/ExpressionList", test::FuzzExpressionList);
}

// What the dialog shows: the checked language, the edit text, the listed terms and the
// meaning.
struct Shown
{
    // Stays -1 when no radio button is checked, which no language equals.
    int nLanguage = -1;
    QString text;
    QStringList items;
    QString description;
};

// Copies the values out of the widgets, so that a test can still compare them after the dialog has
// closed.
Shown Show(QDialog* pDialog)
{
    Shown shown;
    const char* const names[] = {"radio1", "radio2", "radio3", "radio4"};
    for (int i = 0; i < 4; ++i)
        if (Named<QRadioButton>(pDialog, names[i])->isChecked())
            shown.nLanguage = i;
    const auto* pCombo = Named<QComboBox>(pDialog, "combo1");
    shown.text = pCombo->currentText();
    for (int i = 0; i < pCombo->count(); ++i)
        shown.items << pCombo->itemText(i);
    shown.description = Named<QLabel>(pDialog, "definition")->text();
    return shown;
}

// The dialog keeps its language in a static member that outlives each dialog. It is put back to
// Italian before and after each test, so that neither the order of the tests nor a failed one
// changes what the next dialog opens on.
class ExpressionDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { CExpressionDlg::m_nLanguage = CExpressionList::kItalian; }
    void TearDown() override { CExpressionDlg::m_nLanguage = CExpressionList::kItalian; }

    // Opens the dialog on the text, runs the step and answers the dialog's result and text.
    std::pair<int, std::string> Run(const char* pszText, const ModalDriver::Step& step)
    {
        CExpressionDlg dialog;
        dialog.m_strText = CString(pszText);
        // Made before DoModal, which does not return until the step has closed the dialog. The
        // step must therefore press a button.
        ModalDriver driver(std::deque<ModalDriver::Step>{step});
        const int nResult = dialog.DoModal();
        // Without this, a dialog that never reached the step would leave the caller comparing its
        // untouched variables.
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
        return {nResult, dialog.m_strText.GetString()};
    }
};

// Opens the dialog on a text and checks that the radio button, the list and the meaning all follow
// that text, and that OK hands it back unchanged.
TEST_F(ExpressionDlgTest, OpensOnTheLanguageAndMeaningOfItsText)
{
    struct Case
    {
        const char* pszText;
        int nLanguage;
        const char* pszFirstItem;
        int nItems;
        const char* pszDescription;
    };
    // "Ausdrucksvoll" finds the lower-case term but keeps its own spelling. "come" is both Italian
    // and French and opens as Italian. "with" is found, yet English terms have no meaning. "with
    // fire" is no term and falls back to Italian, not to the French set beforehand.
    const Case cases[] = {
        {"ausdrucksvoll", CExpressionList::kGerman, "aber", 66, "with expression"},
        {"Ausdrucksvoll", CExpressionList::kGerman, "aber", 66, "with expression"},
        {"come", CExpressionList::kItalian, "a", 145, "like, as"},
        {"d\xc3\xa9tach\xc3\xa9", CExpressionList::kFrench, "bien", 28, "detached"},
        {"with", CExpressionList::kEnglish, "a little", 212, ""},
        {"with fire", CExpressionList::kItalian, "a", 145, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        // The language chosen before does not hold against the text's own.
        CExpressionDlg::m_nLanguage = CExpressionList::kFrench;
        Shown shown;
        const auto result = Run(c.pszText, [&](QDialog* pDialog) {
            shown = Show(pDialog);
            Press(pDialog, QDialogButtonBox::Ok);
        });
        EXPECT_EQ(result, std::make_pair(1, std::string(c.pszText)));
        EXPECT_EQ(shown.nLanguage, c.nLanguage);
        EXPECT_EQ(shown.text, QString::fromUtf8(c.pszText));
        // Asserted, because front() on an empty list below would be undefined.
        ASSERT_EQ(shown.items.size(), c.nItems);
        EXPECT_EQ(shown.items.front(), QString::fromUtf8(c.pszFirstItem));
        EXPECT_EQ(shown.description, QString::fromUtf8(c.pszDescription));
    }
}

// Follows one dialog through typing, a change of language and a choice from the list, then opens
// two more to see which language is remembered.
TEST_F(ExpressionDlgTest, TypingChoosingAndChangingTheLanguage)
{
    Shown typed;
    Shown german;
    Shown chosen;
    const auto result = Run("", [&](QDialog* pDialog) {
        auto* pCombo = Named<QComboBox>(pDialog, "combo1");
        // Goes to the combo box's inner edit as key events, so that the dialog hears of the text
        // as it does from a user.
        QTest::keyClicks(pCombo->lineEdit(), QStringLiteral("con fuoco"));
        typed = Show(pDialog);
        // Another language lists its terms and keeps the typed text.
        Named<QRadioButton>(pDialog, "radio2")->click();
        german = Show(pDialog);
        // A term picked from the list shows its meaning.
        pCombo->setCurrentIndex(1);
        // Index 1 counts in the German list shown by now, where "aber" is 0 and "ausdrucksvoll" is
        // 1; in the Italian list it would be "a capella".
        chosen = Show(pDialog);
        Press(pDialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(typed.text, QStringLiteral("con fuoco"));
    // SetUp has left the language at Italian, and the meaning is found from the typed text without
    // a choice from the list.
    EXPECT_EQ(typed.description, QStringLiteral("with fire, fiery"));
    EXPECT_EQ(german.nLanguage, CExpressionList::kGerman);
    EXPECT_EQ(german.text, QStringLiteral("con fuoco"));
    EXPECT_EQ(german.items.size(), 66);
    EXPECT_EQ(chosen.text, QStringLiteral("ausdrucksvoll"));
    EXPECT_EQ(chosen.description, QStringLiteral("with expression"));
    EXPECT_EQ(result, std::make_pair(1, std::string("ausdrucksvoll")));

    // The language is the one chosen last, also after Cancel, when the text is empty.
    Run("", [](QDialog* pDialog) {
        Named<QRadioButton>(pDialog, "radio3")->click();
        Press(pDialog, QDialogButtonBox::Cancel);
    });
    Shown again;
    Run("", [&](QDialog* pDialog) {
        again = Show(pDialog);
        Press(pDialog, QDialogButtonBox::Cancel);
    });
    // Empty text keeps the remembered language, while an unknown text such as "with fire" above
    // goes to Italian; the two cases must stay apart in the dialog.
    EXPECT_EQ(again.nLanguage, CExpressionList::kFrench);
    EXPECT_EQ(again.items.size(), 28);
    // An empty and a null QString compare equal, so either passes.
    EXPECT_EQ(again.text, QString());
    EXPECT_EQ(again.description, QString());
}

} // namespace
} // namespace vq
