// fw_bench: every benchmark of the program in one run, then the ratios that
// the targets are stated in (bench/README.md). Widgets draw offscreen.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <QApplication>
#include <iostream>

#include "bench/ratio_report.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Freed memory stays with the process for the next run: otherwise a run
  // may find its big buffers handed back to the kernel, and measure the
  // zeroing of fresh pages instead of the code, by the allocator's whim.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  fw::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool met = reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return met ? 0 : 1;
}
