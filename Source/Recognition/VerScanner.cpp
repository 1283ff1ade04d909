/*
 * Splits the dark pixels of an area into connected objects. fillLines turns each column into
 * vertical runs in m_lines, and isolateObjects then sweeps those columns from left to right,
 * growing, joining and completing objects, so the two must run in that order. Columns are indexed
 * by page x, not by their place in the area. Objects reach m_objects in the order they are
 * completed, not in reading order.
 */
#include "Recognition/VerScanner.h"

#include "Recognition/Image.h"

namespace kestrin {

// An all-zero area stands for the whole image; another area is used as given and must lie inside
// the image.
VerScanner::VerScanner(std::shared_ptr<Image> image, Rect area) : RecogTask(std::move(image), nullptr), m_area(area)
{
    if (m_area.x == 0 && m_area.y == 0 && m_area.width == 0 && m_area.height == 0 && m_image)
        m_area = Rect{0, 0, m_image->getWidth(), m_image->getHeight()};
}

bool VerScanner::run()
{
    clear();
    fillLines();
    isolateObjects();
    return true;
}

void VerScanner::clear()
{
    m_lines.clear();
    m_objects = std::make_unique<Objects>();
}

void VerScanner::fillLines()
{
    // An area with x = 5 and width 3 gives 8 columns, of which 0 to 4 stay empty.
    m_lines.resize(static_cast<size_t>(m_area.x + m_area.width));
    const unsigned char* plane = m_image->constBits();
    const size_t width = static_cast<size_t>(m_image->getWidth());
    const int last = m_area.y + m_area.height - 1;
    // Row by row, as the pixels lie in memory, each column keeping the start of its open run.
    std::vector<int> open(static_cast<size_t>(m_area.width), -1);
    for (int y = m_area.y; y <= last; ++y) {
        const unsigned char* row = plane + static_cast<size_t>(y) * width + static_cast<size_t>(m_area.x);
        for (int i = 0; i < m_area.width; ++i) {
            const bool dark = row[i] < kLightFrom;
            // A start of -1 means that no run is open. With rows 3 to 5 dark and row 6 light, the
            // run {3, 5} is stored at row 6.
            int& start = open[static_cast<size_t>(i)];
            if (dark && start < 0) {
                start = y;
            } else if (!dark && start >= 0) {
                m_lines[static_cast<size_t>(m_area.x + i)].push_back(VerLine{start, y - 1});
                start = -1;
            }
        }
    }
    // Runs still dark in the last row met no light pixel to close them, so they end there.
    for (int i = 0; i < m_area.width; ++i)
        if (open[static_cast<size_t>(i)] >= 0)
            m_lines[static_cast<size_t>(m_area.x + i)].push_back(VerLine{open[static_cast<size_t>(i)], last});
}

void VerScanner::isolateObjects()
{
    struct Active
    {
        std::shared_ptr<VerObject> object;
        bool touched;
    };
    std::vector<Active> active;
    if (!m_objects)
        m_objects = std::make_unique<Objects>();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const unsigned column = static_cast<unsigned>(i);
        // New objects wait here until the completed ones are removed; in active they would count
        // as untouched and be completed at once.
        std::vector<std::shared_ptr<VerObject>> created;
        for (const VerLine& run : m_lines[i]) {
            VerObject* first = nullptr;
            for (size_t k = 0; k < active.size();) {
                if (!active[k].object->touchesFromRight(run, column)) {
                    ++k;
                    continue;
                }
                if (first == nullptr) {
                    first = active[k].object.get();
                    first->addRun(static_cast<int>(column), run);
                    active[k].touched = true;
                    ++k;
                } else {
                    // The run bridges two objects, as where the stems of a U meet. The first takes
                    // over the other's runs, so later runs of this column still find them, and k
                    // stays because the next entry moves into its place.
                    first->join(*active[k].object);
                    active.erase(active.begin() + static_cast<std::ptrdiff_t>(k));
                }
            }
            if (first == nullptr)
                created.push_back(std::make_shared<VerObject>(static_cast<int>(column), run));
        }
        // Objects no run of this column touched are complete; from the last entry to the first.
        for (size_t k = active.size(); k-- > 0;)
            if (!active[k].touched) {
                m_objects->push_back(active[k].object);
                active.erase(active.begin() + static_cast<std::ptrdiff_t>(k));
            }
        for (Active& entry : active)
            entry.touched = false;
        for (std::shared_ptr<VerObject>& object : created)
            active.push_back(Active{std::move(object), false});
    }
    // Objects that reach the last column have no later column to complete them.
    for (size_t k = active.size(); k-- > 0;)
        m_objects->push_back(active[k].object);
}

} // namespace kestrin
