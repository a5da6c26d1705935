/*
 * Gathers the CPU time of each benchmark while the console table is printed, then divides one time
 * by another and holds the quotient against its limit. ReportRuns fills the two maps, so
 * PrintRatios has something to show only after the benchmarks have run. The short name joins the
 * two halves: a pair in the table is found only if it spells the names exactly as they were
 * registered, arguments included.
 */
#include "bench/ratio_report.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace fw::bench {
namespace {

enum class Bound { kAtMost, kAtLeast, kNone };

struct Ratio {
  const char* numerator;
  const char* denominator;
  Bound bound;
  // Not read when the bound is kNone.
  double limit;
};

// The targets, and the other sizes for comparison.
const Ratio kRatios[] = {
    {"ProcessReply/1000", "LineCutting/1000", Bound::kNone, 0},
    {"ProcessReply/10000", "LineCutting/10000", Bound::kNone, 0},
    {"ProcessReply/100000", "LineCutting/100000", Bound::kAtMost, 10},
    {"PlainScanReply/1000", "ProcessReply/1000", Bound::kNone, 0},
    {"PlainScanReply/10000", "ProcessReply/10000", Bound::kNone, 0},
    {"PlainScanReply/100000", "ProcessReply/100000", Bound::kAtLeast, 100},
    {"ProcessReply/10000", "ProcessReply/1000", Bound::kNone, 0},
    {"ProcessReply/100000", "ProcessReply/1000", Bound::kAtMost, 120},
    {"LineCutting/100000", "LineCutting/1000", Bound::kNone, 0},
    {"NewRows/ListView", "NewRows/ProcessReply", Bound::kAtMost, 3},
    {"NewRows/SessionPoll", "NewRows/ProcessReply", Bound::kAtMost, 1.5},
    {"CheckRequest", "CheckRequest/Blocking", Bound::kAtMost, 1.2},
};

// The name without the kind of time measured and other run settings.
std::string ShortName(const benchmark::BenchmarkName& name) {
  // Function "ProcessReply" with args "1000" gives "ProcessReply/1000". CheckRequest, registered
  // with UseRealTime, stays plain "CheckRequest", as the table spells it.
  return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

// Sorts its own copy. The list must not be empty; ReportRuns makes an entry only by adding a time
// to it. 1, 4, 2 gives 2; 1, 2, 4, 10 gives 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The limit itself still counts as met. With no bound the text is empty, so the pair is shown but
// cannot fail the run.
std::string Verdict(const Ratio& ratio, double value) {
  char text[32];
  switch (ratio.bound) {
    case Bound::kAtMost:
      std::snprintf(text, sizeof text, "<= %g: %s", ratio.limit,
                    value <= ratio.limit ? "met" : "MISSED");
      return text;
    case Bound::kAtLeast:
      std::snprintf(text, sizeof text, ">= %g: %s", ratio.limit,
                    value >= ratio.limit ? "met" : "MISSED");
      return text;
    case Bound::kNone:
      break;
  }
  return "";
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // The adjusted time is per iteration in the benchmark's own unit. Seconds make pairs
    // comparable: NewRows/SessionPoll reports milliseconds, NewRows/ProcessReply microseconds, so
    // 6 ms and 4000 us become 0.006 and 0.004, a ratio of 1.5.
    const double seconds =
        run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    if (run.run_type == Run::RT_Iteration) {
      cpuSeconds_[ShortName(run.run_name)].push_back(seconds);
    } else if (run.aggregate_name == "median") {
      // Only the aggregates are reported when the runs themselves are not shown.
      medianSeconds_[ShortName(run.run_name)] = seconds;
    }
  }
}

bool RatioReporter::PrintRatios(std::ostream& out) const {
  // The library's own median wins; otherwise it is worked out from the single runs.
  const auto timeOf = [&](const char* name) -> std::optional<double> {
    if (const auto median = medianSeconds_.find(name); median != medianSeconds_.end())
      return median->second;
    const auto at = cpuSeconds_.find(name);
    if (at == cpuSeconds_.end()) return std::nullopt;
    return Median(at->second);
  };
  bool allMet = true;
  out << "\nRatios within this run (CPU time)\n";
  char line[160];
  std::snprintf(line, sizeof line, "%-46s %10s  %s\n", "benchmark / benchmark", "ratio", "target");
  out << line << std::string(72, '-') << '\n';
  for (const Ratio& ratio : kRatios) {
    const auto top = timeOf(ratio.numerator), bottom = timeOf(ratio.denominator);
    if (!top || !bottom) continue;  // filtered out of this run
    const double value = *top / *bottom;
    const std::string verdict = Verdict(ratio, value);
    // Relies on the last word Verdict writes; change both together.
    if (verdict.ends_with("MISSED")) allMet = false;
    const std::string pair = std::string(ratio.numerator) + " / " + ratio.denominator;
    std::snprintf(line, sizeof line, "%-46s %10.2f  %s\n", pair.c_str(), value, verdict.c_str());
    out << line;
  }
  return allMet;
}

}  // namespace fw::bench
