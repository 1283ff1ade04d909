#include "UI/Themes/StyleSheetBuilders.h"

#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "ResourceTables/BitmapList.h"

#include <QtCore/QLatin1String>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace vq {

namespace {

const QLatin1String kToolButtonRule("QToolButton%1 { border: none; image: url(%2) top center no-repeat;}\n");
const QLatin1String kCheckBoxRule("QCheckBox::indicator%1 { image: url(%2); subcontrol-position: center; }");
const QLatin1String kScrollBarImageRule(" { background: url(%2) top center no-repeat; %3 }\n");
const QLatin1String kScrollBarZeroRule(" { width: 0px; height: 0px; }\n");
const QLatin1String kScrollBarHandleSize("min-width: %1; min-height: %2;");
const QLatin1String kSliderImageRule(" { image: url(%2) top center no-repeat; %3 }\n");
const QLatin1String kSliderHandleSize("width: %1; height: %2;");
const QLatin1String kSliderHandleStateRule("QSlider::handle:horizontal:%1 { border: none; image: url(%2)}\n");
const QLatin1String kLabelRule("QLabel { image: url(%1) top center no-repeat; }");
const QLatin1String kTabBarRule("QTabBar::close-button%1 {  border: none; image: url(%2) top center no-repeat; }");

const QLatin1String kVertical("vertical");
const QLatin1String kHorizontal("horizontal");

// The path the bitmap table holds for the id; empty when it holds none. The lookup adds an
// entry without a path for an id the table did not know, as every reader of the table does.
QString PathOf(unsigned int nID)
{
    return QString::fromUtf8(BitmapList().m_bitmaps[static_cast<int32_t>(nID)]);
}

// The handle image's size as the bitmap loads it (0 x 0 when it does not), as pixels without
// a unit, which the style-sheet engine reads as pixels.
QString HandleSize(QLatin1String sizeText, unsigned int nHandle)
{
    const CSize size = CBitmap(nHandle, CBitmap::Bitmap).GetSize();
    return QString(sizeText).arg(size.cx).arg(size.cy);
}

// Scroll bars and sliders share their layout: an image rule for the body, one for the handle
// with the size of its image, and for each end piece an image rule or one that hides it.
struct BarRules
{
    QString strImage;  // %1 sub-control, %2 path, %3 size text
    QString strHidden; // %1 sub-control
    QLatin1String handleSize;
};

QString BarSheet(const BarRules& rules, QLatin1String bodySubControl, unsigned int nBody, unsigned int nHandle,
                 std::initializer_list<std::pair<QLatin1String, unsigned int>> endPieces)
{
    QString strSheet = rules.strImage.arg(bodySubControl, PathOf(nBody), QString());
    if (nHandle != 0) {
        const QString strPath = PathOf(nHandle);
        strSheet += rules.strImage.arg(QLatin1String("::handle"), strPath, HandleSize(rules.handleSize, nHandle));
    }
    for (const auto& [subControl, nID] : endPieces) {
        if (nID != 0)
            strSheet += rules.strImage.arg(subControl, PathOf(nID), QString());
        else
            strSheet += rules.strHidden.arg(subControl);
    }
    return strSheet;
}

QString ScrollBarSheet(QLatin1String orientation, unsigned int nBackground, unsigned int nHandle, unsigned int nAddLine,
                       unsigned int nSubLine)
{
    const QString strSelector = QLatin1String("QScrollBar%1:") + orientation;
    const BarRules rules{strSelector + kScrollBarImageRule, strSelector + kScrollBarZeroRule, kScrollBarHandleSize};
    return BarSheet(rules, QLatin1String(""), nBackground, nHandle,
                    {{QLatin1String("::add-line"), nAddLine}, {QLatin1String("::sub-line"), nSubLine}});
}

// A page without image takes no room along the slider: height in vertical sliders, width in
// horizontal ones.
QString SliderSheet(QLatin1String orientation, QLatin1String dimension, unsigned int nGroove, unsigned int nHandle,
                    unsigned int nAddPage, unsigned int nSubPage)
{
    const QString strSelector = QLatin1String("QSlider%1:") + orientation;
    const BarRules rules{strSelector + kSliderImageRule,
                         strSelector + QLatin1String(" { ") + dimension + QLatin1String(": 0px; }\n"),
                         kSliderHandleSize};
    return BarSheet(rules, QLatin1String("::groove"), nGroove, nHandle,
                    {{QLatin1String("::add-page"), nAddPage}, {QLatin1String("::sub-page"), nSubPage}});
}

// The rules of a button's states, each with the image of its id when that is not 0. Later
// rules of equal weight win, so hover comes before checked and pressed (both the checked
// image), and disabled last.
QString StateRules(const QString& strRule, unsigned int nHover, unsigned int nChecked, unsigned int nDisabled)
{
    QString strRules;
    if (nHover != 0)
        strRules += strRule.arg(QLatin1String(":hover"), PathOf(nHover));
    if (nChecked != 0) {
        const QString strPath = PathOf(nChecked);
        strRules += strRule.arg(QLatin1String(":checked"), strPath);
        strRules += strRule.arg(QLatin1String(":pressed"), strPath);
    }
    if (nDisabled != 0)
        strRules += strRule.arg(QLatin1String(":disabled"), PathOf(nDisabled));
    return strRules;
}

} // namespace

QString QToolButtonEmptyStyleSheet()
{
    return QStringLiteral("QToolButton { border: none; }");
}

QString QToolButtonStyleSheet(unsigned int nNormal, unsigned int nChecked, unsigned int nHover, unsigned int nDisabled)
{
    const QString strRule(kToolButtonRule);
    return strRule.arg(QString(), PathOf(nNormal)) + StateRules(strRule, nHover, nChecked, nDisabled);
}

QString QCheckBoxStyleSheet(unsigned int nUnchecked, unsigned int nChecked, unsigned int nHover, unsigned int nDisabled)
{
    const QString strRule(kCheckBoxRule);
    QString strSheet = strRule.arg(QLatin1String(":unchecked"), PathOf(nUnchecked));
    for (const auto& [state, nID] :
         {std::pair{QLatin1String(":hover"), nHover}, std::pair{QLatin1String(":checked"), nChecked},
          std::pair{QLatin1String(":disabled"), nDisabled}}) {
        if (nID != 0)
            strSheet += strRule.arg(state, PathOf(nID));
    }
    return strSheet;
}

QString QScrollBarVerticalStyleSheet(unsigned int nBackground, unsigned int nHandle, unsigned int nAddLine,
                                     unsigned int nSubLine)
{
    return ScrollBarSheet(kVertical, nBackground, nHandle, nAddLine, nSubLine);
}

QString QScrollBarHorizontalStyleSheet(unsigned int nBackground, unsigned int nHandle, unsigned int nAddLine,
                                       unsigned int nSubLine)
{
    return ScrollBarSheet(kHorizontal, nBackground, nHandle, nAddLine, nSubLine);
}

QString QSliderVerticalStyleSheet(unsigned int nGroove, unsigned int nHandle, unsigned int nAddPage,
                                  unsigned int nSubPage)
{
    return SliderSheet(kVertical, QLatin1String("height"), nGroove, nHandle, nAddPage, nSubPage);
}

QString QSliderHorizontalStyleSheet(unsigned int nGroove, unsigned int nHandle, unsigned int nAddPage,
                                    unsigned int nSubPage)
{
    return SliderSheet(kHorizontal, QLatin1String("width"), nGroove, nHandle, nAddPage, nSubPage);
}

QString QSliderStyleSheet(unsigned int nGroove, unsigned int nHandle, unsigned int nPressed, unsigned int nHover,
                          unsigned int nDisabled)
{
    // The handle's state rules carry no size: the handle rule of the sheet gives it. Their
    // selectors end in a doubled colon ("horizontal::hover"), which Qt's parser accepts.
    return QSliderHorizontalStyleSheet(nGroove, nHandle, 0, 0)
           + StateRules(QString(kSliderHandleStateRule), nHover, nPressed, nDisabled);
}

QString QLabelStyleSheet(unsigned int nImage)
{
    return QString(kLabelRule).arg(PathOf(nImage));
}

QString QTabBarStyleSheet(unsigned int nNormal, unsigned int nHover)
{
    const QString strRule(kTabBarRule);
    QString strSheet = strRule.arg(QString(), PathOf(nNormal));
    if (nHover != 0)
        strSheet += strRule.arg(QLatin1String(":hover"), PathOf(nHover));
    return strSheet;
}

void InstallBitmapSheetBuilders()
{
    CScrollBar::BitmapSheetBuilders builders;
    builders.scrollBarHorizontal = &QScrollBarHorizontalStyleSheet;
    builders.scrollBarVertical = &QScrollBarVerticalStyleSheet;
    builders.sliderHorizontal = &QSliderHorizontalStyleSheet;
    builders.sliderVertical = &QSliderVerticalStyleSheet;
    builders.slider = &QSliderStyleSheet;
    CScrollBar::SetBitmapSheetBuilders(builders);
}

} // namespace vq
