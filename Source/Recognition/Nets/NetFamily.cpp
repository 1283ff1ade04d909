/*
 * Defines the members that NetFamily.h declares. The net list is expanded twice here: first to
 * declare the embedded weight symbols, then to bind every class to its symbol list, its weights
 * and its file name. Those bindings are checked at compile time, so a class and its table cannot
 * drift apart in name or output count.
 */
#include "Recognition/Nets/NetFamily.h"

#include "Recognition/Environment.h"
#include "Recognition/Nets/NetTable.h"

#include <bit>

// The weight arrays are the committed files, embedded as they stand by the generated assembly
// source (cmake/NetWeights.cmake): little-endian float32, as this machine reads them.
static_assert(std::endian::native == std::endian::little, "the built-in weights are little-endian float32");

// C linkage keeps the plain name, such as kestrin_net_weights_DotNet, for the linker to match. The
// linker compares no sizes, so the bound (133032 floats for DotNet) must agree with the embedded
// data.
#define KESTRIN_DECLARE_WEIGHTS(Class, N)                                                                              \
    extern "C" const float kestrin_net_weights_##Class[kestrin::netshape::dataSize(N)];
KESTRIN_NET_FAMILY(KESTRIN_DECLARE_WEIGHTS)
#undef KESTRIN_DECLARE_WEIGHTS

namespace kestrin {

namespace {

// The lookup goes by name, so the macro list and the table need not share one order.
constexpr int familyIndex(const char* className)
{
    for (size_t i = 0; i < nettable::kFamily.size(); ++i) {
        const char* a = nettable::kFamily[i].className;
        const char* b = className;
        while (*a && *a == *b) {
            ++a;
            ++b;
        }
        // Equal here only when both strings have ended, so a mere prefix does not match.
        if (*a == *b)
            return static_cast<int>(i);
    }
    return -1;
}

void setFilePath(int index, std::string& path)
{
    const Environment* environment = Environment::get();
    // Without an environment the path is the bare file name. No separator is put between the two
    // parts.
    path = (environment ? environment->getResourcesDir() : std::string()) + nettable::kFamily[index].fileName;
}

} // namespace

// Binding s_symbols compiles only if the table's list has exactly N values. load runs in this
// constructor because virtual calls reach this class's getters from here on; in LearnedNet's
// constructor they would still be pure.
#define KESTRIN_DEFINE_NET(Class, N)                                                                                   \
    static_assert(familyIndex(#Class) >= 0, "every net has its table entry");                                          \
    const int32_t(&Class::s_symbols)[N] = nettable::k##Class;                                                          \
    const float(&Class::s_data)[netshape::dataSize(N)] = kestrin_net_weights_##Class;                                  \
    Class::Class(bool loadNow)                                                                                         \
    {                                                                                                                  \
        if (loadNow)                                                                                                   \
            load();                                                                                                    \
    }                                                                                                                  \
    Class::~Class() = default;                                                                                         \
    void Class::getFilePath(std::string& path) const                                                                   \
    {                                                                                                                  \
        setFilePath(familyIndex(#Class), path);                                                                        \
    }

KESTRIN_NET_FAMILY(KESTRIN_DEFINE_NET)

#undef KESTRIN_DEFINE_NET

} // namespace kestrin
