#pragma once

// For tests: whether band split filters made from now on may step both channels' bands in eight
// lanes where the processor can (the default), or keep to the four-lane steps. Both ways give the
// same bits and states; the product never changes it.
void allowEightLaneBandSplitsForTesting (bool allowed) noexcept;
