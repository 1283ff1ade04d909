#pragma once
// Gives every object of a list a fresh id from a document's generator, in list order. Run once
// references are pointers, so renumbering breaks none of them.

namespace vq {

class CScoreIdGenerator;
class CScoreObjectList;

class CIDRecalculator
{
public:
    explicit CIDRecalculator(CScoreIdGenerator* pGenerator);

    void operator()(CScoreObjectList& list) const;

private:
    CScoreIdGenerator* m_pGenerator;
};

} // namespace vq
