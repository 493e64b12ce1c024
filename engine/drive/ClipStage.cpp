/*
 * Shapes sample pairs through the three clip bands, then through a final drive, curve and ceiling.
 * beginBlock turns the settings into the curve, ceiling and band ranges that process and
 * processRun read, so it comes before a block's samples. Both end in clipPair, which keeps its
 * last drive gain from call to call.
 */
#include "engine/drive/ClipStage.h"

#include "engine/drive/DriveCurveLanes.h"
#include "engine/drive/DriveCurves.h"
#include "engine/filters/MemoKeys.h"
#include "engine/frame/VexClones.h"

#include <algorithm>
#include <cmath>

void ClipStage::prepare (double sampleRate, int maximumBlockSize, int numChannels)
{
    bandFilter.prepare (sampleRate, maximumBlockSize, numChannels);
}

void ClipStage::beginBlock (const ClipSettings& s) noexcept
{
    enabled = s.enable;
    curve = clipCurveForChoice (s.clipType);

    // A non-finite ceiling counts as 0 dB, a gain of 1; -24 dB gives about 0.063.
    const float ceilingDb = std::isfinite (s.ceilingDb) ? std::clamp (s.ceilingDb, -24.0f, 0.0f) : 0.0f;
    // Never below -80 dB, so dividing by the ceiling is safe.
    ceiling = std::clamp (std::pow (10.0f, ceilingDb / 20.0f), 0.0001f, 1.0f);

    BandSplitFilter::Settings bands = s.bands;
    for (auto& b : bands)
    {
        b.enable = s.enable && b.enable;
        b.solo = b.enable && b.solo;
        // The limit of 19990 leaves room for the 10 Hz gap: a low edge of 25000 becomes 19990, and
        // the high edge then lands on 20000.
        b.lowHz = std::clamp (b.lowHz, 20.0f, 19990.0f);
        b.highHz = std::max (std::min (b.highHz, 20000.0f), b.lowHz + 10.0f);
    }
    bandFilter.setParameters (bands);
}

StereoSample ClipStage::process (StereoSample in, float clipDriveDb, bool stereo) noexcept
{
    StereoSample out = in;
    // Mono runs the left input through channel 0 alone and copies the result to both sides; the
    // right input is ignored.
    if (stereo)
        bandFilter.processStereo (curve, out.left, out.right);
    else
        out.right = out.left = bandFilter.processSample (0, curve, in.left);

    if (! enabled || bandFilter.hasSolo())
        return out;
    return clipPair (out, clipDriveDb);
}

void ClipStage::processRun (float* left, float* right, const float* clipDriveDb, int numSamples, bool stereo) noexcept
{
    // The bands keep no link to the final clip, so the run passes the bands first, then the clip.
    if (stereo)
        bandFilter.processStereoRun (curve, left, right, numSamples);
    else
        for (int k = 0; k < numSamples; ++k)
            right[k] = left[k] = bandFilter.processSample (0, curve, left[k]);

    if (! enabled || bandFilter.hasSolo())
        return;

    for (int k = 0; k < numSamples; ++k)
    {
        const auto out = clipPair ({ left[k], right[k] }, clipDriveDb[k]);
        left[k] = out.left;
        right[k] = out.right;
    }
}

TAVO_VEX_CLONES StereoSample ClipStage::clipPair (StereoSample out, float clipDriveDb) noexcept
{
    const auto bits = tavo::engine::memo::bitsOf (clipDriveDb);
    // Zero bits are also those of 0 dB, so driveKnown makes the first call form the gain.
    if (! driveKnown || bits != driveDbBits)
    {
        driveGain = std::isfinite (clipDriveDb) && clipDriveDb > -100.0f ? std::pow (10.0f, clipDriveDb / 20.0f) : 0.0f;
        driveDbBits = bits;
        driveKnown = true;
    }
    const float drive = driveGain;
    const float c = ceiling;
   #if defined (__SSE2__)
    // Left and right through the curve together, each lane with the scalar steps below.
    using namespace drive_curve_lanes;
    const __m128 pair = _mm_setr_ps (out.left, out.right, out.left, out.right);
    // Dividing by the ceiling before the curve and multiplying after moves the clip point only:
    // with drive 2, ceiling 0.5 and curve 2, 0.1 gives 0.2 and 0.4 stops at 0.5.
    const __m128 shaped = curvePairLanes (curve, _mm_div_ps (_mm_mul_ps (_mm_set1_ps (drive), pair), _mm_set1_ps (c)));
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, clampLanes (_mm_mul_ps (_mm_set1_ps (c), shaped), -c, c));
    return { lanes[0], lanes[1] };
   #else
    const auto clip = [&] (float x) { return std::clamp (c * applyDriveCurve (curve, drive * x / c), -c, c); };
    return { clip (out.left), clip (out.right) };
   #endif
}
