#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Widgets need a platform even when ctest's environment is not applied.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
