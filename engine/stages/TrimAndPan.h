#pragma once

#include <cmath>

// A trim in dB as a linear gain. The trims' range starts at -24 dB, and the bottom of the range
// (-23.95 dB or less) is silence rather than -24 dB.
inline float trimGainFromDb (float db) noexcept
{
    return db > -23.95f ? std::pow (10.0f, db / 20.0f) : 0.0f;
}

// Pan law shared by input and output: the channel away from the pan side is lowered by |p|, the
// other is never raised. p in -1 .. 1; NaN leaves both channels (the comparisons fail).
inline void applyPanLaw (float pan, float& left, float& right) noexcept
{
    if (pan < 0.0f)
        right *= 1.0f - std::abs (pan);
    else if (pan > 0.0f)
        left *= 1.0f - std::abs (pan);
}
