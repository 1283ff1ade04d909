#pragma once
// The shape shared by the atoms that change one value of one object: the constructor from the
// live object reads the old value, execution writes the new one, and the inverse is the same
// class with the two exchanged. Traits name the object's class, how it is recorded and
// resolved, and how the value is read and written.

#include "Score/Operations/Core/ScoreAtomOperation.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace vq {

class CMeasure;
class CPart;
class CScore;
class CStaff;
class CSystem;

// What the traits reach of the atom: the score-wide atoms keep the score they were made for.
class CValueAtomBase : public CScoreAtomOperation
{
public:
    void RecordScore(CScore* pScore);
    void RecordPart(CPart* pPart);
    CScore* GetResolvedScore() const;
    CPart* GetResolvedPart() const { return ResolvedPart(); }
    CStaff* GetResolvedStaff() const { return ResolvedStaff(); }
    CSystem* GetResolvedSystem() const { return ResolvedSystem(); }
    CMeasure* GetResolvedMeasure() const { return ResolvedMeasure(); }
    // Atoms on chunks: how deep the chunk ids go, and the chunk of a slot once resolved.
    void RecordChunkDepth(int32_t nDepth) { SetChunkDepth(nDepth); }
    template <class Chunk>
    Chunk* GetResolvedChunk(int nSlot) const
    {
        return ResolvedChunk<Chunk>(nSlot);
    }
};

// A value, possibly under a parameter number (the key; 0 where there is none), changed from an
// old to a new value.
template <class Traits>
class CValueAtom : public CValueAtomBase
{
public:
    using Object = typename Traits::Object;
    using Value = typename Traits::Value;

    CValueAtom(Object* pObject, int nKey, const Value& newValue)
        : m_nKey(nKey), m_old(Traits::Read(*pObject, nKey)), m_new(newValue)
    {
        Traits::Record(*this, pObject);
        SetJoinKind(Traits::kJoinKind);
        RecordDepth();
    }
    CValueAtom(const IDArray& ids, int nKey, const Value& oldValue, const Value& newValue)
        : m_nKey(nKey), m_old(oldValue), m_new(newValue)
    {
        m_nIDs = ids;
        SetJoinKind(Traits::kJoinKind);
        RecordDepth();
    }

    bool Execute() override
    {
        if (!ResolvePointers())
            return false;
        Object* pObject = Traits::Resolved(*this);
        if (!pObject)
            return false;
        return Write(*pObject, m_nKey, m_new);
    }
    std::unique_ptr<COperation> CreateInverted() override
    {
        return MakeInverse<CValueAtom>(m_nIDs, m_nKey, m_new, m_old);
    }
    // A later change of the same value that starts where this one ended (joinable kinds only).
    bool IsJoinableWith(const COperation& later) const override
    {
        if constexpr (Traits::kJoinKind == kJoinNone) {
            return false;
        } else {
            const auto* pLater = dynamic_cast<const CValueAtom*>(&later);
            return pLater && IsTheSameKind(*pLater) && pLater->m_nKey == m_nKey && pLater->m_old == m_new;
        }
    }
    bool JoinWith(const COperation& later) override
    {
        const auto* pLater = dynamic_cast<const CValueAtom*>(&later);
        if (!pLater)
            return false;
        m_new = pLater->m_new;
        return true;
    }
    static bool DoIt(Object* pObject, int nKey, const Value& value) { return Write(*pObject, nKey, value); }

private:
    // Traits whose object may refuse a value answer whether it took it.
    static bool Write(Object& object, int nKey, const Value& value)
    {
        if constexpr (std::is_same_v<decltype(Traits::Write(object, nKey, value)), bool>) {
            return Traits::Write(object, nKey, value);
        } else {
            Traits::Write(object, nKey, value);
            return true;
        }
    }

    void RecordDepth()
    {
        if constexpr (requires { Traits::kChunkDepth; })
            SetChunkDepth(Traits::kChunkDepth);
    }

    int m_nKey;
    Value m_old;
    Value m_new;
};

// Score-wide atoms resolve nothing and work on the score they were made for.
struct ScoreTraits
{
    using Object = CScore;
    static void Record(CValueAtomBase& atom, CScore* pScore) { atom.RecordScore(pScore); }
    static CScore* Resolved(const CValueAtomBase& atom) { return atom.GetResolvedScore(); }
};

struct PartTraits
{
    using Object = CPart;
    static void Record(CValueAtomBase& atom, CPart* pPart) { atom.RecordPart(pPart); }
    static CPart* Resolved(const CValueAtomBase& atom) { return atom.GetResolvedPart(); }
};

struct StaffTraits
{
    using Object = CStaff;
    static void Record(CValueAtomBase& atom, CStaff* pStaff) { atom.SetStaff(pStaff); }
    static CStaff* Resolved(const CValueAtomBase& atom) { return atom.GetResolvedStaff(); }
};

struct SystemTraits
{
    using Object = CSystem;
    static void Record(CValueAtomBase& atom, CSystem* pSystem) { atom.SetSystem(pSystem, true); }
    static CSystem* Resolved(const CValueAtomBase& atom) { return atom.GetResolvedSystem(); }
};

struct MeasureTraits
{
    using Object = CMeasure;
    static void Record(CValueAtomBase& atom, CMeasure* pMeasure) { atom.SetMeasure(pMeasure); }
    static CMeasure* Resolved(const CValueAtomBase& atom) { return atom.GetResolvedMeasure(); }
};

} // namespace vq
