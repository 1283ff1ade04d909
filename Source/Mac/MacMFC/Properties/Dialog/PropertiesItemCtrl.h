#pragma once
// A static control of the properties dialog's older creation path that paints itself: a
// colour swatch of a fixed colour, or the working copy of the colour or font item it is bound
// to.

#include "Mac/MacMFC/Controls/Static.h"

#include <cstdint>

namespace vq {

class CDC;
class CPropertyItem;

class CPropertiesItemCtrl : public CStatic
{
    DECLARE_DYNAMIC(CPropertiesItemCtrl)

public:
    // A fixed colour of -1 means none; the item is not owned.
    explicit CPropertiesItemCtrl(int32_t nColor = kNoColor, CPropertyItem* pItem = nullptr);
    ~CPropertiesItemCtrl() override;

    static constexpr int32_t kNoColor = -1;

    int32_t GetColor() const { return m_nColor; }
    CPropertyItem* GetItem() const { return m_pItem; }

    void OnDraw(CDC* pDC) override;

    DECLARE_MESSAGE_MAP()

private:
    int32_t m_nColor;
    CPropertyItem* m_pItem;
};

} // namespace vq
