#pragma once

// What the movement modulator's reset sources remember between blocks: the previous levels of the
// two detector signals (rising edges fire a reset) and the last transport position seen.
struct MovementResetDetectors
{
    float previousLevels[2] {};
    double lastTransportPosition = 0.0;
    bool lastTransportPositionValid = false;
};
