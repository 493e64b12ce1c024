#pragma once

#include <juce_graphics/juce_graphics.h>

#include "engine/filters/FilterModelResponse.h"

#include <array>
#include <vector>

namespace kelo::ui
{
// The response of the current filter morph for the displays: each morph corner's model is
// measured with the engine's own filter kernel (dry, and with the filter drive in front), and the
// corners are blended with the morph's weights. A corner is measured again only when what it
// depends on changes; a morph move only re-blends. Message thread only.
class FilterResponseCurves
{
public:
    static constexpr int numCorners = 8;

    struct Inputs
    {
        int cornerCount = 2;                 // 2, 4 or 8
        int morphCurve = 0;                  // 0 linear, 1 equal power, 2 S-curve
        float x = 0.0f, y = 0.5f, z = 0.5f;  // morph position, 0 to 1
        std::array<int, numCorners> models {};
        FilterControls controls;
        float driveDb = 0.0f;
        int driveType = 0;
        FilterModelState::CustomCurve curveA {}, curveB {};
        double sampleRate = FilterModelResponse::fallbackRate;
        int pointCount = 120;
    };

    FilterResponseCurves();

    // Brings the blended curves up to date with the inputs; true when they changed.
    bool update (const Inputs&);

    // The blended linear magnitudes at the display's points (20 Hz to 20 kHz, logarithmic).
    const std::vector<float>& getDry() const { return blendedDry; }
    const std::vector<float>& getDriven() const { return blendedDriven; }
    const std::array<float, numCorners>& getWeights() const { return weights; }
    int getCornerCount() const { return cornerCount; }

    // The dry curve is drawn beside the driven one only when the drive of the last computation,
    // the live modulated drive while audio runs, is above 0.05 dB.
    float getDriveDb() const { return driveDb; }
    bool isDriveShown() const { return driveDb > 0.05f; }

    int getMeasurementCount() const { return measurements; }
    int getBlendCount() const { return blends; }

    // The weight of each morph corner: per axis a linear, equal-power or S-curve pair, multiplied
    // across the axes the corner count uses; corners beyond the count weigh 0.
    static std::array<float, numCorners> cornerWeights (int cornerCount, int morphCurve, float x, float y, float z);

    // The curve colour of a blend: the slot palette mixed by the corner weights.
    static juce::Colour blendColour (const std::array<float, numCorners>& weights, int cornerCount);

    // The frequency of display point i of n: 20 Hz times 1000^(i / (n - 1)).
    static float pointFrequency (int i, int n);

    // y of a linear magnitude in a plot: +15 dB at the top, -42 dB at the bottom, clamped.
    static float magnitudeToY (float magnitude, float top, float height);

private:
    struct CornerCurve
    {
        bool valid = false;
        int model = -1;
        FilterControls controls;
        float driveDb = 0.0f;
        int driveType = 0;
        FilterModelState::CustomCurve curve {};
        double rate = 0.0;
        std::vector<float> dry, driven;
    };

    // Two point counts (resting and moving), so a move does not measure again.
    CornerCurve& cornerCurveFor (int corner, int pointCount);
    bool refreshCorner (CornerCurve&, int model, const Inputs&, const FilterModelState::CustomCurve&);

    FilterModelResponse response;
    std::array<std::array<CornerCurve, 2>, numCorners> corners;
    std::vector<float> frequencies, blendedDry, blendedDriven;
    std::array<float, numCorners> weights {};
    int cornerCount = 0, pointCount = 0;
    float driveDb = 0.0f;
    int measurements = 0, blends = 0;
};
} // namespace kelo::ui
