#include "engine/filters/FilterDriveStage.h"

#include "engine/drive/DriveCurves.h"
#include "engine/filters/MemoKeys.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

void FilterDriveStage::prepare (double rate) noexcept
{
    sampleRate = std::max (rate, 1.0);
    smoothing = (float) std::exp (-1.0 / (sampleRate * 0.002));
    dcCoefficient = (float) std::exp (-juce::MathConstants<double>::twoPi * 5.0 / sampleRate);
    typeFadeStep = (float) (1.0 / std::max (sampleRate * 0.003, 1.0));
    reset();
}

void FilterDriveStage::reset() noexcept
{
    smoothedDriveDb = smoothedAmount = 0.0f;
    smoothingStarted = false;
    currentType = previousType = requestedType = 0;
    typesStarted = typeFading = false;
    typeFadePosition = 1.0f;
    dcPreviousInput = dcPreviousOutput = {};
    gainsKnown = false;
}

float FilterDriveStage::colour (int32_t type, float x, float pre, float post) const noexcept
{
    return applyDriveCurve (type, pre * x) * post - x;
}

namespace
{
float limitedDrive (float driveDb) noexcept
{
    return std::clamp (std::isfinite (driveDb) ? driveDb : 0.0f, 0.0f, FilterDriveStage::maxDriveDb);
}

// The amount's target: an S-curve over the first 0.5 dB of drive.
float amountFor (float d) noexcept
{
    const float e = std::clamp (2.0f * d, 0.0f, 1.0f);
    return e * e * (3.0f - 2.0f * e);
}
} // namespace

void FilterDriveStage::settle (float driveDb, int32_t type) noexcept
{
    const float d = limitedDrive (driveDb);
    smoothedDriveDb = d;
    smoothedAmount = amountFor (d);
    smoothingStarted = true;

    currentType = previousType = requestedType = type;
    typesStarted = true;
    typeFading = false;
    typeFadePosition = 1.0f;
}

StereoSample FilterDriveStage::process (StereoSample in, float driveDb, int32_t type) noexcept
{
    const float d = limitedDrive (driveDb);

    if (smoothingStarted)
        smoothedDriveDb = smoothing * smoothedDriveDb + (1.0f - smoothing) * d;
    else
    {
        smoothedDriveDb = d;
        smoothingStarted = true;
    }

    smoothedAmount = smoothing * smoothedAmount + (1.0f - smoothing) * amountFor (d);

    if (d <= 0.0f && smoothedDriveDb < 1.0e-5f && smoothedAmount < 1.0e-6f)
        smoothedDriveDb = smoothedAmount = 0.0f;

    if (! typesStarted)
    {
        currentType = previousType = requestedType = type;
        typesStarted = true;
    }
    else
    {
        requestedType = type;
        // A request made during a fade is taken up once it ends.
        if (! typeFading && requestedType != currentType)
        {
            previousType = currentType;
            currentType = requestedType;
            typeFadePosition = 0.0f;
            typeFading = true;
        }
    }

    const auto driveBits = tavo::engine::memo::bitsOf (smoothedDriveDb);
    if (! gainsKnown || driveBits != gainsDriveBits)
    {
        preGain = driveGainOfDb (smoothedDriveDb);
        postGain = driveGainOfDb (-0.62f * smoothedDriveDb);
        gainsDriveBits = driveBits;
        gainsKnown = true;
    }
    const float pre = preGain;
    const float post = postGain;

    std::array<float, 2> x { in.left, in.right };
    std::array<float, 2> c;
    if (currentType == 0)
    {
        // The default curve, taken inline for both channels without the dispatch on the type.
        using drive_curve_detail::softClip;
        c = { softClip (pre * x[0]) * post - x[0], softClip (pre * x[1]) * post - x[1] };
    }
    else
        c = { colour (currentType, x[0], pre, post), colour (currentType, x[1], pre, post) };

    if (typeFading)
    {
        const float p = std::clamp (typeFadePosition, 0.0f, 1.0f);
        const float k = p * p * (3.0f - 2.0f * p);
        for (size_t ch = 0; ch < 2; ++ch)
        {
            const float old = colour (previousType, x[ch], pre, post);
            c[ch] = old + (c[ch] - old) * k;
        }
        typeFadePosition += typeFadeStep;
        if (typeFadePosition >= 1.0f)
        {
            typeFadePosition = 1.0f;
            typeFading = false;
            previousType = currentType;
        }
    }

    StereoSample out;
    for (size_t ch = 0; ch < 2; ++ch)
    {
        // Only the colour passes the DC blocker: DC in the input stays, DC the curve makes goes.
        float y = c[ch] - dcPreviousInput[ch] + dcCoefficient * dcPreviousOutput[ch];
        if (! std::isfinite (y))
            y = 0.0f;
        dcPreviousInput[ch] = std::isfinite (c[ch]) ? c[ch] : 0.0f;
        dcPreviousOutput[ch] = y;
        (ch == 0 ? out.left : out.right) = x[ch] + smoothedAmount * y;
    }
    return out;
}
