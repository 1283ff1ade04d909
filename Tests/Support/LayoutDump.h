/*
 * Turns a laid-out score into lines of text, so that two layouts can be compared as string
 * vectors. Pages are calculated and drawn first, and the recorded drawing calls open the result; a
 * walk over pages, systems and staves then adds a line for each listed rectangle and handle. That
 * walk also maps pool indexes to readable names, which the closing lines, one per chunk met
 * through a rectangle, use in place of the indexes.
 */
#pragma once
// A score's layout as text, for tests that hold a layout against another one of the same music.

#include "Score/Model/Chunks/Chunk.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Support/RecordingScoreDC.h"

#include <map>
#include <string>
#include <vector>

namespace vq::test {

// The layout as text: each line staff's rectangles and handles in list order, each symbol's
// rectangles and handles in its own order (named by staff and place, since pool indexes may
// differ), which together decide every hit; then what drawing every page records.
inline std::vector<std::string> LayoutDump(CScore& score, bool bMakeRects)
{
    if (bMakeRects)
        score.CreateAllChunkRectangles();
    std::vector<std::string> dump;
    test::RecordingScoreDC dc;
    for (CZAZPage* pPage : score.GetPages()) {
        pPage->CalculateSelf(dc);
        pPage->Draw(dc, nullptr, nullptr);
    }
    // This assignment replaces whatever the vector holds, so it has to come before the first
    // push_back.
    dump = dc.Take();
    std::map<int, std::string> rectNames;
    std::map<int, std::string> pointNames;
    std::map<uint32_t, const CChunk*> chunks;
    // Counts on across systems and pages: after a page with two systems of two staves (0 to 3),
    // the next page begins with staff 4.
    int nStaff = 0;
    for (CZAZPage* pPage : score.GetPages()) {
        for (CZAZSystem* pLine : pPage->GetSystems()) {
            for (CZAZStaff* pStaff : pLine->GetStaves()) {
                const std::string staffName = "staff " + std::to_string(nStaff++);
                // The braces make an initializer_list, so all three pairs must have the same type;
                // they hold pointers, which spares copying the lists.
                const auto lists = {std::make_pair("object", &pStaff->GetObjectRects()),
                                    std::make_pair("barline", &pStaff->GetBarlineRects()),
                                    std::make_pair("lyric", &pStaff->GetLyricRects())};
                for (const auto& [pszKind, pList] : lists) {
                    for (size_t i = 0; i < pList->size(); ++i) {
                        const CStaffRect& rect = (*pStaff->GetRectPool())[(*pList)[i]];
                        const std::string name = staffName + " " + pszKind + " " + std::to_string(i);
                        rectNames[(*pList)[i]] = name;
                        const CRect& r = rect.GetRect();
                        const uint32_t id = rect.GetChunk() ? rect.GetChunk()->GetID() : 0;
                        // A line reads, for example, "staff 0 object 2: chunk 17 10,20,30,40
                        // anchor 15 kind 1"; chunk 0 stands for a rectangle without a chunk.
                        dump.push_back(name + ": chunk " + std::to_string(id) + " " + std::to_string(r.left) + ","
                                       + std::to_string(r.top) + "," + std::to_string(r.right) + ","
                                       + std::to_string(r.bottom) + " anchor " + std::to_string(rect.m_nAnchorX)
                                       + " kind " + std::to_string(rect.m_nKindFlags)
                                       + (rect.GetStaff() == pStaff ? "" : " ON ANOTHER STAFF"));
                        if (rect.GetChunk())
                            chunks[id] = rect.GetChunk();
                    }
                }
                const auto& points = pStaff->GetEditPoints();
                // All handles of the staff are named before any is written, because a handle's
                // pair can come later in the list and its name would still be empty.
                for (size_t i = 0; i < points.size(); ++i)
                    pointNames[points[i]] = staffName + " handle " + std::to_string(i);
                for (size_t i = 0; i < points.size(); ++i) {
                    const CEditShapePoint& point = (*pStaff->GetEditPointPool())[points[i]];
                    const uint32_t id = point.GetChunk() ? point.GetChunk()->GetID() : 0;
                    dump.push_back(pointNames[points[i]] + ": chunk " + std::to_string(id) + " "
                                   + std::to_string(point.GetX()) + "," + std::to_string(point.GetY()) + " move "
                                   + std::to_string(point.GetMoveType()) + " index "
                                   + std::to_string(point.GetChunkIndex()) + " flags "
                                   + std::to_string(point.GetFlags()) + " offset " + std::to_string(point.GetOffset())
                                   + " pair " + (point.GetPairIndex() < 0 ? "none" : pointNames[point.GetPairIndex()])
                                   + (point.GetStaff() == pStaff ? "" : " ON ANOTHER STAFF"));
                }
            }
        }
    }
    // The map is ordered by chunk ID, so these lines don't depend on the order in which the staves
    // led to the chunks.
    for (const auto& [id, pChunk] : chunks) {
        std::string line = "chunk " + std::to_string(id) + ":";
        // The chunk's own order is kept unsorted, so a different order shows up as a difference;
        // an index that no staff listed becomes UNLISTED.
        for (int32_t index : pChunk->GetRectIndexes())
            line += " [" + (rectNames.count(index) ? rectNames[index] : "UNLISTED") + "]";
        for (int32_t index : pChunk->GetEditShapePointIndexes())
            line += " <" + (pointNames.count(index) ? pointNames[index] : "UNLISTED") + ">";
        dump.push_back(line);
    }
    return dump;
}

} // namespace vq::test
