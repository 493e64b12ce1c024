#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace tavo::ui
{
class SoundWizardComponent;

// The live signal-flow panel of the wizard's live guide card, as data: what the panel reads at
// paint time goes in, the nodes, wires, marks and texts to draw come out. The component's paint
// functions only gather the readings and draw what these functions return. Message thread.

inline constexpr int liveFlowSourceCount = 59;   // modulation sources 0 ("None") to 58 ("Movement")
inline constexpr int liveFlowMovementSource = 58;

// What the engine reports now.
struct LiveFlowReadings
{
    float inputPeak = 0.0f, outputPeak = 0.0f;   // linear, the larger of left and right
    float stereoWidth = 0.0f, stereoCorrelation = 1.0f;
    float limiterReductionDb = 0.0f;             // positive
    std::array<float, 3> morph {};               // the morph X, Y, Z the engine uses
    std::array<float, liveFlowSourceCount> sources {};
};

// Everything a paint of the panel reads, gathered once.
struct LiveFlowContext
{
    LiveFlowReadings readings;
    // A parameter's current plain value, or the fallback when there is no such parameter.
    std::function<float (const juce::String& parameterId, float fallback)> parameter;
    int filterCount = 2;
    juce::Colour accent { 0xff63dfff };
    std::array<juce::String, 8> slotNames;   // slotModelShortName of each slot
    std::array<float, 8> slotWeights {};     // slotMorphWeight of each slot
    std::array<float, 3> shownMorph {};      // morph X, Y, Z as the wizard's sliders show them
    juce::String sourceName, goalName, routingName;
};

// The engine's live values, the panel's parameters through readParameterValue and the wizard's
// own state as a paint of the panel reads them now.
LiveFlowContext gatherLiveFlowContext (const SoundWizardComponent&);

// Brightness 0..1 of a peak over -60..0 dBFS.
float liveFlowLevel (float peak);
// A peak in dBFS with one decimal, -90.0 at and below -90 dBFS and for silence: "-6.0".
juce::String liveFlowDecibelText (float peak);
// Whether the status line reads live levels rather than "WAITING FOR AUDIO".
bool liveFlowIsLive (float inputPeak, float outputPeak);

// A catalogue path's model name: the text after the last " / ", trimmed; "" for no path.
juce::String modelShortNameFromPath (const char* path);
// The display name of a catalogue model; "Unknown" outside the catalogue.
juce::String modelShortName (int modelIndex);

//==============================================================================
struct FlowNodeItem
{
    juce::String title, caption;
    juce::Colour colour;
    juce::Rectangle<float> area;
    float level = 0.0f;
};

struct FlowWireItem
{
    juce::Colour colour;
    bool dashed = false;
    juce::Point<float> start, end;
    float level = 0.0f;
};

// In drawing order.
using FlowItem = std::variant<FlowNodeItem, FlowWireItem>;
std::vector<FlowNodeItem> flowNodesOf (const std::vector<FlowItem>&);
std::vector<FlowWireItem> flowWiresOf (const std::vector<FlowItem>&);

// One node of a chain before layout.
struct FlowChainNode
{
    juce::String title, caption;
    juce::Colour colour;
    float level = 0.0f;
};

// A row of nodes across the area, 8 px apart, 44 px high on its middle; first the wires from
// each node to the next (the next node's colour, this node's level), then the nodes.
std::vector<FlowItem> layoutFlowChain (const std::vector<FlowChainNode>& nodes, juce::Rectangle<float> area);

// The node chain of "Intent", "Gain", "Drive", "Stereo" and "Output"; any other name gives the
// default chain of the whole path.
std::vector<FlowChainNode> flowChainFor (const juce::String& stepName, const LiveFlowContext&);

//==============================================================================
// The marks of the "Morph" view besides its nodes and wire.
struct MorphViewMarks
{
    int filterCount = 2;
    juce::Point<float> marker;                 // centre of the position mark
    juce::Rectangle<float> front, back;        // the square (more than two filters) and its back face
    juce::Colour accent, backColour;
    std::array<juce::Colour, 4> cornerColours; // bottom-left, bottom-right, top-left, top-right
    juce::Rectangle<float> readoutBox;
    juce::String readoutText;

    bool square() const { return filterCount > 2; }
    bool cube() const { return filterCount > 7; }
    std::array<juce::Point<float>, 4> frontCorners() const;   // same order as the corner colours
    std::array<juce::Point<float>, 4> backCorners() const;
};

struct LiveStatusLine
{
    bool live = false;
    juce::Colour colour;
    juce::Rectangle<float> dot;
    juce::String text;
    juce::Rectangle<int> textArea;
};

// The "Matrix" view: the first three active routes, or the empty text.
struct LiveRoutesView
{
    std::vector<FlowItem> items;
    juce::String emptyText;   // only with no active route
    juce::Rectangle<int> emptyTextArea;
};
LiveRoutesView buildLiveRoutesView (const LiveFlowContext&, juce::Rectangle<float> area);

struct LiveFlowScene
{
    juce::String title;
    juce::Rectangle<int> titleArea;
    juce::Rectangle<float> drawingArea;
    std::vector<FlowItem> items;
    std::optional<LiveRoutesView> routes;  // "Matrix": the live routes in the drawing area
    std::optional<MorphViewMarks> morph;   // "Morph", drawn after the items
    LiveStatusLine status;
};

// The whole panel of a step in the area (x, y, w, h).
LiveFlowScene buildLiveFlowScene (const LiveFlowContext&, const juce::String& stepName, juce::Rectangle<float> area);

//==============================================================================
// How one wire is drawn: its colour, the strokes, the arrowhead and the flow dot.
struct FlowWireShape
{
    juce::Colour colour;
    std::vector<juce::Line<float>> strokes;
    float thickness = 1.0f;
    std::optional<std::array<juce::Point<float>, 3>> arrowhead;
    std::optional<juce::Point<float>> dotCentre;
    juce::Colour dotColour;
    static constexpr float dotDiameter = 5.2f;
};
FlowWireShape flowWireShape (juce::Colour, bool dashed, juce::Point<float> start, juce::Point<float> end, float level,
                             float animationPhase);

// How one node card is drawn.
struct FlowNodeShape
{
    juce::Rectangle<float> card;
    juce::Colour fill;
    juce::Rectangle<float> outline;
    juce::Colour outlineColour;
    float outlineThickness = 1.0f;
    juce::Rectangle<int> titleArea, captionArea;
    juce::Colour captionColour;
};
FlowNodeShape flowNodeShape (juce::Colour, float x, float y, float width, float height, float level);

// Draws one node card: the title on one line, the caption on up to two.
void drawFlowNode (juce::Graphics&, const juce::String& title, const juce::String& caption, juce::Colour, float x,
                   float y, float width, float height, float level);
} // namespace tavo::ui
