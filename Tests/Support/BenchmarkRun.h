#pragma once
// The body of a benchmark program's own main, once its application object is made.

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace vq::test {

inline int RunBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}

} // namespace vq::test
