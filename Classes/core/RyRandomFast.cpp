// The global fast generator and the random-direction helpers.
#include "RyRandomFast.h"

#include <cmath>

// Shares one process-wide generator and turns two of its draws into a direction of length 1.
RyRandomFast& RyRandomFast::GetGlobal()
{
    static RyRandomFast s_Global;
    return s_Global;
}

void RyNormalize(float& x, float& y)
{
    const float length = std::sqrt(x * x + y * y);
    if (length > 0.0f)
    {
        x /= length;
        y /= length;
    }
}

void RyRandomUnitVector(RyRandomFast& rng, float& x, float& y)
{
    const float r1 = rng.NextFloat();
    const float r2 = rng.NextFloat();
    x = (0.5f - r2) * 2.0f;
    y = (0.5f - r1) * 2.0f;
    // Two draws of exactly 0.5 give (0, 0), which RyNormalize leaves unscaled, so (1, 0) is used.
    if (x == 0.0f && y == 0.0f)
        x = 1.0f;
    RyNormalize(x, y);
}
