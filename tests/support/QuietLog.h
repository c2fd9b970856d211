#pragma once
// Silences the log's output (entries still reach its listeners) for tests that only need quiet:
// they call this rather than include the log's interface, which most of the game's sources
// include, so that changing that header rebuilds fewer test sources.
namespace TestSupport {

void SetLogQuiet(bool quiet);

}  // namespace TestSupport
