// Proves the test harness builds and runs before the first real tests land.
#include <gtest/gtest.h>

TEST(Harness, Runs) { EXPECT_EQ(1 + 1, 2); }
