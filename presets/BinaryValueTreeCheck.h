#pragma once

#include <cstddef>

// Whether bytes hold one value tree in JUCE's binary form that juce::ValueTree::readFromStream can
// read without trusting any count in it: every string ends inside the data, every count fits in the
// bytes left, every property has a name, every child is a tree, and nesting stays shallow. Checked
// before a stored tree is read, so damaged data can neither exhaust memory nor the stack.
bool isReadableBinaryValueTree (const void* data, size_t size);
