#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

inline constexpr int32_t numDriveCurves = 9;

// Linear gain of a drive level in dB; -100 dB and below is silence.
inline float driveGainOfDb (float db) noexcept { return db <= -100.0f ? 0.0f : std::pow (10.0f, db / 20.0f); }

// Waveshaper type played by each `clipType` choice ("Soft Clip", "Clip Distortion", "Diode Clip",
// "Digital Hard", "Hybrid Clip"); the final clip and the clip bands share it.
inline constexpr std::array<int32_t, 5> clipTypeCurves { 0, 2, 7, 2, 5 };

// The curve of a `clipType` value: rounded and limited to the five choices.
int32_t clipCurveForChoice (float clipTypeValue) noexcept;

// A waveshaper type from a choice value: rounded and limited to 0..8.
int32_t driveCurveForChoice (float typeValue) noexcept;

// The engine's one waveshaper family. Types 0 to 8 are the curves behind the choices of
// `driveType` and `postDriveType`; any other type passes the sample unchanged. Inline, as several
// stages call it per sample.
namespace drive_curve_detail
{
inline constexpr float twoOverPi = 0.63661977f;

inline float clampUnit (float v) noexcept { return std::clamp (v, -1.0f, 1.0f); }

inline float softClip (float x) noexcept
{
    if (x <= -1.0f) return -1.0f;
    if (x >= 1.0f) return 1.0f;
    return 1.5f * (x - x * x * x / 3.0f);
}

inline float tube (float x) noexcept
{
    const float z = 1.75f * x;
    const float t = std::tanh (z);
    return clampUnit (std::tanh (z + 0.22f * t * t) - 0.06f * std::tanh (0.9f * z));
}

inline float console (float x) noexcept
{
    const float z = 1.55f * x;
    return clampUnit (0.72f * std::tanh (z / (1.0f + 0.35f * std::abs (z))) + 0.28f * std::tanh (1.15f * z));
}
} // namespace drive_curve_detail

inline float applyDriveCurve (int32_t type, float x) noexcept
{
    using namespace drive_curve_detail;
    switch (type)
    {
        case 0: return softClip (x);
        case 1: return std::tanh (1.2f * x);
        case 2: return clampUnit (x);
        case 3: return tube (x);
        case 4: return console (x);
        case 5: return clampUnit (0.58f * tube (0.96f * x) + 0.42f * console (1.05f * x));
        case 6: return clampUnit (0.94f * twoOverPi
                                  * (std::atan (1.75f * std::max (x, 0.0f)) - std::atan (1.45f * std::max (-x, 0.0f))));
        case 7:
            if (x >= 0.0f)
                return clampUnit (0.82f * softClip (2.15f * x) + 0.18f * clampUnit (1.1f * x));
            return clampUnit (0.92f * std::tanh (1.35f * x));
        case 8:
        {
            const float z = 1.85f * x;
            return clampUnit (1.08f * (0.78f * z / std::sqrt (1.0f + 2.3f * z * z) + 0.22f * std::tanh (1.05f * z)));
        }
        default: return x;
    }
}
