#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/CachedLayer.h"
#include "ui/kelo/ColumnTrace.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TAVOAudioProcessor;

namespace kelo::ui
{
// Where the morph position stands among the filter slots: a line for 2 filters, a plane for 4
// and an orbitable cube for 8, with numbered slot markers, the position marker and its trail, and
// a live waveform clipped to the shape. Morph Y grows upward in every view, as the engine weights
// the Y-bit-1 slots by it. The view reads no parameters; its owner writes the fields marked
// (owner) and turns the callbacks into parameter writes.
class MorphSpaceComponent : public juce::Component,
                            public juce::SettableTooltipClient,
                            private juce::Timer
{
public:
    explicit MorphSpaceComponent (TAVOAudioProcessor&);
    ~MorphSpaceComponent() override;

    std::function<void (float x, float y)> onPositionChanged;
    std::function<void (int slot)> onSlotSelected;
    // Bracket each move (a position drag, one arrow key) so the owner writes one gesture.
    std::function<void()> onDragStart, onDragEnd;

    float morphX = 0.0f, morphY = 0.0f;   // (owner) 0 to 1
    float morphZ = 0.0f;                  // (owner) used by the cube only
    int filterCount = 8;                  // (owner) 2, 4 or 8
    int selectedSlot = 0;                 // (owner) within 0 … filterCount − 1
    int waveformMode = 3;                 // (owner) 0 off, 1 input, 2 output, 3 both
    int waveformChoice = 4;               // (owner) the overlay menu's item id, kept in step with it

    // Writes the owner's fields and repaints only when one of them changed.
    void setMorphState (float x, float y, float z, int count, int slot);
    void setWaveformMode (int mode);

    void clearTrail();

    // Shared geometry, in the view's pixels; y of normalised points grows upward.
    juce::Rectangle<float> contentArea() const;
    juce::Point<float> contentToScreen (juce::Point<float> normalised) const;
    juce::Point<float> projectCubePoint (float x, float y, float z) const;   // normalised
    juce::Point<float> slotAnchor (int slot) const;                           // normalised
    juce::Point<float> slotScreenPoint (int slot) const;
    juce::Rectangle<float> planeMarkerRect (float inset) const;
    juce::Point<float> markerPosition (float x, float y) const;
    // What new audio repaints: the waveform's box grown by the trace drawer's working reach, run
    // on to the view's right edge. JUCE fills a shape that crosses the clip's right edge a shade
    // lighter in the clip's last column, so stopping short of the view's edge would change a slot
    // marker that crosses it.
    juce::Rectangle<int> audioRepaintArea() const;

    float getViewYaw() const { return viewYaw; }
    float getViewPitch() const { return viewPitch; }
    void setViewAngles (float yaw, float pitch);
    int getTrailCount() const { return trailCount; }
    bool isTicking() const { return isTimerRunning(); }
    bool hasReceivedAudio() const { return hasAudio; }
    const juce::AudioBuffer<float>& getInputAudio() const { return inputAudio; }
    const juce::AudioBuffer<float>& getOutputAudio() const { return outputAudio; }
    int getPaintCount() const { return paintCount; }

    // One tick of the 33 ms animation: the trail, the newest audio, a repaint when needed.
    void tick();

    static constexpr int trailLength = 96;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override {}

private:
    class ShowingWatcher;

    void timerCallback() override;
    void updateTimer();
    void dragTo (juce::Point<float> mouse);
    struct GridGeometry
    {
        float gridWidth, top, gridHeight, mid;
    };
    GridGeometry gridGeometry() const;
    void paintStill (juce::Graphics&) const;
    void drawShape (juce::Graphics&, float gridWidth, float top, float gridHeight, float mid) const;
    void drawWaveform (juce::Graphics&, float gridWidth, float gridHeight, float mid);
    juce::Path waveformRegion (float gridWidth, float gridHeight, float mid) const;

    TAVOAudioProcessor& processor;
    bool dragging = false, orbiting = false;
    juce::Point<float> orbitStart;
    float viewYaw = -0.58f, viewPitch = 0.42f;
    float orbitStartYaw = -0.58f, orbitStartPitch = 0.42f;
    std::array<juce::Point<float>, trailLength> trail {};
    int trailWrite = 0, trailCount = 0, trailSameRun = 0;
    bool hasAudio = false, audioSilent = true;
    juce::AudioBuffer<float> inputAudio, outputAudio;
    std::uint32_t lastSeenAudio = 0;
    CachedLayer stillLayer;
    ColumnTrace columnTrace;
    std::vector<float> waveHeights;
    std::vector<int> waveKept;
    std::vector<juce::Point<float>> wavePoints;
    int stillLayerFilterCount = -1;
    int paintCount = 0;
    std::unique_ptr<ShowingWatcher> showingWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphSpaceComponent)
};
} // namespace kelo::ui
