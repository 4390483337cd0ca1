// The main of a benchmark program: its benchmarks run in a session of their
// own, as the tools' mains run theirs.
#pragma once

#include <benchmark/benchmark.h>

#include "protocol/Session.h"

namespace ostrin {

// Runs the benchmarks the command line selects; 1 for an argument it does not know.
inline int RunBenchmarksInSession(int argc, char** argv) {
  Session session;
  const CurrentSessionScope current(session);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace ostrin
