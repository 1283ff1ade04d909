#pragma once
// A recognition rectangle that most symbols lack: only a note or stem found on a scanned page has
// one. It is kept on the heap when set, so that the others pay one pointer for it.

#include "Score/Page/RecogRect.h"

#include <memory>

namespace vq {

class COptionalRecogRect
{
public:
    const CRecogRect& Get() const
    {
        static const CRecogRect none;
        return m_pRect ? *m_pRect : none;
    }
    void Set(const CRecogRect& rect)
    {
        if (rect.GetPage() == CRecogRect::kNoPage && rect.GetRect() == CRecogRect().GetRect())
            m_pRect.reset();
        else if (m_pRect)
            *m_pRect = rect;
        else
            m_pRect = std::make_unique<CRecogRect>(rect);
    }
    void Load(CZAZLoader& loader)
    {
        CRecogRect rect;
        rect.Load(loader);
        Set(rect);
    }
    void Save(CZAZSaver& saver) const { Get().Save(saver); }

private:
    std::unique_ptr<CRecogRect> m_pRect;
};

} // namespace vq
