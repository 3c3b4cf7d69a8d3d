// A test that needs something this machine lacks (a video driver, Xvfb, xdotool, PHP) is skipped
// on a developer's machine, but fails with the missing thing's name under CI (CI=true): there a
// skip would let a run that tested little pass.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testsupport
{
inline bool UnderCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}
} // namespace testsupport

// Leaves the test (a void function) for want of `what`: a failure under CI, else a skip.
#define VORSTAL_NEEDS(what)                                                                        \
    do                                                                                             \
    {                                                                                              \
        if (testsupport::UnderCi())                                                                \
            GTEST_FAIL() << "needs " << (what) << ", which a CI machine must have";                 \
        else                                                                                       \
            GTEST_SKIP() << "needs " << (what);                                                    \
    } while (0)
