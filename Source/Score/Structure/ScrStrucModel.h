#pragma once
// The tree the score-structure editor edits, without widgets: the open scores as original items
// (documents, score parts, parts as staves, voices), which are never edited, and a root "New
// documents" whose items are copied from other items (derived) or inserted by the user (new).
// The editor's window mirrors this tree; its checks at OK, the item information and the
// document descriptions the builder works from all come from here.

#include "Mac/MacMFC/String.h"
#include "Score/Structure/ScrStrucDoc.h"

#include <memory>
#include <string>
#include <vector>

namespace vq {

class CScore;

enum class ScrStrucKind : int
{
    Root = 0,
    Document = 1,
    ScorePart = 2,
    Part = 3,
    Voice = 4,
};

struct CScrStrucItem
{
    int nId = 0;
    ScrStrucKind kind = ScrStrucKind::Root;
    CString strName;
    // A name given in the tree (a staff without a name of its own shows a made-up one).
    bool bRenamed = false;
    bool bOriginal = false;
    // The item this one was copied from (0: inserted by the user); it may have been removed since.
    int nSourceId = 0;
    // Where the item's music lies in an open score: the score, its part, the normal staff and the
    // voice, as far as the kind reaches; no score for new items and what is copied from them.
    CScore* pScore = nullptr;
    int nScorePart = -1;
    int nStaff = -1;
    int nVoice = -1;
    CScrStrucItem* pParent = nullptr;
    std::vector<std::unique_ptr<CScrStrucItem>> children;

    bool HasOrigin() const { return pScore != nullptr; }
};

class CScrStrucModel
{
public:
    // Limits of the checks at OK: children of a document, of a score part, of a part.
    static constexpr int kMaxScoreParts = 32;
    static constexpr int kMaxParts = 100;
    static constexpr int kMaxVoices = 4;
    // Messages of the checks 1 to 6, the item information and the refused mixing of voices.
    static constexpr unsigned int kIdsNoParent = 1152;
    static constexpr unsigned int kIdsNoChild = 1153;
    static constexpr unsigned int kIdsTooManyScoreParts = 1154;
    static constexpr unsigned int kIdsTooManyParts = 1155;
    static constexpr unsigned int kIdsTooManyVoices = 1156;
    static constexpr unsigned int kIdsMixedVoices = 1157;
    static constexpr unsigned int kIdsDerived = 1158;
    static constexpr unsigned int kIdsSourceRemoved = 1159;
    static constexpr unsigned int kIdsNew = 1160;
    static constexpr unsigned int kIdsChildOf = 1161;
    static constexpr unsigned int kIdsNoParentInfo = 1162;
    static constexpr unsigned int kIdsOriginal = 1163;
    static constexpr unsigned int kIdsMixingRefused = 1164;

    enum class DropResult
    {
        Done,
        // A part from another source score part, or a voice from another staff (message 1164).
        Refused,
        // The target takes no item of that kind; nothing happens.
        Ignored,
    };

    struct CheckFailure
    {
        int nCheck = 0; // 0: every check passed
        const CScrStrucItem* pItem = nullptr;
    };

    CScrStrucModel();
    ~CScrStrucModel();
    CScrStrucModel(const CScrStrucModel&) = delete;
    CScrStrucModel& operator=(const CScrStrucModel&) = delete;

    // An open score as an original document: its parts, their normal staves and the voices each
    // staff holds (voice 1 for a staff that holds none yet).
    CScrStrucItem* AddOpenDocument(const CString& strName, CScore* pScore);

    const std::vector<std::unique_ptr<CScrStrucItem>>& Originals() const { return m_originals; }
    CScrStrucItem* NewDocuments() const { return m_pRoot.get(); }
    CScrStrucItem* Find(int nId) const;

    // A copy of the item (with everything below it) placed by the target: under the target when
    // it is the item's parent kind or the root, after it when it is of the item's own kind.
    DropResult Copy(const CScrStrucItem* pItem, CScrStrucItem* pTarget);
    // The same placement for an item of the new documents, which leaves its place.
    DropResult Move(CScrStrucItem* pItem, CScrStrucItem* pTarget);
    // A new document under the root, a new score part under a document, a new part under a
    // score part; null for any other parent.
    CScrStrucItem* InsertNew(CScrStrucItem* pParent, const CString& strName);
    // Only items of the new documents are renamed or removed (not the root).
    bool Rename(CScrStrucItem* pItem, const CString& strName);
    bool Remove(CScrStrucItem* pItem);

    // The checks of OK over the new documents, depth first; the first that fails.
    CheckFailure Check() const;
    // The warning text of a failed check, with its limit.
    static CString CheckMessage(int nCheck);
    // The item's origin as the "Item Info" command shows it.
    CString ItemInfo(const CScrStrucItem* pItem) const;
    // The names from the document down to the item, joined by " / ".
    static CString Path(const CScrStrucItem* pItem);

    // The documents to create, in the order of the tree.
    void CreateDocList(CMyList<CScrStrucDoc>& list) const;

    // The names shown for a voice and for a staff without a name.
    static CString VoiceName(int nVoice);
    static CString StaffName(int nStaff);

private:
    CScrStrucItem* MakeItem(ScrStrucKind kind, const CString& strName, CScrStrucItem* pParent);
    std::unique_ptr<CScrStrucItem> CloneItem(const CScrStrucItem& source, CScrStrucItem* pParent);
    // Where a dropped item of the kind goes: parent and index; false when the target takes none.
    bool Placement(ScrStrucKind kind, CScrStrucItem* pTarget, CScrStrucItem*& pParent, size_t& nIndex) const;
    static bool MixesSources(const CScrStrucItem& item, const CScrStrucItem& parent);
    static bool IsInside(const CScrStrucItem* pItem, const CScrStrucItem* pAncestor);

    std::vector<std::unique_ptr<CScrStrucItem>> m_originals;
    std::unique_ptr<CScrStrucItem> m_pRoot;
    int m_nNextId = 1;
};

} // namespace vq
