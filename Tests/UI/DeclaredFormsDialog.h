#pragma once
// The preferences dialog with a plain form for every declared page, made from the declarations
// alone: each declared control becomes a widget of its kind with its control id (a check box for
// a check box, a colour swatch for a colour item's auxiliary static, a spin button at id + 1
// beside an edit that asks for one ...), in a group box per declared group, for the declared
// pages that have no form of the program's yet. It shows what the declarations give the dialog
// to bind.

#include "Preferences/DialogPropertiesManager.h"

#include "Mac/MacMFC/Controls/VQQtStaticColor.h"
#include "Mac/MacMFC/Properties/PropertiesGroup.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <map>
#include <utility>

namespace vq::test {

class CDeclaredFormsDialog : public CDialogPropertiesManager
{
public:
    CDeclaredFormsDialog(CPropertiesManager& set, bool bDocument, int nStartPage)
        : CDialogPropertiesManager(bDocument, nStartPage, nullptr)
    {
        std::map<int32_t, QWidget*> forms;
        for (const auto& [nIndex, pPage] : set.GetPages()) {
            if (m_pages.count(pPage->GetTitleID()) != 0)
                continue;
            auto* pForm = new QWidget;
            new QVBoxLayout(pForm);
            forms[static_cast<int32_t>(nIndex)] = pForm;
            m_pages.emplace(pPage->GetTitleID(), pForm);
        }
        // Items keep the group that was current when they were declared, which may stand on an
        // earlier page; their controls know the page they were declared on. Each control goes
        // to the grid cell of its declared rectangle: rows of the declared row height, columns
        // in the order of the rectangles' left edges.
        std::map<std::pair<int32_t, CPropertiesGroup*>, QGridLayout*> groups;
        for (const auto& [nID, pItem] : set.GetItems()) {
            for (const std::unique_ptr<SWndDescr>& pDescr : pItem->GetDescriptors()) {
                const auto form = forms.find(pDescr->nPage);
                if (form == forms.end())
                    continue;
                QGridLayout*& pGrid = groups[{pDescr->nPage, pItem->GetGroup()}];
                if (pGrid == nullptr) {
                    auto* pBox = new QGroupBox(GroupTitle(pItem->GetGroup()));
                    pGrid = new QGridLayout(pBox);
                    form->second->layout()->addWidget(pBox);
                }
                const int nRow = pDescr->rect.top / kDeclaredRowHeight;
                const int nColumn = pDescr->rect.left / kDeclaredColumnStep;
                const std::vector<QWidget*> widgets = MakeControls(*pItem, *pDescr);
                if (widgets.size() == 1) {
                    pGrid->addWidget(widgets.front(), nRow, nColumn);
                } else if (!widgets.empty()) {
                    // An edit with its spin button, a slider with its value: one cell.
                    auto* pCell = new QWidget;
                    auto* pRow = new QHBoxLayout(pCell);
                    pRow->setContentsMargins(0, 0, 0, 0);
                    for (QWidget* pWidget : widgets)
                        pRow->addWidget(pWidget);
                    pGrid->addWidget(pCell, nRow, nColumn);
                }
            }
        }
        for (const auto& [nIndex, pForm] : forms)
            static_cast<QVBoxLayout*>(pForm->layout())->addStretch();
    }

private:
    // The declarations' row height and the step in which their left edges become columns.
    static constexpr int kDeclaredRowHeight = 20;
    static constexpr int kDeclaredColumnStep = 5;

    static QString GroupTitle(const CPropertiesGroup* pGroup)
    {
        if (pGroup == nullptr)
            return QString();
        if (pGroup->GetTitleID() != 0)
            return QString(CString::LoadString_(pGroup->GetTitleID()));
        return QString(pGroup->GetTitle());
    }

    static QString Text(const SWndDescr& descr)
    {
        return descr.texts.empty() ? QString() : QString(descr.texts.front());
    }

    template <class W>
    static W* WithID(W* pWidget, uint32_t nID)
    {
        if (nID != 0 && nID != SWndDescr::kNoControlID)
            CWnd::SetControlID(pWidget, static_cast<int>(nID), 0);
        return pWidget;
    }

    std::vector<QWidget*> MakeControls(const CPropertyItem& item, const SWndDescr& descr)
    {
        const uint32_t nID = descr.nControlID;
        switch (descr.nKind) {
        case kWndStatic:
            if (item.GetType() == CPropertyItem::kTypeDword && (nID & SWndDescr::kAuxIDBit) != 0) {
                auto* pSwatch = WithID(new VQQtStaticColor, nID);
                pSwatch->setMinimumSize(30, 20);
                return {pSwatch};
            }
            return {new QLabel(Text(descr))};
        case kWndButton: {
            auto* pButton = WithID(new QPushButton(Text(descr)), nID);
            QObject::connect(pButton, &QPushButton::clicked, [this, nID] { OnCommandRange(nID); });
            return {pButton};
        }
        case kWndCheck:
            return {WithID(new QCheckBox(Text(descr)), nID)};
        case kWndRadio:
            return {WithID(new QRadioButton(Text(descr)), nID)};
        case kWndEdit:
            if (descr.companion == kWndSpin)
                return {WithID(new QLineEdit, nID), WithID(new QSpinBox, nID + 1)};
            return {WithID(new QLineEdit, nID)};
        case kWndSpin:
            return {WithID(new QSpinBox, nID)};
        case kWndDoubleSpin:
            return {WithID(new QDoubleSpinBox, nID)};
        case kWndCombo:
            return {WithID(new QComboBox, nID)};
        case kWndSlider: {
            auto* pSlider = WithID(new QSlider(Qt::Horizontal), nID);
            if (descr.companion == kWndStatic)
                return {pSlider, WithID(new QLabel, nID + 1)};
            return {pSlider};
        }
        default:
            return {};
        }
    }
};

} // namespace vq::test
