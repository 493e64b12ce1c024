#pragma once

// For tests: whether half-band oversamplers may run their kernels in the three-operand (VEX)
// encoding where the processor has it (the default), or keep to the two-operand SSE one. Both
// take the same operations in the same order and give the same bits; the product never changes it.
void allowVexOversamplerKernelsForTesting (bool allowed) noexcept;
