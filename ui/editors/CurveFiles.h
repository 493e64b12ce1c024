#pragma once

#include "core/ShapeText.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace tavo::ui
{
// Files larger than this are not read: no curve or shape file comes near it.
constexpr juce::int64 maxCurveFileBytes = 1024 * 1024;

// ".tav_curve": the 64 values of a custom filter curve as one line of shape text.
juce::String formatCurveText (const ShapeText::Curve& values);
bool writeCurveFile (const juce::File& file, const ShapeText::Curve& values);
// False, with the curve untouched, for a missing, unreadable, oversized or empty file.
bool readCurveFile (const juce::File& file, ShapeText::Curve& values);

// ".tav_lfo": the 1025 values of the custom LFO shape as one line of shape text.
juce::String formatLfoShapeText (const ShapeText::Shape& values);
bool loadLfoShapeFile (const juce::File& file, ShapeText::Shape& values);

// "LFO Shapes" beside "Presets" in the product data folder; not created here.
juce::File getUserLfoShapeFolder();

// The file a save writes: the chosen one when it is empty or ends in ".tav_lfo" or ".txt" (any
// case), else the same name with ".tav_lfo" in place of its extension.
juce::File withLfoShapeExtension (const juce::File& chosen);

// The saved shapes the Load menu lists: "*.tav_lfo" files, then "*.txt" files, directly inside
// the folder, each group in the folder's listing order.
juce::Array<juce::File> findUserLfoShapeFiles (const juce::File& folder);

// Asked before a save overwrites a file the user did not pick himself (the extension was changed
// to reach it); answer (true) replaces it. The answer may come later.
using AskToReplaceFile = std::function<void (const juce::File& target, std::function<void (bool replace)> answer)>;

// Writes the shape to the file the chosen one becomes. An existing file that was reached only by
// changing the extension is replaced only when ask agrees (never without ask). done, when given,
// hears in the end whether the file was written.
void saveLfoShapeFile (const juce::File& chosen, const ShapeText::Shape& values, const AskToReplaceFile& ask,
                       std::function<void (bool written)> done = {});
} // namespace tavo::ui
