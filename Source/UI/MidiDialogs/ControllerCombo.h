#pragma once
// The chooser in the corner of the controllers view: what its lanes show, note velocity, the
// tempo, or one of the controllers 1 to 127, each row with its name from the string table.

#include "Mac/MacMFC/Controls/ComboBox.h"

#include <cstdint>

namespace vq {

class CCursor;
class CMidiControllersView;

class CGrCtControllerCmb : public CComboBox
{
public:
    static constexpr uint32_t kControlID = 32972;
    static constexpr uint64_t kVelocity = 255;
    static constexpr uint64_t kTempo = 254;
    static constexpr uint32_t kIdsVelocity = 33128;
    static constexpr uint32_t kIdsTempo = 33129;
    static constexpr uint32_t kIdsFirstController = 33000;
    static constexpr int kControllers = 127;

    CGrCtControllerCmb();
    ~CGrCtControllerCmb() override;

    // Creates the box in the view's corner, width by 18 times height.
    bool CreateControllerCmb(CMidiControllersView* pView, int nWidth, int nHeight);
    // Places the box at the bottom of the corner above the lanes, its selection field 15, 17 or
    // 20 pixels high by the room there.
    void AdjustControllerCmb(int nRight, int nBottom);
    static int ItemHeightFor(int nBottom);
    CMidiControllersView* GetView() const { return m_pView; }

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;
    void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct) override;
    void MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct) override;

private:
    CMidiControllersView* m_pView = nullptr;
    CCursor* m_pCursor = nullptr;
};

} // namespace vq
