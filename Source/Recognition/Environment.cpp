/*
 * Keeps one process-wide instance that init replaces; pointers obtained from get before that call
 * dangle afterwards.
 */
#include "Recognition/Environment.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace kestrin {

std::unique_ptr<Environment> Environment::s_environment;

Environment::Environment(const std::string& resourcesDirectory)
    : m_resourcesDirectory(resourcesDirectory),
      m_generator(static_cast<std::mt19937::result_type>(static_cast<uint32_t>(std::time(nullptr))))
{
    // The time counts whole seconds, so instances made within one second start with the same
    // sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void Environment::init(const std::string& directory)
{
    s_environment = std::make_unique<Environment>(directory + "/");
}

} // namespace kestrin
