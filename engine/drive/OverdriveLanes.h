#pragma once

// For tests: whether overdrive stages prepared from now on may shape in lanes where the processor
// can (the default), or keep to the scalar steps. Both ways give the same bits and states; the
// product never changes it.
void allowOverdriveLanesForTesting (bool allowed) noexcept;
