#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property is a finding: report where and stop, so that libFuzzer
// keeps the input that did it.
#define FW_FUZZ_CHECK(condition)                                                            \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)
