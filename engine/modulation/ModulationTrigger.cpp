/*
 * Turns a watched signal into a control value between 0 and 1 by testing it against one or two
 * thresholds, sample by sample. setParameters brings the raw settings into range, and step then
 * works in a fixed order: condition, firing, output shape, inversion. A firing updates the pulse
 * counter, the toggle and the held value whichever output is chosen, so their state is current
 * when the output kind changes. Once a step changes nothing, settled lets process answer repeats
 * of that input without calling step.
 */
#include "engine/modulation/ModulationTrigger.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
int roundedChoice (float v, int highest) noexcept
{
    return std::isfinite (v) ? std::clamp ((int) std::lround (v), 0, highest) : 0;
}

// Compares representations, not values: 0.0 and -0.0 differ, while a NaN equals a NaN with the
// same bits, the opposite of what == would say.
bool bitsEqual (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

float unitClamp (float v) noexcept { return std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f) : 0.0f; }

// The share of the old value kept per sample. The time is a time constant, not a full ramp: 120 ms
// at 48000 Hz is 5760 samples, giving about 0.99983, and after that many samples some 37% of the
// distance is left.
float onePoleCoefficient (float ms, double sampleRate) noexcept
{
    return (float) std::exp (-1.0 / std::max ((double) ms * 0.001 * sampleRate, 1.0));
}
} // namespace

void ModulationTrigger::setParameters (const ModulationTriggerParameters& p, double sampleRate) noexcept
{
    source = roundedChoice (p.source, numWatchSignals - 1);
    condition = (TriggerCondition) roundedChoice (p.condition, 5);
    kind = (TriggerOutput) roundedChoice (p.output, 4);
    a = unitClamp (p.thresholdA);
    const float b = unitClamp (p.thresholdB);
    h = std::isfinite (p.hysteresis) ? std::clamp (p.hysteresis, 0.0f, 0.25f) : 0.0f;
    low = std::min (a, b);
    high = std::max (a, b);

    const double hold = (double) p.holdMs * 0.001 * sampleRate;
    holdSamples = std::isfinite (hold) ? std::max (0, (int32_t) std::lround (std::min (hold, 2.0e9))) : 0;

    // Negated tests, so that a NaN time jumps just as zero or a negative one does.
    attackJumps = ! (p.attackMs > 0.0f);
    releaseJumps = ! (p.releaseMs > 0.0f);
    attackCoeff = attackJumps ? 0.0f : onePoleCoefficient (p.attackMs, sampleRate);
    releaseCoeff = releaseJumps ? 0.0f : onePoleCoefficient (p.releaseMs, sampleRate);
    invert = p.invert > 0.5f;
    settled = false;
}

void ModulationTrigger::reset() noexcept
{
    initialised = active = toggle = false;
    pulseRemaining = 0;
    previousValue = envelopeValue = heldValue = 0.0f;
    watchedValue = output = 0.0f;
    settled = false;
}

// matches compares every member: one added to the trigger must be compared there too, or triggers
// that differ in it would be taken as alike. The size check is the reminder.
static_assert (sizeof (ModulationTrigger) == 76, "a new ModulationTrigger member must be compared in matches");

bool ModulationTrigger::matches (const ModulationTrigger& o) const noexcept
{
    return source == o.source && condition == o.condition && kind == o.kind && bitsEqual (a, o.a) && bitsEqual (low, o.low)
           && bitsEqual (high, o.high) && bitsEqual (h, o.h) && holdSamples == o.holdSamples
           && bitsEqual (attackCoeff, o.attackCoeff) && bitsEqual (releaseCoeff, o.releaseCoeff)
           && attackJumps == o.attackJumps && releaseJumps == o.releaseJumps && invert == o.invert
           && initialised == o.initialised && active == o.active && toggle == o.toggle
           && pulseRemaining == o.pulseRemaining && bitsEqual (previousValue, o.previousValue)
           && bitsEqual (envelopeValue, o.envelopeValue) && bitsEqual (heldValue, o.heldValue)
           && bitsEqual (watchedValue, o.watchedValue) && bitsEqual (output, o.output) && settled == o.settled;
}

float ModulationTrigger::step (float x) noexcept
{
    // Remembered because seeding sets previousValue to x: without it the first sample could look
    // unchanged and be marked settled.
    const bool initialisedBefore = initialised;
    // With the previous value seeded to x, the crossing conditions cannot fire on the first
    // sample. The others can, since active is false after a reset.
    if (! initialised)
    {
        previousValue = heldValue = x;
        initialised = true;
    }
    const bool on = active;
    const float previousBefore = previousValue, envelopeBefore = envelopeValue, outputBefore = output;

    // While the trigger is on, above and below hold it on within the hysteresis of the threshold.
    bool fire = false;
    switch (condition)
    {
        case TriggerCondition::above:
            active = x >= (on ? a - h : a);
            fire = active && ! on;
            break;
        case TriggerCondition::below:
            active = x <= (on ? a + h : a);
            fire = active && ! on;
            break;
        case TriggerCondition::crossesUp:
            active = x >= (on ? a - h : a);
            // The firing compares raw values without the hysteresis: with a = 0.5 and h = 0.025,
            // going from 0.48 to 0.5 fires even though active has stayed on.
            fire = previousValue < a && x >= a;
            break;
        case TriggerCondition::crossesDown:
            active = x <= (on ? a + h : a);
            fire = previousValue > a && x <= a;
            break;
        case TriggerCondition::insideRange:
            if (! on)
            {
                active = low <= x && x <= high;
                fire = active;
            }
            else
                active = (low - h) <= x && x <= (high + h);
            break;
        case TriggerCondition::outsideRange:
            if (! on)
            {
                // The hysteresis reaches into the range here: with bounds 0.5 and 0.75 and h =
                // 0.025, it turns on at either bound and off only strictly between 0.525 and
                // 0.725.
                active = x >= high || x <= low;
                fire = active;
            }
            else
                active = x >= (high - h) || x <= (low + h);
            break;
    }

    if (fire)
    {
        // A new firing can lengthen a running pulse but not shorten it, and the 1 gives a pulse of
        // one sample even without a hold.
        pulseRemaining = std::max ({ pulseRemaining, holdSamples, 1 });
        toggle = ! toggle;
        heldValue = x;
    }

    // Read before the decrement so that the firing sample counts: a hold of 3 gives p = 3, 2, 1,
    // three high samples.
    const int32_t p = pulseRemaining;
    if (pulseRemaining > 0)
        --pulseRemaining;

    float out = 0.0f;
    switch (kind)
    {
        case TriggerOutput::gate:
            out = active ? 1.0f : 0.0f;
            break;
        case TriggerOutput::pulse:
            out = p >= 1 ? 1.0f : 0.0f;
            break;
        case TriggerOutput::envelope:
        {
            const float g = active ? 1.0f : 0.0f;
            const bool rising = g > envelopeValue;
            if (rising ? attackJumps : releaseJumps)
                envelopeValue = g;
            else
            {
                const float c = rising ? attackCoeff : releaseCoeff;
                envelopeValue = c * envelopeValue + (1.0f - c) * g;
            }
            out = envelopeValue;
            break;
        }
        case TriggerOutput::toggle:
            out = toggle ? 1.0f : 0.0f;
            break;
        case TriggerOutput::sampleAndHold:
            out = heldValue;
            break;
    }

    if (invert)
        out = 1.0f - out;

    output = std::clamp (out, 0.0f, 1.0f);
    previousValue = x;
    watchedValue = x;
    // Nothing moved: a firing flips the toggle, a pulse still running counts down, and the held
    // value changes only on a firing or when the trigger is seeded.
    settled = initialisedBefore && ! fire && p == 0 && on == active && bitsEqual (previousBefore, x)
              && bitsEqual (envelopeBefore, envelopeValue) && bitsEqual (outputBefore, output);
    return output;
}
