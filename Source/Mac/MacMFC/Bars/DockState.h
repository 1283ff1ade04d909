#pragma once
// The saved arrangement of a frame's control bars: one record per bar. The records exist so
// that frames and bars can exchange them; they are neither loaded from nor saved to the
// settings store.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/PtrArray.h"
#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

class CArchive;
class CControlBar;
class CDockState;

class CControlBarInfo
{
public:
    // Added to a place holder's id in the bar ids, so that it cannot be taken for a bar's id.
    static constexpr uintptr_t kPlaceHolderFlag = 0x10000;

    CControlBarInfo();
    CControlBarInfo(const CControlBarInfo&) = delete;
    CControlBarInfo& operator=(const CControlBarInfo&) = delete;

    void Serialize(CArchive& ar, CDockState* pDockState);
    int LoadState(const char* lpszProfileName, int nIndex, CDockState* pDockState);
    int SaveState(const char* lpszProfileName, int nIndex);

    uint32_t m_nBarID = 0;
    int32_t m_bVisible = 0;
    int32_t m_bFloating = 0;
    int32_t m_bHorz = 0;
    int32_t m_bDockBar = 0;
    CPoint m_pointPos{-1, -1};
    int32_t m_nMRUWidth = 32767;
    int32_t m_bDocking = 0;
    uint32_t m_uMRUDockID = 0;
    CRect m_rectMRUDockPos{0, 0, 0, 0};
    uint32_t m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos{0, 0};
    CPtrArray m_arrBarID;
    CControlBar* m_pBar = nullptr;
};

class CDockState : public CObject
{
    DECLARE_SERIAL(CDockState)

public:
    CDockState();
    ~CDockState() override;

    void Serialize(CArchive& ar) override;
    void LoadState(const char* lpszProfileName);
    void SaveState(const char* lpszProfileName);
    // Deletes every record, leaving an empty array.
    void Clear();
    int GetVersion() const { return m_dwVersion; }
    CSize GetScreenSize() const;
    void SetScreenSize(const CSize& size);
    // Scales a saved position to the current screen and keeps it inside the clip rectangle.
    void ScalePoint(CPoint& pt) const;
    void ScaleRectPos(CRect& rect) const;

    CPtrArray m_arrBarInfo; // owned CControlBarInfo pointers
    int32_t m_dwVersion = 2;
    int32_t m_bScaling = 0;
    CRect m_rectDevice{0, 0, 0, 0};
    CRect m_rectClip{0, 0, 0, 0};
    CSize m_sizeLogical{0, 0};
};

} // namespace vq
