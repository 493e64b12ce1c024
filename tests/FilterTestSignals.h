/*
 * Builds repeatable test signals and reduces buffers to single numbers that a test can compare.
 * sine and noise return whole buffers; amplitudeAt, maxAbs and maxStep then read one over the
 * half-open range [start, end), and toDb turns a measured gain into decibels. The lookups at the
 * end find a filter model in the core catalogue by the last part of its path.
 */
#pragma once

#include "core/FilterModelCatalogue.h"

#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// Signals and measurements shared by the filter, morph and drive tests.
namespace filtertest
{
constexpr double pi = 3.14159265358979323846;

// The phase comes from the index in double, so no rounding error builds up: 1000 Hz at 48000
// reaches offset + amplitude at sample 12.
inline std::vector<float> sine (double hz, double rate, int samples, float amplitude = 0.5f, float offset = 0.0f)
{
    std::vector<float> s ((size_t) samples);
    for (int i = 0; i < samples; ++i)
        s[(size_t) i] = offset + amplitude * (float) std::sin (2.0 * pi * hz * i / rate);
    return s;
}

inline std::vector<float> noise (int samples, float amplitude = 0.5f, unsigned seed = 7)
{
    // A fixed seed repeats the same samples on every run, so a failure can be reproduced.
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> d (-amplitude, amplitude);
    std::vector<float> s ((size_t) samples);
    for (auto& v : s)
        v = d (rng);
    return s;
}

// Amplitude of the component at hz in samples [start, end), by a Hann-weighted correlation
// (a Goertzel-style single-bin measurement that tolerates a non-integer number of periods).
inline double amplitudeAt (const std::vector<float>& s, double hz, double rate, size_t start, size_t end)
{
    double re = 0.0, im = 0.0, wsum = 0.0;
    const double n = (double) (end - start);
    for (size_t i = start; i < end; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * pi * (double) (i - start) / n);
        const double phase = 2.0 * pi * hz * (double) i / rate;
        re += w * s[i] * std::cos (phase);
        im += w * s[i] * std::sin (phase);
        wsum += w;
    }
    // A sine of amplitude 0.5 correlates to 0.25 * wsum, hence the factor 2. The range must not be
    // empty, because wsum would be 0.
    return 2.0 * std::sqrt (re * re + im * im) / wsum;
}

// The floor turns a gain of 0 into -600 dB instead of minus infinity.
inline double toDb (double gain) { return 20.0 * std::log10 (std::max (gain, 1.0e-30)); }

inline double maxAbs (const std::vector<float>& s, size_t start = 0, size_t end = (size_t) -1)
{
    double m = 0.0;
    for (size_t i = start; i < std::min (end, s.size()); ++i)
        m = std::max (m, (double) std::abs (s[i]));
    return m;
}

inline double maxStep (const std::vector<float>& s, size_t start, size_t end)
{
    double m = 0.0;
    // Starts at 1 because each step needs s[i - 1]; with start above 0, the step into the range
    // counts too.
    for (size_t i = std::max<size_t> (start, 1); i < std::min (end, s.size()); ++i)
        m = std::max (m, (double) std::abs (s[i] - s[i - 1]));
    return m;
}

inline bool allFinite (const std::vector<float>& s)
{
    for (float v : s)
        if (! std::isfinite (v))
            return false;
    return true;
}

// The catalogue index of the model whose path ends with " / name".
inline int modelIndex (const std::string& name)
{
    const auto& c = getModelCatalogue();
    const std::string suffix = " / " + name;
    for (size_t i = 0; i < c.size(); ++i)
    {
        const std::string path = c[i].path;
        if (path.size() >= suffix.size() && path.compare (path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return (int) i;
    }
    throw std::runtime_error ("no model " + name);
}

inline const FilterModelDescriptor& model (const std::string& name)
{
    return getModelCatalogue()[(size_t) modelIndex (name)];
}
} // namespace filtertest
