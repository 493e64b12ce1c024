#pragma once

// One sample of the left and right channel, as the per-sample chain hands it from stage to stage.
struct StereoSample
{
    float left = 0.0f;
    float right = 0.0f;
};
