#pragma once

// The safety limiter holds its ceiling at the render rate, but with oversampling the
// down-sampling filter rings on steep edges and can carry the host-rate output above it. This
// last check, at the host rate, scales any sample that still passes the ceiling back onto it,
// both channels by the same factor (the stereo balance stays). It touches nothing that is already
// within the ceiling, adds no latency and keeps no state.
struct HostRateCeiling
{
    // channels: the output channels (one or two are linked); ceiling: linear, above 0.
    // Returns the number of samples it had to scale.
    static int process (float* const* channels, int numChannels, int numSamples, float ceiling) noexcept;
};
