#pragma once
// The notation face as the application registers it, and a canvas that draws its glyphs
// through the device context at a music size M (the distance of two staff lines), in the
// font height that the notation font cache gives it (M x 440 / 75).

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Score/Drawing/DravikFont.h"
#include "Support/PaintCanvas.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFontDatabase>

#include <string>

namespace vq::test {

// Registers ":/fonts/Dravik12.ttf" once; its family, empty when Qt refused it.
inline QString LoadDravikFace()
{
    static const QString strFamily = []() {
        const int nId = QFontDatabase::addApplicationFont(QString::fromLatin1(kDravikResource));
        const QStringList families = nId >= 0 ? QFontDatabase::applicationFontFamilies(nId) : QStringList();
        return families.isEmpty() ? QString() : families.front();
    }();
    return strFamily;
}

// Ink: darker than mid-grey. Staff lines are drawn lighter, so they never count.
inline bool IsDark(QRgb rgb)
{
    return qGray(rgb) < 128;
}

class DravikCanvas : public PaintCanvas
{
public:
    static constexpr COLORREF kStaffColour = RGB(170, 170, 170);

    explicit DravikCanvas(int nMusicSize, int nWidth = 200, int nHeight = 240)
        : PaintCanvas(nWidth, nHeight), m_nM(nMusicSize)
    {
        LoadDravikFace();
        m_font.CreateFont(-(nMusicSize * 440 / 75), 0, 0, 0, 0, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, kDravikFamily);
        DC().SelectObject(&m_font);
        DC().SetTextColor(RGB(0, 0, 0));
        DC().SetBkMode(TRANSPARENT);
        DC().SetTextAlign(TA_BASELINE);
    }

    int M() const { return m_nM; }

    // Five lines, the top one at y, from x0 to x1.
    void DrawStaff(int x0, int x1, int y)
    {
        CPen pen(PS_SOLID, 1, kStaffColour);
        CPen* pOld = DC().SelectObject(&pen);
        for (int i = 0; i < 5; ++i) {
            DC().MoveTo(x0, y + i * m_nM);
            DC().LineTo(x1, y + i * m_nM);
        }
        DC().SelectObject(pOld);
    }

    // One glyph of the table by its index; raw codes through DrawCodes.
    void DrawGlyph(int x, int y, int nIndex, uint32_t nAlign = TA_BASELINE)
    {
        const char code[2] = {static_cast<char>(aszDravik[nIndex]), '\0'};
        DrawCodes(x, y, code, nAlign);
    }
    void DrawCodes(int x, int y, const std::string& strCodes, uint32_t nAlign = TA_BASELINE)
    {
        DC().SetTextAlign(nAlign);
        DC().TextOut(x, y, strCodes.c_str(), static_cast<int>(strCodes.size()));
    }
    int Advance(const std::string& strCodes)
    {
        return DC().GetTextExtent(strCodes.c_str(), static_cast<int>(strCodes.size())).cx;
    }

    // The smallest rectangle of dark pixels inside the given area; empty when there are none.
    QRect DarkBounds(const QRect& area) const
    {
        QRect bounds;
        const QRect clipped = area & Image().rect();
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x)
                if (IsDark(Pixel(x, y)))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
    QRect DarkBounds() const { return DarkBounds(Image().rect()); }

    CFont& Font() { return m_font; }

private:
    int m_nM;
    CFont m_font;
};

} // namespace vq::test
