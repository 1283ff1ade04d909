#pragma once
// The vertical object scanner: cuts every column of a page area into runs of dark pixels (values
// below 171 of the first plane) and joins runs that touch runs of the column before, diagonally
// too, into objects; objects found to belong together later are merged.

#include "Recognition/RecogTask.h"
#include "Recognition/Rect.h"
#include "Recognition/VerLine.h"
#include "Recognition/VerObject.h"

#include <memory>
#include <vector>

namespace kestrin {

class VerScanner : public RecogTask
{
public:
    using Objects = std::vector<std::shared_ptr<VerObject>>;

    static constexpr int kLightFrom = 171;

    // The all-zero area scans the whole image.
    VerScanner(std::shared_ptr<Image> image, Rect area);

    bool run() override;
    void clear();
    void fillLines();
    void isolateObjects();

    const std::vector<std::vector<VerLine>>& getLines() const { return m_lines; }
    // The objects of the last scan; the owner may take them over.
    Objects* getObjects() const { return m_objects.get(); }
    std::unique_ptr<Objects> takeObjects() { return std::move(m_objects); }
    const Rect& getArea() const { return m_area; }

private:
    std::vector<std::vector<VerLine>> m_lines;
    std::unique_ptr<Objects> m_objects;
    Rect m_area;
};

} // namespace kestrin
