#pragma once

#include <array>
#include <cstdint>

// The engine's one waveshaper family. Types 0 to 8 are the curves behind the choices of
// `driveType` and `postDriveType`; any other type passes the sample unchanged.
float applyDriveCurve (int32_t type, float x) noexcept;

inline constexpr int32_t numDriveCurves = 9;

// Waveshaper type played by each `clipType` choice ("Soft Clip", "Clip Distortion", "Diode Clip",
// "Digital Hard", "Hybrid Clip"); the final clip and the clip bands share it.
inline constexpr std::array<int32_t, 5> clipTypeCurves { 0, 2, 7, 2, 5 };

// The curve of a `clipType` value: rounded and limited to the five choices.
int32_t clipCurveForChoice (float clipTypeValue) noexcept;

// A waveshaper type from a choice value: rounded and limited to 0..8.
int32_t driveCurveForChoice (float typeValue) noexcept;
