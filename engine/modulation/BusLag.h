#pragma once

#include <algorithm>
#include <cmath>

// The lag of one modulation bus: a linear ramp toward the bus's input sum that lands exactly on
// its target after the lag time.
class BusLag
{
public:
    // Re-arms for a lag in ms at a render rate; the value stays where it is.
    void setLag (float lagMs, double renderRate) noexcept
    {
        lagMs = std::isfinite (lagMs) ? std::max (lagMs, 0.0f) : 0.0f;
        lag = lagMs;
        length = (int) std::floor ((double) lagMs * 0.001 * renderRate);
        countdown = 0;
        target = current;
    }

    float lagMs() const noexcept { return lag; }
    bool isLagged() const noexcept { return lag > 0.0f; }

    // Current value and target 0, no ramp; the length is kept.
    void clear() noexcept { current = target = step = 0.0f; countdown = 0; }

    void setTarget (float newTarget) noexcept
    {
        if (! (newTarget < target || newTarget > target))
            return;
        target = newTarget;
        if (length < 1)
        {
            current = target;
            countdown = 0;
            return;
        }
        countdown = length;
        step = (target - current) / (float) length;
    }

    // One sample.
    float next() noexcept
    {
        if (countdown > 0)
        {
            --countdown;
            current = countdown == 0 ? target : current + step;
        }
        return current;
    }

    float value() const noexcept { return current; }

private:
    float lag = 0.0f;
    float current = 0.0f, target = 0.0f, step = 0.0f;
    int countdown = 0, length = 0;
};
