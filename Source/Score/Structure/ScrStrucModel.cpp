/*
 * Keeps the editor's tree, checks it and turns it into document descriptions. AddOpenDocument
 * builds the original trees; Copy clones items into the tree under m_pRoot, and Move, InsertNew,
 * Rename and Remove change only that tree. For a drop, Placement picks the parent and index, then
 * MixesSources refuses music from another staff or score part. Parents own their children, while
 * pParent and pScore are plain pointers. CreateDocList applies none of the limits that Check
 * tests, so Check has to come first.
 */
#include "Score/Structure/ScrStrucModel.h"

#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <functional>

namespace vq {

namespace {

// The numbers of ScrStrucKind follow the nesting, so a parent sits exactly one level above its
// child: Document 1 takes ScorePart 2. Placement relies on this.
int Level(ScrStrucKind kind)
{
    return static_cast<int>(kind);
}

// Every item below (and with) the given one, depth first.
void Walk(const CScrStrucItem* pItem, const std::function<void(const CScrStrucItem&)>& visit)
{
    // A parent is visited before its children, so Check reports a bad score part ahead of anything
    // below it.
    visit(*pItem);
    for (const auto& pChild : pItem->children)
        Walk(pChild.get(), visit);
}

// Searches the subtree, the item itself included. The cast lets the const Find return items that
// its callers may edit.
CScrStrucItem* FindIn(const CScrStrucItem* pItem, int nId)
{
    if (pItem->nId == nId)
        return const_cast<CScrStrucItem*>(pItem);
    for (const auto& pChild : pItem->children) {
        if (CScrStrucItem* pFound = FindIn(pChild.get(), nId))
            return pFound;
    }
    return nullptr;
}

// The text's "%s" replaced by the argument. The framework's formatting turns "\r" into "\n",
// which would give the joined lines of the item information an empty line between them.
std::string WithArgument(const CString& strFormat, const CString& strArgument)
{
    std::string text = strFormat.GetString();
    // Only the first "%s" is filled in and the argument is not scanned, so a name containing "%s"
    // comes out as typed. A text without the mark stays unchanged.
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, strArgument.GetString());
    return text;
}

CString Translated(const char* pszText)
{
    return CString(QCoreApplication::translate("CScrStrucDlg", pszText).toUtf8().toStdString());
}

} // namespace

CScrStrucModel::CScrStrucModel() : m_pRoot(std::make_unique<CScrStrucItem>())
{
    // The root takes id 1, the first given out, so an nSourceId of 0 can match no item.
    m_pRoot->nId = m_nNextId++;
    m_pRoot->strName = Translated("New documents");
}

CScrStrucModel::~CScrStrucModel() = default;

// Voices count from 0 inside and from 1 on screen: voice 0 shows as "Voice 1". The number is
// filled in after the lookup, so one translated pattern covers every voice.
CString CScrStrucModel::VoiceName(int nVoice)
{
    return CString(QCoreApplication::translate("CScrStrucDlg", "Voice %1").arg(nVoice + 1).toUtf8().toStdString());
}

CString CScrStrucModel::StaffName(int nStaff)
{
    return CString(QCoreApplication::translate("CScrStrucDlg", "Part %1").arg(nStaff + 1).toUtf8().toStdString());
}

// A null parent puts the item among the originals, so InsertNew has to reject null before it calls
// this.
CScrStrucItem* CScrStrucModel::MakeItem(ScrStrucKind kind, const CString& strName, CScrStrucItem* pParent)
{
    auto pItem = std::make_unique<CScrStrucItem>();
    pItem->nId = m_nNextId++;
    pItem->kind = kind;
    pItem->strName = strName;
    pItem->pParent = pParent;
    // The pointer stays valid when the owning vector grows, because that moves the unique_ptrs and
    // not the items.
    CScrStrucItem* pRaw = pItem.get();
    if (pParent != nullptr)
        pParent->children.push_back(std::move(pItem));
    else
        m_originals.push_back(std::move(pItem));
    return pRaw;
}

// Mirrors the score as it stands at the call; later changes to it do not reach the tree. The items
// hold the score unowned, so it has to outlive their use.
CScrStrucItem* CScrStrucModel::AddOpenDocument(const CString& strName, CScore* pScore)
{
    CScrStrucItem* pDoc = MakeItem(ScrStrucKind::Document, strName, nullptr);
    pDoc->bOriginal = true;
    pDoc->pScore = pScore;
    if (pScore == nullptr)
        return pDoc;
    const std::vector<CPart*>& parts = pScore->GetParts();
    for (size_t p = 0; p < parts.size(); ++p) {
        CScrStrucItem* pScorePart = MakeItem(ScrStrucKind::ScorePart, parts[p]->GetName(), pDoc);
        pScorePart->bOriginal = true;
        pScorePart->pScore = pScore;
        pScorePart->nScorePart = static_cast<int>(p);
        const CSystemManager* pManager = parts[p]->GetSystemManager();
        if (pManager == nullptr)
            continue;
        // n counts normal staves only and stops at the first null. ShapePart lists its staves the
        // same way, which is why nStaff can serve as an index there.
        for (int n = 0;; ++n) {
            const CStaff* pStaff = pManager->GetNoOssiaStaffRef(n);
            if (pStaff == nullptr)
                break;
            const CString strStaffName = pStaff->GetOwnName();
            CScrStrucItem* pPart =
                MakeItem(ScrStrucKind::Part, strStaffName.IsEmpty() ? StaffName(n) : strStaffName, pScorePart);
            pPart->bOriginal = true;
            pPart->pScore = pScore;
            pPart->nScorePart = static_cast<int>(p);
            pPart->nStaff = n;
            std::vector<int> voices;
            for (int v = 0; v < CStaff::kVoices; ++v) {
                if (pStaff->ContainsVoice(v))
                    voices.push_back(v);
            }
            if (voices.empty())
                voices.push_back(0);
            for (int v : voices) {
                CScrStrucItem* pVoice = MakeItem(ScrStrucKind::Voice, VoiceName(v), pPart);
                pVoice->bOriginal = true;
                pVoice->pScore = pScore;
                pVoice->nScorePart = static_cast<int>(p);
                pVoice->nStaff = n;
                pVoice->nVoice = v;
            }
        }
    }
    return pDoc;
}

// Ids are not reused, so the id of a removed item gives null, and ItemInfo reads that as a removed
// source.
CScrStrucItem* CScrStrucModel::Find(int nId) const
{
    if (CScrStrucItem* pFound = FindIn(m_pRoot.get(), nId))
        return pFound;
    for (const auto& pDoc : m_originals) {
        if (CScrStrucItem* pFound = FindIn(pDoc.get(), nId))
            return pFound;
    }
    return nullptr;
}

// Copies the subtree with fresh ids, each copy naming the exact item it was cloned from. A copy of
// a copy names the middle one, while pScore and the indices still lead to the open score.
// bOriginal stays false, as Move requires.
std::unique_ptr<CScrStrucItem> CScrStrucModel::CloneItem(const CScrStrucItem& source, CScrStrucItem* pParent)
{
    auto pItem = std::make_unique<CScrStrucItem>();
    pItem->nId = m_nNextId++;
    pItem->kind = source.kind;
    pItem->strName = source.strName;
    pItem->bRenamed = source.bRenamed;
    pItem->nSourceId = source.nId;
    pItem->pScore = source.pScore;
    pItem->nScorePart = source.nScorePart;
    pItem->nStaff = source.nStaff;
    pItem->nVoice = source.nVoice;
    pItem->pParent = pParent;
    for (const auto& pChild : source.children)
        pItem->children.push_back(CloneItem(*pChild, pItem.get()));
    return pItem;
}

// Climbs the parent links; an item counts as inside itself. Original chains end at a document
// without a parent, so a test against the root tells new items from originals.
bool CScrStrucModel::IsInside(const CScrStrucItem* pItem, const CScrStrucItem* pAncestor)
{
    for (; pItem != nullptr; pItem = pItem->pParent) {
        if (pItem == pAncestor)
            return true;
    }
    return false;
}

bool CScrStrucModel::Placement(ScrStrucKind kind, CScrStrucItem* pTarget, CScrStrucItem*& pParent, size_t& nIndex) const
{
    // Refusing targets outside the new documents keeps drops from changing the originals.
    if (pTarget == nullptr || !IsInside(pTarget, m_pRoot.get()))
        return false;
    // The root takes every kind, so even a voice can lie there; Check then reports failure 1.
    // Elsewhere the target has to be one level up, and the item goes last.
    if (pTarget == m_pRoot.get() || Level(pTarget->kind) == Level(kind) - 1) {
        pParent = pTarget;
        nIndex = pTarget->children.size();
        return true;
    }
    if (pTarget->kind == kind && pTarget->pParent != nullptr) {
        pParent = pTarget->pParent;
        const auto& siblings = pParent->children;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [pTarget](const auto& pChild) { return pChild.get() == pTarget; });
        // Dropped on the sibling at position 1, the item gets index 2 and lands right behind it.
        nIndex = static_cast<size_t>(it - siblings.begin()) + 1;
        return true;
    }
    return false;
}

bool CScrStrucModel::MixesSources(const CScrStrucItem& item, const CScrStrucItem& parent)
{
    // A new part joins any score part; a derived part only the score part it comes from, as a
    // voice only its own staff: the builder copies the music of one source staff per part.
    if (item.kind == ScrStrucKind::Part && parent.kind == ScrStrucKind::ScorePart && item.HasOrigin())
        return parent.pScore != item.pScore || parent.nScorePart != item.nScorePart;
    // InsertNew makes no voices, so each voice has a source staff, and an inserted part, having no
    // score, refuses them all.
    if (item.kind == ScrStrucKind::Voice && parent.kind == ScrStrucKind::Part)
        return parent.pScore != item.pScore || parent.nScorePart != item.nScorePart || parent.nStaff != item.nStaff;
    // Score parts from different open scores may share a document.
    return false;
}

CScrStrucModel::DropResult CScrStrucModel::Copy(const CScrStrucItem* pItem, CScrStrucItem* pTarget)
{
    CScrStrucItem* pParent = nullptr;
    size_t nIndex = 0;
    // The source may be an original or a new item; only the target has to lie in the new
    // documents.
    if (pItem == nullptr || pItem == m_pRoot.get() || !Placement(pItem->kind, pTarget, pParent, nIndex))
        return DropResult::Ignored;
    if (MixesSources(*pItem, *pParent))
        return DropResult::Refused;
    auto pCopy = CloneItem(*pItem, pParent);
    pParent->children.insert(pParent->children.begin() + static_cast<std::ptrdiff_t>(nIndex), std::move(pCopy));
    return DropResult::Done;
}

CScrStrucModel::DropResult CScrStrucModel::Move(CScrStrucItem* pItem, CScrStrucItem* pTarget)
{
    CScrStrucItem* pParent = nullptr;
    size_t nIndex = 0;
    // Dropping an item on itself or on something below it is ignored. All tests run before the
    // first change, so a drop that fails leaves the tree as it was.
    if (pItem == nullptr || pItem == m_pRoot.get() || pItem->bOriginal || !IsInside(pItem, m_pRoot.get())
        || IsInside(pTarget, pItem) || !Placement(pItem->kind, pTarget, pParent, nIndex))
        return DropResult::Ignored;
    if (MixesSources(*pItem, *pParent))
        return DropResult::Refused;
    auto& from = pItem->pParent->children;
    const auto it =
        std::find_if(from.begin(), from.end(), [pItem](const auto& pChild) { return pChild.get() == pItem; });
    // Ownership is taken out first, as the erase would otherwise destroy the item with its
    // subtree. The position is read before the erase invalidates the iterator.
    std::unique_ptr<CScrStrucItem> pOwned = std::move(*it);
    const size_t nFrom = static_cast<size_t>(it - from.begin());
    from.erase(it);
    // nIndex was found with the item still in place. Moving A behind C in A B C D gives index 3;
    // taking A out shifts the rest down, so it becomes 2 and the result is B C A D.
    if (pItem->pParent == pParent && nFrom < nIndex)
        --nIndex;
    pItem->pParent = pParent;
    pParent->children.insert(pParent->children.begin() + static_cast<std::ptrdiff_t>(nIndex), std::move(pOwned));
    return DropResult::Done;
}

// The parent decides the kind, one level down. The item starts without children, so a new document
// or score part fails Check until it gets one.
CScrStrucItem* CScrStrucModel::InsertNew(CScrStrucItem* pParent, const CString& strName)
{
    if (pParent == nullptr || !IsInside(pParent, m_pRoot.get()))
        return nullptr;
    ScrStrucKind kind;
    if (pParent == m_pRoot.get())
        kind = ScrStrucKind::Document;
    else if (pParent->kind == ScrStrucKind::Document)
        kind = ScrStrucKind::ScorePart;
    else if (pParent->kind == ScrStrucKind::ScorePart)
        kind = ScrStrucKind::Part;
    else
        return nullptr;
    return MakeItem(kind, strName, pParent);
}

bool CScrStrucModel::Rename(CScrStrucItem* pItem, const CString& strName)
{
    if (pItem == nullptr || pItem == m_pRoot.get() || !IsInside(pItem, m_pRoot.get()))
        return false;
    pItem->strName = strName;
    // CreateDocList turns this flag into bRename, without which a derived staff keeps its own
    // name.
    pItem->bRenamed = true;
    return true;
}

// Destroys the item and everything below it, so pointers to them dangle afterwards. Copies made
// from them stay in the tree.
bool CScrStrucModel::Remove(CScrStrucItem* pItem)
{
    if (pItem == nullptr || pItem == m_pRoot.get() || !IsInside(pItem, m_pRoot.get()))
        return false;
    auto& siblings = pItem->pParent->children;
    siblings.erase(
        std::find_if(siblings.begin(), siblings.end(), [pItem](const auto& pChild) { return pChild.get() == pItem; }));
    return true;
}

CScrStrucModel::CheckFailure CScrStrucModel::Check() const
{
    CheckFailure failure;
    // Walk cannot be stopped midway, so later failures in the same document still arrive here and
    // are ignored.
    auto fail = [&failure](int nCheck, const CScrStrucItem& item) {
        if (failure.nCheck == 0) {
            failure.nCheck = nCheck;
            failure.pItem = &item;
        }
    };
    for (const auto& pTop : m_pRoot->children) {
        Walk(pTop.get(), [&](const CScrStrucItem& item) {
            const int nChildren = static_cast<int>(item.children.size());
            const bool bUnderRoot = item.pParent == m_pRoot.get();
            // The order of the tests matters, as an item fails at most one branch: an empty score
            // part under the root gives 1, not 2. Limits are inclusive, so 32 score parts pass and
            // 33 give 3. A part without voices passes.
            if (item.kind != ScrStrucKind::Document && bUnderRoot)
                fail(1, item);
            else if ((item.kind == ScrStrucKind::Document || item.kind == ScrStrucKind::ScorePart) && nChildren == 0)
                fail(2, item);
            else if (item.kind == ScrStrucKind::Document && nChildren > kMaxScoreParts)
                fail(3, item);
            else if (item.kind == ScrStrucKind::ScorePart && nChildren > kMaxParts)
                fail(4, item);
            else if (item.kind == ScrStrucKind::Part && nChildren > kMaxVoices)
                fail(5, item);
            else if (item.kind == ScrStrucKind::Part) {
                // Uses the same test as a drop, and the failure names the part rather than the
                // voice.
                for (const auto& pVoice : item.children) {
                    if (MixesSources(*pVoice, item))
                        fail(6, item);
                }
            }
        });
        if (failure.nCheck != 0)
            break;
    }
    return failure;
}

CString CScrStrucModel::CheckMessage(int nCheck)
{
    CString strText;
    switch (nCheck) {
    case 1:
    case 2:
    case 6:
        // These texts are found by offset: checks 1, 2 and 6 give 1152, 1153 and 1157. The message
        // numbers have to keep the order of the checks.
        return CString::LoadString_(kIdsNoParent + static_cast<unsigned int>(nCheck - 1));
    case 3:
        strText.Format(CString::LoadString_(kIdsTooManyScoreParts).GetString(), kMaxScoreParts);
        return strText;
    case 4:
        strText.Format(CString::LoadString_(kIdsTooManyParts).GetString(), kMaxParts);
        return strText;
    case 5:
        strText.Format(CString::LoadString_(kIdsTooManyVoices).GetString(), kMaxVoices);
        return strText;
    default:
        // Zero, which means that every check passed, gives an empty text, as does an unknown
        // number.
        return strText;
    }
}

CString CScrStrucModel::Path(const CScrStrucItem* pItem)
{
    std::vector<const CScrStrucItem*> chain;
    // Names are gathered from the item upwards, so the loop below runs backwards to put the
    // document first. Null and the root give an empty path.
    for (; pItem != nullptr && pItem->kind != ScrStrucKind::Root; pItem = pItem->pParent)
        chain.push_back(pItem);
    std::string strPath;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!strPath.empty())
            strPath += " / ";
        strPath += (*it)->strName.GetString();
    }
    return CString(strPath);
}

CString CScrStrucModel::ItemInfo(const CScrStrucItem* pItem) const
{
    if (pItem == nullptr || pItem == m_pRoot.get())
        return CString();
    std::string strFirst;
    if (pItem->bOriginal) {
        strFirst = CString::LoadString_(kIdsOriginal).GetString();
    } else if (pItem->nSourceId == 0) {
        // An inserted item returns here, without a text about its parent.
        return CString::LoadString_(kIdsNew);
    } else if (const CScrStrucItem* pSource = Find(pItem->nSourceId)) {
        // The path is built at each call, so it shows the source's present name and place.
        strFirst = WithArgument(CString::LoadString_(kIdsDerived), Path(pSource));
    } else {
        strFirst = CString::LoadString_(kIdsSourceRemoved).GetString();
    }
    std::string strSecond;
    // Documents take this branch: originals have no parent, new ones lie under the root.
    if (pItem->pParent == nullptr || pItem->pParent == m_pRoot.get())
        strSecond = CString::LoadString_(kIdsNoParentInfo).GetString();
    else
        strSecond = WithArgument(CString::LoadString_(kIdsChildOf), Path(pItem->pParent));
    return CString(strFirst + strSecond);
}

// Each object made here belongs to the list it is added to, so freeing the outer list frees
// everything. Entries are appended to what the list already holds.
void CScrStrucModel::CreateDocList(CMyList<CScrStrucDoc>& list) const
{
    for (const auto& pDocItem : m_pRoot->children) {
        if (pDocItem->kind != ScrStrucKind::Document)
            continue;
        auto* pDoc = new CScrStrucDoc;
        pDoc->strName = pDocItem->strName;
        for (const auto& pScorePartItem : pDocItem->children) {
            auto* pScorePart = new CScrStrucScorePart;
            pScorePart->strName = pScorePartItem->strName;
            pScorePart->pSourceScore = pScorePartItem->pScore;
            pScorePart->nSourcePart = pScorePartItem->nScorePart;
            for (const auto& pPartItem : pScorePartItem->children) {
                auto* pPart = new CScrStrucPart;
                pPart->strName = pPartItem->strName;
                // A new part is named as inserted, a derived one only when renamed.
                pPart->bRename = pPartItem->bRenamed || !pPartItem->HasOrigin();
                // A staff of another score part never reaches here (refused at the drop).
                pPart->nSourceStaff = pScorePart->IsNew() ? -1 : pPartItem->nStaff;
                for (const auto& pVoiceItem : pPartItem->children) {
                    auto* pVoice = new CScrStrucVoice;
                    pVoice->nVoice = pVoiceItem->nVoice;
                    pPart->voices.AddTail(pVoice);
                }
                pScorePart->parts.AddTail(pPart);
            }
            pDoc->scoreParts.AddTail(pScorePart);
        }
        list.AddTail(pDoc);
    }
}

} // namespace vq
