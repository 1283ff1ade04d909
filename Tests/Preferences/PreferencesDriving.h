#pragma once
// Driving the preferences dialog in tests: its widgets by object name, its standard buttons, and
// the colour dialog a "Change" button opens inside its click.

#include "Mac/MacMFC/Controls/VQQtStaticColor.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Properties/WndDescr.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Preferences/DialogPropertiesManager.h"
#include "Support/Screenshot.h"
#include "UI/Themes/Theme.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

template <class W = QWidget>
inline W* Named(QDialog* pDialog, const char* pszName)
{
    W* pWidget = pDialog->findChild<W*>(QString::fromLatin1(pszName));
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

inline void Press(QDialog* pDialog, QDialogButtonBox::StandardButton which)
{
    auto* pBox = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(pBox, nullptr);
    pBox->button(which)->click();
}

// Answers the colour dialog that the next "Change" click opens: notes the colour it was preset
// to, then picks the colour and confirms, or cancels when none is given. The dialog runs inside
// the click, so it is answered from a timer of its own.
inline void AnswerColourDialog(std::string* pPreset, std::optional<QColor> chosen)
{
    auto* pPoll = new QTimer;
    pPoll->setInterval(10);
    QObject::connect(pPoll, &QTimer::timeout, [pPoll, pPreset, chosen] {
        auto* pChooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (pChooser == nullptr)
            return;
        pPoll->stop();
        pPoll->deleteLater();
        if (pPreset != nullptr)
            *pPreset = pChooser->currentColor().name().toStdString();
        if (!chosen) {
            pChooser->setCurrentColor(QColor(1, 2, 3));
            pChooser->reject();
            return;
        }
        pChooser->setCurrentColor(*chosen);
        pChooser->accept();
    });
    pPoll->start();
}

// Clicks the "Change" button and answers the colour dialog it opens.
inline void ChangeColour(QDialog* pDialog, const char* pszButton, std::string* pPreset, std::optional<QColor> chosen)
{
    auto* pButton = pDialog->findChild<QPushButton*>(QString::fromLatin1(pszButton));
    ASSERT_NE(pButton, nullptr) << pszButton;
    AnswerColourDialog(pPreset, chosen);
    pButton->click();
}

// One object of a page's form: its name, class (without namespace), control id and text.
struct FormRow
{
    const char* pszObject;
    const char* pszClass;
    int nControlID; // 0: none
    const char* pszText;
};

struct FormCase
{
    const char* pszForm;
    QSize size;
    std::function<std::unique_ptr<QWidget>()> make;
    std::vector<FormRow> rows;
};

inline QString TextOf(const QWidget* pWidget)
{
    if (const auto* p = qobject_cast<const QAbstractButton*>(pWidget))
        return p->text();
    if (const auto* p = qobject_cast<const QLabel*>(pWidget))
        return p->text();
    if (const auto* p = qobject_cast<const QGroupBox*>(pWidget))
        return p->title();
    return QString();
}

// Each page built alone: the form's name, size, window title and objects, their kinds, texts and
// control ids; no widget but those of the table carries an id, but the spin boxes' paired edits.
inline void ExpectForms(const std::vector<FormCase>& cases)
{
    for (const FormCase& form : cases) {
        const std::unique_ptr<QWidget> pPage = form.make();
        EXPECT_EQ(form.pszForm, pPage->objectName().toStdString());
        EXPECT_EQ(form.size, pPage->size()) << form.pszForm;
        EXPECT_EQ(QStringLiteral("Form"), pPage->windowTitle()) << form.pszForm;
        int nBound = 0;
        for (const FormRow& row : form.rows) {
            const std::string where = std::string(form.pszForm) + "." + row.pszObject;
            auto* pWidget = pPage->findChild<QWidget*>(QString::fromLatin1(row.pszObject));
            ASSERT_NE(pWidget, nullptr) << where;
            EXPECT_STREQ(row.pszClass, QString::fromLatin1(pWidget->metaObject()->className())
                                           .remove(QStringLiteral("vq::"))
                                           .toLatin1()
                                           .constData())
                << where;
            EXPECT_EQ(row.nControlID, GetDlgCtrlID(pWidget)) << where;
            EXPECT_EQ(QString::fromUtf8(row.pszText), TextOf(pWidget)) << where;
            nBound += row.nControlID != 0 ? 1 : 0;
        }
        // No widget but those of the table carries an id, but the spin boxes' paired edits.
        int nWithID = 0;
        for (QWidget* pChild : pPage->findChildren<QWidget*>())
            nWithID += GetDlgCtrlID(pChild) != 0 && !pChild->objectName().isEmpty() ? 1 : 0;
        EXPECT_EQ(nBound, nWithID) << form.pszForm;
    }
}

// The dialog behind a Qt dialog, its Qt page of a title, the first widget with a control id
// under a widget, the colour a swatch shows, and whether a widget fits a declared kind.
inline CDialogPropertiesManager* ManagerOf(QDialog* pDialog)
{
    return dynamic_cast<CDialogPropertiesManager*>(CWnd::FromHandle(pDialog));
}

inline QWidget* PageOf(QDialog* pDialog, int nTitle)
{
    const auto& pages = ManagerOf(pDialog)->GetPages();
    const auto it = pages.find(static_cast<uint32_t>(nTitle));
    return it != pages.end() ? it->second.get() : nullptr;
}

inline QWidget* WithID(QWidget* pRoot, uint32_t nID)
{
    for (QWidget* pChild : pRoot->findChildren<QWidget*>())
        if (GetDlgCtrlID(pChild) == static_cast<int>(nID))
            return pChild;
    return nullptr;
}

inline std::string SwatchOf(QWidget* pWidget)
{
    return pWidget != nullptr ? pWidget->palette().color(QPalette::Window).name().toStdString() : "missing";
}

inline bool Fits(uint32_t nKind, const QWidget* pWidget, bool bAux)
{
    switch (nKind) {
    case kWndStatic:
        return bAux ? qobject_cast<const VQQtStaticColor*>(pWidget) != nullptr
                    : qobject_cast<const QLabel*>(pWidget) != nullptr;
    case kWndButton:
        return qobject_cast<const QPushButton*>(pWidget) != nullptr;
    case kWndCheck:
        return qobject_cast<const QCheckBox*>(pWidget) != nullptr;
    case kWndRadio:
        return qobject_cast<const QRadioButton*>(pWidget) != nullptr;
    case kWndEdit:
        return qobject_cast<const QLineEdit*>(pWidget) != nullptr;
    case kWndSpin:
        return qobject_cast<const QSpinBox*>(pWidget) != nullptr;
    case kWndCombo:
        return qobject_cast<const QComboBox*>(pWidget) != nullptr;
    case kWndSlider:
        return qobject_cast<const QSlider*>(pWidget) != nullptr;
    default:
        return false;
    }
}

// What the declarations of the open dialog's set give its pages (an edit's spin button and a
// slider's value text at the next id included): the declared controls missing on their page's
// form, controls of the wrong kind or bound without a declaration, and how many were found.
struct DeclaredControls
{
    std::set<std::pair<int, uint32_t>> missing;
    std::vector<std::string> faults;
    int nChecked = 0;
};

inline DeclaredControls CheckDeclaredControls(QDialog* pDialog)
{
    DeclaredControls found;
    CPropertiesManager* pSet = ManagerOf(pDialog)->GetPropertiesManager();
    if (pSet == nullptr)
        return found;
    std::map<int32_t, int> titles;
    for (const auto& [nIndex, pPage] : pSet->GetPages())
        titles[static_cast<int32_t>(nIndex)] = static_cast<int>(pPage->GetTitleID());
    std::map<int, std::set<uint32_t>> declared;
    for (const auto& [nID, pItem] : pSet->GetItems()) {
        for (const std::unique_ptr<SWndDescr>& pDescr : pItem->GetDescriptors()) {
            const int nTitle = titles[pDescr->nPage];
            QWidget* pPage = PageOf(pDialog, nTitle);
            const uint32_t nControl = pDescr->nControlID;
            if (pPage == nullptr || nControl == 0 || nControl == SWndDescr::kNoControlID)
                continue;
            std::vector<std::pair<uint32_t, uint32_t>> controls{{nControl, pDescr->nKind}};
            if (pDescr->nKind == kWndEdit && pDescr->companion == kWndSpin)
                controls.emplace_back(nControl + 1, kWndSpin);
            if (pDescr->nKind == kWndSlider && pDescr->companion == kWndStatic)
                controls.emplace_back(nControl + 1, kWndStatic);
            for (const auto& [nPart, nKind] : controls) {
                declared[nTitle].insert(nPart);
                QWidget* pWidget = WithID(pPage, nPart);
                if (pWidget == nullptr) {
                    found.missing.emplace(nTitle, nPart);
                    continue;
                }
                ++found.nChecked;
                if (!Fits(nKind, pWidget, (nPart & SWndDescr::kAuxIDBit) != 0))
                    found.faults.push_back(std::to_string(nPart) + " is a " + pWidget->metaObject()->className());
            }
        }
    }
    for (const auto& [nTitle, ids] : declared) {
        for (QWidget* pChild : PageOf(pDialog, nTitle)->findChildren<QWidget*>()) {
            const int nID = GetDlgCtrlID(pChild);
            if (nID != 0 && ids.count(static_cast<uint32_t>(nID)) == 0)
                found.faults.push_back(std::to_string(nID) + " on page " + std::to_string(nTitle) + " is not declared");
        }
    }
    return found;
}

// The pictures of pages by page title, light first, then dark.
using PageShots = std::map<int, std::vector<QImage>>;

// Every bound control of the page that is shown lies inside the area of the window.
inline void ExpectInside(QWidget* pPage, QWidget* pWindow, const QRect& area, int nTitle)
{
    for (QWidget* pChild : pPage->findChildren<QWidget*>()) {
        // Edits of no size are never seen: they carry a value their spin box shows.
        if (GetDlgCtrlID(pChild) == 0 || !pChild->isVisibleTo(pPage) || pChild->objectName().isEmpty()
            || pChild->size().isEmpty())
            continue;
        const QRect shown(pChild->mapTo(pWindow, QPoint(0, 0)), pChild->size());
        EXPECT_TRUE(area.contains(shown)) << nTitle << " " << pChild->objectName().toStdString() << " clipped";
    }
}

// Shows each page of the dialog's list in the theme's colours, in the order of the titles: the
// page shows under its title, every bound control that is shown lies inside the page area, and
// with bKeep each page's picture is added to the shots.
inline void ShowEveryPage(QDialog* pDialog, CTheme& theme, const std::vector<int>& order, bool bKeep, PageShots& shots)
{
    QPalette palette = pDialog->palette();
    theme.SetColors(palette);
    pDialog->setPalette(palette);
    auto* pList = Named<QListWidget>(pDialog, "listWidget");
    auto* pStack = Named<QStackedWidget>(pDialog, "stackedWidget");
    ASSERT_TRUE(pList != nullptr && pStack != nullptr);
    ASSERT_EQ(static_cast<int>(order.size()), pList->count());
    const CDialogPropertiesManager* pManager = ManagerOf(pDialog);
    for (int nRow = 0; nRow < static_cast<int>(order.size()); ++nRow) {
        pList->setCurrentRow(nRow);
        QCoreApplication::processEvents();
        QWidget* pPage = pManager->GetPages().at(static_cast<uint32_t>(order[nRow])).get();
        EXPECT_EQ(pPage, pStack->currentWidget()) << order[nRow];
        EXPECT_EQ(pList->item(nRow)->text(), Named<QLabel>(pDialog, "label")->text());
        ExpectInside(pPage, pDialog, QRect(pStack->mapTo(pDialog, QPoint(0, 0)), pStack->size()), order[nRow]);
        if (bKeep)
            shots[order[nRow]].push_back(pDialog->grab().toImage());
    }
}

// With a screenshot path, each page's light and dark pictures side by side, in files named by
// the path with the page's title id.
inline void SaveShots(const QString& strPath, const PageShots& shots)
{
    if (strPath.isEmpty())
        return;
    for (const auto& [nTitle, images] : shots) {
        ASSERT_EQ(2U, images.size());
        QString strFile = strPath;
        const qsizetype nDot = strFile.lastIndexOf(QLatin1Char('.'));
        strFile.insert(nDot > 0 ? nDot : strFile.size(), QStringLiteral("-%1").arg(nTitle));
        EXPECT_TRUE(SaveSideBySide(images[0], images[1], strFile)) << strFile.toStdString();
    }
}

} // namespace vq::test
