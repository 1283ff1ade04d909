// The German catalogue against what the program shows: every menu and pop-up text, every tab
// of the tab bar, the status bar's texts and every text of the dialog forms has a German entry
// in its translation context; the dialogs built in code, opened once in English and once in
// German, show German texts. The tests list the texts without one.

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiEventKinds.h"
#include "MIDI/Events/MidiNote.h"
#include "Mac/MacMFC/Properties/PropertiesGroup.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Preferences/DialogPropertiesManager.h"
#include "ResourceTables/StringTableRows.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Pagging/DrumTrackDialogData.h"
#include "Score/Pagging/PageDialogData.h"
#include "Score/Setup/Voices.h"
#include "Support/ImageBuilder.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"
#include "Support/ScoreViewHitFixture.h"
#include "Support/Screenshot.h"
#include "TestsDir.h"
#include "UI/BlueTabBar.h"
#include "UI/DeclaredFormsDialog.h"
#include "UI/Dialogs/Images/AssociateDlg.h"
#include "UI/Dialogs/Images/ImageInfoDlg.h"
#include "UI/Dialogs/Setup/CustTabDlg.h"
#include "UI/Dialogs/Setup/CustTabTemplateDlgs.h"
#include "UI/Dialogs/Setup/DrumSetDlg.h"
#include "UI/Dialogs/Symbols/ArpeggioPropDlg.h"
#include "UI/Dialogs/Symbols/BarlinePropertiesDlg.h"
#include "UI/Dialogs/Symbols/DynaChunkPropDlg.h"
#include "UI/Dialogs/Symbols/ExpressionDlg.h"
#include "UI/Dialogs/Symbols/KeySignaturePropertiesDlg.h"
#include "UI/Dialogs/Symbols/StaffPropDlg.h"
#include "UI/Dialogs/Symbols/StemPropDlg.h"
#include "UI/Dialogs/Symbols/TempoDlg.h"
#include "UI/Dialogs/Symbols/TimeSignaturePropertiesDlg.h"
#include "UI/Dialogs/Symbols/TrillPropDlg.h"
#include "UI/Dialogs/Symbols/TupletPropertiesDlg.h"
#include "UI/Menus/MenuTables.h"
#include "UI/MidiDialogs/Midi2ScoreDialog.h"
#include "UI/MidiDialogs/MidiEventDialog.h"
#include "UI/MidiViews/MidiParamEdit.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
    // of a score window; the MIDI To ZAZ dialog's end-grid label, which follows its mode.
    for (const char* pszText : {"Ready", "%1,%2 inches", "%1,%2 cm", "%1 (%2\u00D7%3 inches)", "%1 (%2\u00D7%3 cm)",
                                "%1 x %2 in.", "%1 x %2 mm"})
        texts.emplace("QObject", QString::fromUtf8(pszText));
    for (const StringTableRow& row : GetStringTableRows())
        if (row.id == CVelzaQuorn4View::kIdsPart || row.id == CVelzaQuorn4View::kIdsPage
            || row.id == CPageInfo::kIdsPortrait || row.id == CPageInfo::kIdsLandscape
            || row.id == CMidi2ScoreDialog::kIdsNoteOff || row.id == CMidi2ScoreDialog::kIdsNoteOff + 1)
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

// The program's catalogue and Qt's, installed as the program installs them after the user chose
// German, for the scope's lifetime.
class GermanInstalled
{
public:
    GermanInstalled()
    {
        EXPECT_TRUE(m_program.load(QStringLiteral(":/i18n/VelzaQuorn_de.qm")));
        EXPECT_TRUE(m_qt.load(QStringLiteral(":/i18n/qt_de.qm")));
        QCoreApplication::installTranslator(&m_program);
        QCoreApplication::installTranslator(&m_qt);
    }
    ~GermanInstalled()
    {
        QCoreApplication::removeTranslator(&m_qt);
        QCoreApplication::removeTranslator(&m_program);
    }
    const QTranslator& Program() const { return m_program; }

private:
    QTranslator m_program;
    QTranslator m_qt;
};

// The status bar's page-size pane, made in the score layer, in the user's language.
TEST(GermanCatalogueTest, ThePageSizePaneSpeaksGerman)
{
    const CPageInfoManager set;
    const CPageInfo& page = set.GetPageAtPosition(kPageCenter);
    ASSERT_EQ(page.GetSizeDescription(), "8.5 x 11.0 in. (Letter, Portrait)");
    GermanInstalled german;
    EXPECT_EQ(page.GetSizeDescription(), "8.5 x 11.0 Zoll (Letter, Hochformat)");
}

// What a dialog shows a person, in widget order: its title, the texts of its labels, buttons,
// check boxes and group boxes, its lists' entries and its tables' headings. The standard
// buttons (OK, Cancel) are Qt's and speak through Qt's own catalogue.
std::vector<QString> ShownTexts(const QDialog& dialog)
{
    std::vector<QString> texts{dialog.windowTitle()};
    for (const QWidget* pWidget : dialog.findChildren<QWidget*>()) {
        if (!pWidget->isVisibleTo(&dialog))
            continue;
        if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget)) {
            texts.push_back(pLabel->text());
        } else if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget)) {
            const auto* pBox = qobject_cast<const QDialogButtonBox*>(pButton->parentWidget());
            if (pBox == nullptr
                || pBox->standardButton(const_cast<QAbstractButton*>(pButton)) == QDialogButtonBox::NoButton)
                texts.push_back(pButton->text());
        } else if (const auto* pGroup = qobject_cast<const QGroupBox*>(pWidget)) {
            texts.push_back(pGroup->title());
        } else if (const auto* pCombo = qobject_cast<const QComboBox*>(pWidget)) {
            for (int i = 0; i < pCombo->count(); ++i)
                texts.push_back(pCombo->itemText(i));
        } else if (const auto* pTable = qobject_cast<const QTableWidget*>(pWidget)) {
            for (int i = 0; i < pTable->columnCount(); ++i)
                if (const QTableWidgetItem* pItem = pTable->horizontalHeaderItem(i))
                    texts.push_back(pItem->text());
        }
    }
    return texts;
}

// What the dialog that `open` brings up shows; the dialog is then cancelled as a user cancels
// it.
std::vector<QString> TextsOf(const std::function<void()>& open)
{
    std::vector<QString> texts;
    ModalDriver driver({[&texts](QDialog* pDialog) {
        texts = ShownTexts(*pDialog);
        const auto* pBox = pDialog->findChild<QDialogButtonBox*>();
        if (QPushButton* pCancel = pBox != nullptr ? pBox->button(QDialogButtonBox::Cancel) : nullptr)
            pCancel->click();
        else
            pDialog->close();
    }});
    open();
    EXPECT_FALSE(driver.TimedOut()) << "Cancel did not end the dialog";
    return texts;
}

// A score window of two staves whose dialogs are opened as its commands open them.
using CodeBuiltDialogsTest = ScoreViewHitTest;

// The texts a dialog shows alike in English and German, where the catalogue does not keep
// them so on purpose, one line each, named by the dialog; data the dialog shows in every
// language is left out.
std::string LeftEnglish(const std::string& strDialog, const std::vector<QString>& english,
                        const std::vector<QString>& german, const GermanInstalled& installed,
                        const QStringList& data = {})
{
    std::string strMissing;
    for (size_t i = 0; i < english.size() && i < german.size(); ++i) {
        // A whole text that is data, such as a term of the expression dictionary, is the same in every language.
        if (data.contains(english[i]))
            continue;
        QString strText = english[i];
        for (const QString& strData : data)
            strText.remove(strData);
        // A text the same in both languages is one the catalogue keeps as it is.
        if (german[i] != english[i] || !HasWords(strText)
            || installed.Program().translate("QObject", english[i].toUtf8().constData()) == english[i])
            continue;
        strMissing += "  " + strDialog + ": \"" + english[i].toStdString() + "\"\n";
    }
    return strMissing;
}

TEST_F(CodeBuiltDialogsTest, EveryTextShowsInGerman)
{
    struct Opener
    {
        const char* pszTitle;
        std::function<void()> open;
        // What this dialog lists alike in every language.
        QStringList data = {};
    };
    // The expression dialog lists the terms of its dictionary.
    QStringList terms;
    {
        CExpressionList dictionary;
        dictionary.Load(CExpressionDlg::kDictionaryPath);
        for (const CExpressionList::Entry& entry : dictionary.GetEntries())
            terms << QString::fromUtf8(entry.strExpression.GetString());
    }
    // The tuning dialogs list pitch names and the names of the built-in tunings.
    QStringList pitchesAndTunings;
    for (int nPitch = 0; nPitch <= 127; ++nPitch)
        pitchesAndTunings << QString::fromUtf8(CMidiNote::GetReadableNote(nPitch).GetString());
    {
        CCustTabTemplates tunings;
        tunings.LoadFromFile(CCustTabTemplates::kResourcePath, true);
        for (const auto& [strName, record] : tunings.Records())
            pitchesAndTunings << QString::fromStdString(strName);
    }
    // The chord dialog spells notes, kinds and additions alike in every language.
    const QStringList chordSpellings{"C",
                                     "   D",
                                     "      E",
                                     "         F",
                                     "           G",
                                     "              A",
                                     "                 B",
                                     "#",
                                     "b",
                                     "maj",
                                     "min",
                                     "dim",
                                     "aug",
                                     "(b5)",
                                     "(b9)",
                                     "(add9)",
                                     "(add13)",
                                     "sus",
                                     "(maj7)",
                                     "O"};
    CScoreContext& context = *m_pContext;
    CVelzaQuorn4View& view = *m_pView;
    const Opener openers[] = {
        {"Bracketing Options", [&] { context.EditBracketing(); }},
        {"Automatic Drum Track", [&] { context.EditAutomaticDrumTrack(); }},
        {"Header", [&] { context.EditScoreHeader(); }},
        {"Document Page Setup", [&] { context.PageSettings(false); }},
        {"Add empty pages", [&] { context.AddEmptyPages(); }},
        {"Unify Score", [&] { context.UnifyScore(); }},
        {"Format Score", [&] { context.FormatScore(false); }},
        {"Transpose", [&] { view.OnTranspose(); }},
        {"Spacing", [&] { view.OnSpacing(); }},
        {"System Manager", [&] { view.OnSystemManager(); }},
        {"Guitar Chord", [&] { view.OnEditGuchLibrary(); }, chordSpellings},
        {"Expression",
         [&] {
             std::string strText;
             view.RunExpressionDialog(strText);
         },
         terms},
        {"Associate Image Files",
         [] {
             CAssociateDlg dialog;
             dialog.m_imageList.AddItem(CString("page-1.tif"), 1, 1, 0, 0);
             dialog.m_nParts = 1;
             dialog.DoModal();
         }},
        {"Image Info",
         [] {
             // A page to describe, so that the units show.
             ImgPtr pPage = ImageBuilder(40, 30, kImgBlackWhite).Build();
             CImageInfoDlg dialog;
             dialog.SetImg(pPage.get());
             dialog.DoModal();
         }},
        {"Percussion map", [] { CDrumSetDlg().DoModal(); }, {QStringLiteral("<default>")}},
        {"Custom tabulature", [] { CCustTabDlg().DoModal(); }, pitchesAndTunings},
        {"Select template to load", [] { CCustTabLoadTemplateDlg().DoModal(); }, pitchesAndTunings},
        {"Save as template", [] { CCustTabSaveTemplateDlg().DoModal(); }, pitchesAndTunings},
        {"Metronome Mark", [] { CTempoDlg().DoModal(); }},
        {"Properties", [] { CStemPropDlg().DoModal(); }},
        {"Trill Properties", [] { CTrillPropDlg().DoModal(); }},
        {"Staff Properties", [] { CStaffPropDlg().DoModal(); }},
        {"Measure Properties", [] { CBarlinePropertiesDlg().DoModal(); }},
        {"Key Signature properties", [] { CKeySignaturePropertiesDlg().DoModal(); }},
        {"Time Signature Properties", [] { CTimeSignaturePropertiesDlg().DoModal(); }},
        {"Tuplet Properties", [] { CTupletPropertiesDlg().DoModal(); }},
        {"Arpeggio properties", [] { CArpeggioPropDlg().DoModal(); }},
        {"Slur Properties",
         [] {
             // As a slur's properties open it.
             CDynaChunkPropDlg dialog;
             dialog.m_strTitle = CString::LoadString_(61480);
             dialog.m_strEndCaption = CString::LoadString_(61479);
             dialog.m_strApplyToAllText = CString::LoadString_(61481);
             dialog.m_bHideStart = true;
             dialog.m_bHideNone = false;
             dialog.DoModal();
         }},
    };
    // The names the test's score gives its staves and the image file's name, the same in every
    // language.
    const QStringList data{QStringLiteral("PianoR"), QStringLiteral("PiaR"), QStringLiteral("page-1.tif")};
    std::string strMissing;
    for (const Opener& opener : openers) {
        const std::vector<QString> english = TextsOf(opener.open);
        std::vector<QString> german;
        {
            GermanInstalled installed;
            german = TextsOf(opener.open);
            strMissing += LeftEnglish(opener.pszTitle, english, german, installed, data + opener.data);
        }
        ASSERT_FALSE(english.empty()) << opener.pszTitle << " did not open";
        EXPECT_EQ(english.front().toStdString(), opener.pszTitle);
        EXPECT_EQ(german.size(), english.size()) << opener.pszTitle;
    }
    EXPECT_TRUE(strMissing.empty()) << "texts of dialogs built in code that stay English:\n" << strMissing;
}

// One event of every kind the file reader and the edits make, with every controller and every
// system message, each named by its class and kind.
std::vector<std::pair<std::string, std::unique_ptr<CMidiTrackEvent>>> EveryMidiEvent()
{
    std::vector<std::pair<std::string, std::unique_ptr<CMidiTrackEvent>>> events;
    const auto add = [&events](const MidiEventKind& kind, int nSubType) {
        const MidiEventKind::Factory make = kind.create != nullptr ? kind.create : kind.read;
        std::unique_ptr<CMidiTrackEvent> pEvent(make(1, nSubType));
        if (pEvent != nullptr)
            events.emplace_back(std::string(kind.className) + " " + std::to_string(nSubType), std::move(pEvent));
    };
    for (const MidiEventKind& kind : GetMidiEventKinds()) {
        if (kind.status == 0xB0) {
            for (int nController = 0; nController < CMidiControlEvent::kControllerNames; ++nController) {
                auto pEvent = std::make_unique<CMidiControlEvent>(1);
                pEvent->SetControllerNumber(nController);
                events.emplace_back("controller " + std::to_string(nController), std::move(pEvent));
            }
        } else if (kind.status == 0xF7) {
            for (int nSystem = 0xF0; nSystem <= 0xFF; ++nSystem)
                add(kind, nSystem);
        } else {
            // A meta event of a type without a row of its own stands for the others.
            add(kind, kind.metaType == MidiEventKind::kOtherMetaTypes ? 0x60 : std::max<int>(kind.metaType, 0));
        }
    }
    return events;
}

// The MIDI event dialog as the event lists open it, on every event: its caption is the event's
// name, its fields are the names of the event's values, both from the string table.
TEST(GermanCatalogueTest, TheMidiEventDialogSpeaksGermanForEveryEvent)
{
    // The editors, as the program installs them at start.
    InstallMidiParamEditors();
    std::string strMissing;
    size_t nDialogs = 0;
    for (auto& [strName, pEvent] : EveryMidiEvent()) {
        CMidiTrackEvent* pShown = pEvent.get();
        const auto open = [pShown] { CMidiEventDialog(pShown, nullptr, true).DoModal(); };
        const std::vector<QString> english = TextsOf(open);
        ASSERT_GE(english.size(), 2U) << strName << ": no dialog, or one without fields";
        // The editors' lists hold values (note and instrument names), not the dialog's words.
        QStringList values;
        {
            ModalDriver driver({[&values](QDialog* pDialog) {
                for (const QComboBox* pCombo : pDialog->findChildren<QComboBox*>()) {
                    for (int i = 0; i < pCombo->count(); ++i)
                        values.push_back(pCombo->itemText(i));
                }
                pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
            }});
            open();
        }
        // The longest first, so that a name is taken out whole before a shorter one within it.
        std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        GermanInstalled installed;
        const std::vector<QString> german = TextsOf(open);
        EXPECT_EQ(german.size(), english.size()) << strName;
        strMissing +=
            LeftEnglish(strName + " \"" + english.front().toStdString() + "\"", english, german, installed, values);
        ++nDialogs;
    }
    EXPECT_GT(nDialogs, 150U);
    EXPECT_TRUE(strMissing.empty()) << "texts of the MIDI event dialog that stay English:\n" << strMissing;
}

// The set a properties owner's dialog edits, as the dialog opens it; the dialog is cancelled.
CPropertiesManager* OpenedSet(IPropertiesOwner& owner, bool bDocument)
{
    CPropertiesManager* pSet = nullptr;
    ModalDriver driver({[&pSet](QDialog* pDialog) {
        if (auto* pManager = dynamic_cast<CDialogPropertiesManager*>(CWnd::FromHandle(pDialog)))
            pSet = pManager->GetPropertiesManager();
        pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    }});
    owner.UserPropertiesDialog(nullptr, bDocument, -1);
    EXPECT_FALSE(driver.TimedOut());
    return pSet;
}

// What a preferences set's declarations give its dialog to show: the caption, the titles of
// the pages and groups, and every control's texts (captions, list entries), each with the
// page it stands on.
std::vector<std::pair<QString, QString>> DeclaredTexts(const CPropertiesManager& set)
{
    const auto title = [](uint32_t nID, const CString& strTitle) {
        return nID != 0 ? QString(CString::LoadString_(nID)) : QString(strTitle);
    };
    std::vector<std::pair<QString, QString>> texts{{QString(), QString(set.GetDialogCaption())}};
    std::map<int32_t, QString> pages;
    for (const auto& [nIndex, pPage] : set.GetPages()) {
        pages[static_cast<int32_t>(nIndex)] = title(pPage->GetTitleID(), pPage->GetTitle());
        texts.emplace_back(QString(), pages[static_cast<int32_t>(nIndex)]);
        for (const auto& [nGroup, pGroup] : pPage->GetGroups())
            texts.emplace_back(pages[static_cast<int32_t>(nIndex)], title(pGroup->GetTitleID(), pGroup->GetTitle()));
    }
    for (const auto& [nID, pItem] : set.GetItems())
        for (const std::unique_ptr<SWndDescr>& pDescr : pItem->GetDescriptors())
            for (const CString& strText : pDescr->texts)
                texts.emplace_back(pages[pDescr->nPage], QString(strText).trimmed());
    return texts;
}

using GermanPreferencesTest = ProfileFixture;

// The program's and a document's preferences: every text their declarations give the dialog
// has a German entry; a slider's value format ("%d%%"), font families and instrument names are
// no texts of the catalogue.
TEST_F(GermanPreferencesTest, EveryDeclaredTextHasAGermanEntry)
{
    static const QRegularExpression kFormat(QStringLiteral("%[-+ #0]*[0-9]*(\\.[0-9]+)?l?[a-zA-Z%]"));
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/i18n/VelzaQuorn_de.qm")));
    // The font boxes list the machine's families; the instrument boxes the voice table's names,
    // which has a German table of its own.
    QStringList data = QFontDatabase::families();
    CVoices voices;
    ASSERT_TRUE(voices.LoadTemplate());
    for (int i = 0; i < voices.GetCount(); ++i) {
        const tagVoice& voice = voices.GetVoice(i);
        data << QString::fromUtf8(voice.name, static_cast<qsizetype>(strnlen(voice.name, sizeof voice.name)));
    }
    IPropertiesOwner application;
    CVelzaQuorn4App::DeclareProperties(application);
    CVelzaQuorn4Doc document;
    std::string strMissing;
    size_t nTexts = 0;
    for (const auto& [pOwner, bDocument] :
         {std::pair<IPropertiesOwner*, bool>{&application, false}, {&document, true}}) {
        const CPropertiesManager* pSet = OpenedSet(*pOwner, bDocument);
        ASSERT_NE(pSet, nullptr);
        for (const auto& [strPage, strText] : DeclaredTexts(*pSet)) {
            ++nTexts;
            if (!HasWords(QString(strText).remove(kFormat)) || data.contains(strText)
                || !german.translate("QObject", strText.toUtf8().constData()).isEmpty())
                continue;
            strMissing += "  " + QString(pSet->GetDialogCaption()).toStdString() + " / " + strPage.toStdString()
                          + ": \"" + strText.toStdString() + "\"\n";
        }
    }
    EXPECT_GT(nTexts, 200U);
    EXPECT_TRUE(strMissing.empty()) << "preference texts without a German entry:\n" << strMissing;
}

// A picture for review: the program's preferences in German, each page in its declared controls.
TEST_F(GermanPreferencesTest, TheProgramPreferencesInGermanPictured)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    GermanInstalled installed;
    IPropertiesOwner application;
    CVelzaQuorn4App::DeclareProperties(application);
    CPropertiesManager* pSet = OpenedSet(application, false);
    ASSERT_NE(pSet, nullptr);
    std::vector<QImage> pages;
    for (const auto& [nIndex, pPage] : pSet->GetPages()) {
        CDeclaredFormsDialog dialog(*pSet, false, static_cast<int>(pPage->GetTitleID()));
        dialog.SetPropertiesManager(pSet, nullptr, &pSet->GetItems());
        pSet->UpdateValues(false);
        dialog.SetCaption(pSet->GetDialogCaption());
        ModalDriver driver({[&pages](QDialog* pDialog) {
            pDialog->resize(900, 640);
            pages.push_back(pDialog->grab().toImage());
            pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        }});
        dialog.DoModal();
        if (pages.size() == 2)
            break;
    }
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_TRUE(SaveSideBySide(pages[0], pages[1], strPath));
}

// The dialog that `open` brings up, in English and then in German, side by side in the file.
bool PictureInBothLanguages(const std::function<void()>& open, const QString& strPath)
{
    const auto picture = [&open] {
        QImage image;
        ModalDriver driver({[&image](QDialog* pDialog) {
            image = pDialog->grab().toImage();
            pDialog->reject();
        }});
        open();
        return image;
    };
    const QImage english = picture();
    QImage german;
    {
        GermanInstalled installed;
        german = picture();
    }
    return !english.isNull() && !german.isNull() && SaveSideBySide(english, german, strPath);
}

// A picture for review: the transpose dialog in English beside the same dialog in German.
TEST_F(CodeBuiltDialogsTest, TheTransposeDialogInBothLanguagesPictured)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    EXPECT_TRUE(PictureInBothLanguages([this] { m_pView->OnTranspose(); }, strPath));
}

// A picture for review: the MIDI event dialog of a note in English beside German.
TEST(GermanCatalogueTest, TheMidiEventDialogInBothLanguagesPictured)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    std::unique_ptr<CMidiTrackEvent> pNote(CreateMidiEventOfKind(MidiEventRoad::kEdit, 1, 0x90, 0));
    ASSERT_NE(pNote, nullptr);
    InstallMidiParamEditors();
    EXPECT_TRUE(PictureInBothLanguages([&pNote] { CMidiEventDialog(pNote.get(), nullptr, true).DoModal(); }, strPath));
}

} // namespace
} // namespace vq::test
