#pragma once
// The sizes of the plug-in editor windows by plug-in name, "name|width|height" items in name
// order, so that an editor opens at the size the user last gave it.

#include "Mac/MacMFC/Rect.h"
#include "Playback/Devices/PropertyStringManager.h"

#include <map>

namespace vq {

class CAudioUnitsViewSizesManager : public CPropertyStringManager
{
public:
    CAudioUnitsViewSizesManager() : CPropertyStringManager(kPropertyId) {}

    // The sizes a new installation starts with.
    static CAudioUnitsViewSizesManager Defaults();

    // An empty name is ignored.
    void SetSize(const std::string& name, const CSize& size);
    // 0 x 0 for a name without a size.
    CSize GetSize(const std::string& name) const;
    bool ContainsSize(const std::string& name) const;

    void Parse(const std::string& text) override;
    std::string Compose() const override;

    static constexpr uint32_t kPropertyId = 8375;
    static constexpr char kFieldSeparator = '|';

private:
    std::map<std::string, CSize> m_sizes;
};

} // namespace vq
