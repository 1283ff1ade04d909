#pragma once
// What a caller hands the engine to hear of its progress. The engine only stores and passes on
// the pointer; it calls nothing on it.

namespace kestrin {

class ProgressReporter
{};

} // namespace kestrin
