// The flat combo-box style: where the arrow goes and which picture it shows, the room of a box
// without arrow, and the label one pixel inside the text field.

#include "UI/Themes/VQQtComboBoxStyle.h"

#include "Mac/MacMFC/Controls/VQQtStyledComboBox.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Support/ScopedTheme.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionComboBox>

#include <memory>
#include <optional>
#include <vector>

namespace vq {
namespace {

constexpr QRgb kBlank = 0xFFFFFFFF;

// The arrow ids of the light theme by state.
constexpr uint32_t kArrowNormal = 64262;
constexpr uint32_t kArrowHover = 64264;
constexpr uint32_t kArrowPressed = 64263;
constexpr uint32_t kArrowDisabled = 64265;

// Gives the arrow a chosen rectangle and records the label's text calls.
class ProbeStyle : public VQQtComboBoxStyle
{
public:
    struct TextCall
    {
        QRect rect;
        int nFlags;
        bool bEnabled;
        QString strText;
        QPalette::ColorRole role;
    };

    std::optional<QRect> arrowArea;
    mutable std::vector<TextCall> texts;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* pOption, SubControl subControl,
                         const QWidget* pWidget = nullptr) const override
    {
        if (arrowArea && control == CC_ComboBox && subControl == SC_ComboBoxArrow)
            return *arrowArea;
        return VQQtComboBoxStyle::subControlRect(control, pOption, subControl, pWidget);
    }
    void drawItemText(QPainter*, const QRect& rect, int nFlags, const QPalette&, bool bEnabled, const QString& strText,
                      QPalette::ColorRole role) const override
    {
        texts.push_back({rect, nFlags, bEnabled, strText, role});
    }
};

// Exposes the option Qt's own combo box fills.
class OpenStyledComboBox : public VQQtStyledComboBox
{
public:
    using VQQtStyledComboBox::initStyleOption;
};

QImage Canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBlank);
    return image;
}

// What drawing the id's picture into the arrow box at (x, y) gives.
QImage ArrowAt(QSize size, uint32_t nID, int x, int y)
{
    QImage image = Canvas(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const CBitmap arrow(nID, CBitmap::Bitmap);
    painter.drawPixmap(QRectF(x, y, VQQtComboBoxStyle::kArrowWidth, VQQtComboBoxStyle::kArrowHeight), arrow, QRectF());
    return image;
}

QImage DrawBox(const QStyle& style, QSize size, QStyle::State state, QStyle::SubControls subControls)
{
    QImage image = Canvas(size);
    QStyleOptionComboBox option;
    option.rect = image.rect();
    option.state = state;
    option.subControls = subControls;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter);
    return image;
}

TEST(ComboBoxStyle, ArrowPictureByStateDisabledWins)
{
    test::ScopedTheme theme(std::make_unique<CLightTheme>());
    ProbeStyle style;
    style.arrowArea = QRect(0, 0, 8, 6);
    const QSize size(8, 6);
    // The test tells the states apart only if the pictures differ.
    ASSERT_NE(ArrowAt(size, kArrowNormal, 0, 0), ArrowAt(size, kArrowHover, 0, 0));
    ASSERT_NE(ArrowAt(size, kArrowPressed, 0, 0), ArrowAt(size, kArrowDisabled, 0, 0));
    ASSERT_NE(ArrowAt(size, kArrowNormal, 0, 0), ArrowAt(size, kArrowPressed, 0, 0));
    ASSERT_NE(ArrowAt(size, kArrowNormal, 0, 0), ArrowAt(size, kArrowDisabled, 0, 0));

    using S = QStyle::StateFlag;
    struct Case
    {
        const char* pszName;
        QStyle::State state;
        uint32_t nArrow;
    };
    const Case cases[] = {
        {"at rest", S::State_Enabled, kArrowNormal},
        {"checked counts for nothing", S::State_Enabled | S::State_On, kArrowNormal},
        {"hovered", S::State_Enabled | S::State_MouseOver, kArrowHover},
        {"hovered and sunken", S::State_Enabled | S::State_MouseOver | S::State_Sunken, kArrowPressed},
        {"sunken", S::State_Enabled | S::State_Sunken, kArrowPressed},
        {"disabled, hovered and sunken", S::State_MouseOver | S::State_Sunken, kArrowDisabled},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawBox(style, size, c.state, QStyle::SC_ComboBoxArrow), ArrowAt(size, c.nArrow, 0, 0)) << c.pszName;
}

TEST(ComboBoxStyle, ArrowComesFromTheTheme)
{
    test::ScopedTheme theme(std::make_unique<CDarkTheme>());
    ProbeStyle style;
    style.arrowArea = QRect(0, 0, 8, 6);
    constexpr uint32_t kDarkNormal = 647937;
    EXPECT_EQ(DrawBox(style, QSize(8, 6), QStyle::State_Enabled, QStyle::SC_ComboBoxArrow),
              ArrowAt(QSize(8, 6), kDarkNormal, 0, 0));
}

// The 8 x 6 box sits centred in the arrow's rectangle, rounded toward its left and top edge,
// and overhangs a smaller one.
TEST(ComboBoxStyle, ArrowBoxPlacement)
{
    test::ScopedTheme theme(std::make_unique<CLightTheme>());
    ProbeStyle style;
    const QSize size(40, 30);
    struct Case
    {
        QRect area;
        QPoint box;
    };
    const Case cases[] = {
        {QRect(10, 5, 8, 6), {10, 5}},    {QRect(10, 5, 6, 6), {9, 5}},  {QRect(10, 5, 7, 5), {10, 5}},
        {QRect(10, 5, 20, 20), {16, 12}}, {QRect(10, 5, 9, 4), {10, 4}},
    };
    for (const Case& c : cases) {
        style.arrowArea = c.area;
        EXPECT_EQ(DrawBox(style, size, QStyle::State_Enabled, QStyle::SC_ComboBoxArrow),
                  ArrowAt(size, kArrowNormal, c.box.x(), c.box.y()))
            << "width " << c.area.width() << ", height " << c.area.height();
    }
    style.arrowArea = QRect(10, 5, 0, 6);
    EXPECT_EQ(DrawBox(style, size, QStyle::State_Enabled, QStyle::SC_ComboBoxArrow), Canvas(size)) << "empty";
}

// A styled box without arrow gives the arrow no room, also when Qt asks with its full option;
// one with an arrow keeps the base style's layout.
TEST(ComboBoxStyle, BoxWithoutArrowUsesTheWholeWidth)
{
    test::ScopedTheme theme(std::make_unique<CLightTheme>());
    auto* pCombo = new OpenStyledComboBox;
    QPointer<QStyle> pStyle = pCombo->style();
    ASSERT_NE(dynamic_cast<VQQtComboBoxStyle*>(pStyle.data()), nullptr) << "the box installs the style";
    pCombo->resize(120, 24);
    pCombo->addItem(QStringLiteral("Piano"));
    QStyleOptionComboBox option;
    pCombo->initStyleOption(&option);
    ASSERT_TRUE(option.subControls & QStyle::SC_ComboBoxArrow);

    EXPECT_TRUE(pStyle->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, pCombo).isValid());
    EXPECT_LT(pStyle->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, pCombo).width(),
              option.rect.width());

    pCombo->SetArrow(false);
    EXPECT_EQ(pStyle->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, pCombo), QRect());
    for (QStyle::SubControl whole : {QStyle::SC_ComboBoxEditField, QStyle::SC_ComboBoxListBoxPopup})
        EXPECT_EQ(pStyle->subControlRect(QStyle::CC_ComboBox, &option, whole, pCombo), option.rect);

    // Without a widget the option alone decides.
    option.subControls &= ~QStyle::SC_ComboBoxArrow;
    EXPECT_EQ(pStyle->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField), option.rect);

    delete pCombo;
    EXPECT_TRUE(pStyle.isNull()) << "the box owns its style";
}

// The text is centred in the edit field less one pixel on each side; an editable box's label
// is the base style's, and the item icon is never drawn.
TEST(ComboBoxStyle, LabelCentredOnePixelInside)
{
    test::ScopedTheme theme(std::make_unique<CLightTheme>());
    ProbeStyle style;
    QImage image = Canvas(QSize(100, 20));
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    QStyleOptionComboBox option;
    option.rect = QRect(0, 0, 100, 20);
    option.state = QStyle::State_Enabled;
    option.subControls = QStyle::SC_ComboBoxEditField;
    option.currentText = QStringLiteral("Piano");
    option.currentIcon = QIcon(icon);
    option.iconSize = QSize(16, 16);
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter);
    ASSERT_EQ(style.texts.size(), 1u);
    const ProbeStyle::TextCall& call = style.texts.front();
    EXPECT_EQ(call.rect, QRect(1, 0, 98, 20));
    EXPECT_EQ(call.nFlags, int(Qt::AlignCenter));
    EXPECT_TRUE(call.bEnabled);
    EXPECT_EQ(call.strText, QStringLiteral("Piano"));
    EXPECT_EQ(call.role, QPalette::ButtonText);
    painter.end();
    EXPECT_EQ(image, Canvas(image.size())) << "no icon, no frame, no background";

    QImage disabled = Canvas(image.size());
    QPainter disabledPainter(&disabled);
    option.state = {};
    style.drawControl(QStyle::CE_ComboBoxLabel, &option, &disabledPainter);
    ASSERT_EQ(style.texts.size(), 2u);
    EXPECT_FALSE(style.texts.back().bEnabled);

    // The base style draws an editable box's item icon and leaves its text to the line edit.
    QImage editable = Canvas(image.size());
    QPainter editablePainter(&editable);
    option.editable = true;
    style.drawControl(QStyle::CE_ComboBoxLabel, &option, &editablePainter);
    editablePainter.end();
    EXPECT_EQ(style.texts.size(), 2u);
    EXPECT_NE(editable, Canvas(image.size())) << "the icon of the base style's label";
}

} // namespace
} // namespace vq
