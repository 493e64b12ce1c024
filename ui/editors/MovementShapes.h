#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace tavo::ui
{
// The movement phrase: 1025 points over the whole phrase, each 0 to 1.
constexpr int movementPhrasePoints = 1025;
using MovementPhrase = std::array<float, movementPhrasePoints>;

// One shape of the stamp library: the id the phrase stores, the name the user reads, the short
// tag of a stamped beat's header cell and its value over one pass (phase 0..1).
struct MovementShapeInfo
{
    const char* id;
    const char* displayName;
    const char* tag;
    float (*value) (float x);
};

// The library in the order of its tiles.
extern const std::array<MovementShapeInfo, 16> movementShapeLibrary;

// The shape's value at phase x (clamped to 0..1); unknown ids play as the sine. Not clamped:
// "stairs" reaches 4/3 at x = 1 and the renderer clamps after the amount.
float evaluateMovementShape (const juce::String& shapeId, float x);

// The library's display name, "Shape" for an id it does not hold.
juce::String movementShapeDisplayName (const juce::String& shapeId);

// The header tag, "SHAPE" for an id the library does not hold.
juce::String movementShapeTag (const juce::String& shapeId);

// One-click rewrites of the whole rendered phrase.
struct MovementTransform
{
    const char* buttonText;
    const char* message;
    MovementPhrase (*apply) (const MovementPhrase&);
};

extern const std::array<MovementTransform, 5> movementTransforms;

// Generated phrases of the "Movement Patterns" menu; item id = row + 1. The neutral level is
// 0.5 for a bipolar movement and 0 for a unipolar one.
struct MovementPattern
{
    const char* text;
    float (*valueAt) (float t, float neutral);
};

extern const std::array<MovementPattern, 6> movementPatterns;

MovementPhrase makeMovementPattern (const MovementPattern& pattern, float neutral);
} // namespace tavo::ui
