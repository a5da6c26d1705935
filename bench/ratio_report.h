#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fw::bench {

// The console table of Google Benchmark, then the ratios that the targets
// are stated in, each taken between two benchmarks of this same run (CPU
// time of the measured thread; the median when runs are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;
  void ReportRuns(const std::vector<Run>& runs) override;

  // Prints the ratio table; returns false when a target was missed.
  bool PrintRatios(std::ostream& out) const;

 private:
  std::map<std::string, std::vector<double>> cpuSeconds_;  // by benchmark name
  std::map<std::string, double> medianSeconds_;            // the median aggregates
};

}  // namespace fw::bench
