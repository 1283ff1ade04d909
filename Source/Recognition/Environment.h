#pragma once
// The engine's process-wide setting: the folder of its resource files and its pseudo-random
// generator. Created and replaced without locking: init must not run while engine work does.

#include <memory>
#include <random>
#include <string>

namespace kestrin {

class Environment
{
public:
    // Seeds the generator, and the C library's, with the current time.
    explicit Environment(const std::string& resourcesDirectory);

    // Makes a new instance whose folder is directory + "/" (always appended) and deletes the
    // previous one.
    static void init(const std::string& directory);
    // Null before init.
    static Environment* get() { return s_environment.get(); }

    std::string getResourcesDir() const { return m_resourcesDirectory; }
    std::mt19937& getPseudoNumberGenerator() { return m_generator; }

private:
    std::string m_resourcesDirectory;
    std::mt19937 m_generator;

    static std::unique_ptr<Environment> s_environment;
};

} // namespace kestrin
