/*
 * Checks how a compound operation merges, inverts and runs the operations added to it. Atoms go in
 * one at a time through AddOperation, which either extends an atom already held or appends the new
 * one, and ValuesOf reads back what was kept. Log operations write their labels into a shared
 * vector, so the order and number of runs can be compared. A count of live toy operations shows
 * whether merged atoms were freed.
 */
#include "Score/Operations/Core/MultiOperation.h"

#include "Support/ToyOperations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

constexpr uint32_t kDrag = COperation::kJoinMeasureChunkMove;

struct AtomSpec
{
    uint32_t chunk;
    int oldValue;
    int newValue;
    uint32_t joinKind;
};

// The reference cast throws std::bad_cast if the compound holds anything but value atoms, so a
// wrong type fails the test instead of yielding wrong numbers.
std::vector<std::pair<int, int>> ValuesOf(const CMultiOperation& multi)
{
    std::vector<std::pair<int, int>> values;
    for (const auto& pOperation : multi.GetOperations()) {
        const auto& atom = dynamic_cast<const ToyValueAtom&>(*pOperation);
        values.emplace_back(atom.m_nOld, atom.m_nNew);
    }
    return values;
}

TEST(MultiOperationTest, JoinsConsecutiveAtomsOfOneDrag)
{
    constexpr uint32_t E = ToyIDs::kEvent;
    constexpr uint32_t O = ToyIDs::kOther;
    struct Case
    {
        const char* name;
        std::vector<AtomSpec> atoms;
        std::vector<std::pair<int, int>> expected; // (old, new) of each kept atom
    };
    // A join needs the new atom's old value to equal the kept atom's new value, and the latest
    // match wins. In the latest-partner case both 0 to 1 and 5 to 1 end where 1 to 2 begins; the
    // later one becomes 5 to 2 and the first stays as it is.
    const Case cases[] = {
        {"a drag becomes one atom from the first old to the last new value",
         {{E, 0, 1, kDrag}, {E, 1, 2, kDrag}, {E, 2, 3, kDrag}},
         {{0, 3}}},
        {"atoms on different objects stay separate", {{E, 0, 1, kDrag}, {O, 1, 2, kDrag}}, {{0, 1}, {1, 2}}},
        {"a broken chain is appended", {{E, 0, 1, kDrag}, {E, 5, 6, kDrag}}, {{0, 1}, {5, 6}}},
        {"the search skips unrelated atoms", {{E, 0, 1, kDrag}, {O, 0, 4, kDrag}, {E, 1, 2, kDrag}}, {{0, 2}, {0, 4}}},
        {"the latest partner takes the atom", {{E, 0, 1, kDrag}, {E, 5, 1, kDrag}, {E, 1, 2, kDrag}}, {{0, 1}, {5, 2}}},
        {"kind 0 never joins", {{E, 0, 1, COperation::kJoinNone}, {E, 1, 2, COperation::kJoinNone}}, {{0, 1}, {1, 2}}},
        {"different kinds do not join", {{E, 0, 1, kDrag}, {E, 1, 2, COperation::kJoinStemHeight}}, {{0, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        const int nAtStart = LiveToyOperations();
        {
            CMultiOperation multi(1u);
            for (const AtomSpec& spec : c.atoms)
                multi.AddOperation(std::make_unique<ToyValueAtom>(ToyValueAtom::IDsOf(spec.chunk), 1, spec.oldValue,
                                                                  spec.newValue, spec.joinKind));
            EXPECT_EQ(ValuesOf(multi), c.expected) << c.name;
            // Three drag atoms must leave one alive here, so an absorbed atom has to be freed on
            // joining, not when the compound goes.
            EXPECT_EQ(LiveToyOperations() - nAtStart, static_cast<int>(c.expected.size()))
                << c.name << ": joined atoms destroyed";
        }
        EXPECT_EQ(LiveToyOperations(), nAtStart) << c.name;
    }
}

TEST(MultiOperationTest, InverseRunsTheInversesInReverseOrder)
{
    std::vector<std::string> log;
    CMultiOperation multi(44000u);
    for (const char* label : {"A", "B", "C"})
        multi.AddOperation(std::make_unique<LogOperation>(log, label));

    std::unique_ptr<COperation> pInverse = multi.CreateInverted();
    ASSERT_TRUE(pInverse);
    EXPECT_TRUE(pInverse->Execute());
    // The order matters because a later change may rest on an earlier one, so C has to be taken
    // back before B and A.
    EXPECT_EQ(log, (std::vector<std::string>{"C-1", "B-1", "A-1"}));
    EXPECT_STREQ(pInverse->GetName().GetString(), " - inverted");
    EXPECT_EQ(pInverse->GetNameID(), 0u);
    EXPECT_EQ(multi.GetCount(), 3u) << "the inverted operation is left unchanged";
}

TEST(MultiOperationTest, ExecuteRunsEveryOperationAndReportsAFailure)
{
    struct Case
    {
        const char* name;
        std::vector<bool> fails;
        bool expected;
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"all succeed", {false, false, false}, true},
        {"the middle one fails", {false, true, false}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        CMultiOperation multi;
        for (size_t i = 0; i < c.fails.size(); ++i)
            multi.AddOperation(std::make_unique<LogOperation>(log, std::to_string(i), c.fails[i]));
        EXPECT_EQ(multi.Execute(), c.expected) << c.name;
        EXPECT_EQ(log.size(), c.fails.size()) << c.name << ": a failure does not stop the others";
        // The inverse covers failed operations too: with the middle one of three failing, it still
        // holds three.
        std::unique_ptr<COperation> pInverse = multi.CreateInverted();
        ASSERT_TRUE(pInverse) << c.name;
        EXPECT_EQ(static_cast<CMultiOperation&>(*pInverse).GetCount(), c.fails.size()) << c.name;
    }
}

} // namespace
} // namespace vq::test
