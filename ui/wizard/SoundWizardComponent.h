#pragma once

#include "ui/kelo/CachedLayer.h"
#include "ui/kelo/ModernLookAndFeel.h"
#include "ui/kelo/RepaintCover.h"
#include "ui/kelo/WrappingTextBox.h"
#include "ui/wizard/WizardLiveCardParts.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TAVOAudioProcessor;

namespace tavo::ui
{
struct LiveFlowScene;

// One option card of the current wizard page, in display order.
struct WizardOption
{
    juce::String title;         // caption, also the card's button text
    juce::String description;   // line under the caption, also the tooltip
    int group = 1;              // 1 to 3; one card per group is selected
    std::function<void()> action;
};

// The Sound Wizard's window content and the whole state of one opened wizard. It changes the
// plug-in only through its nine hooks, which the editor's session assigns after construction;
// every caller skips an empty hook. Message thread only.
class SoundWizardComponent : public juce::Component,
                             public juce::Timer
{
public:
    //==============================================================================
    // Option card: a button that draws its caption, description, recommended stripe and
    // selected badge (WizardOptionButton.cpp).
    class WizardOptionButton : public juce::Button
    {
    public:
        WizardOptionButton (const juce::String& title, const juce::String& description,
                            juce::uint32 accentColour, bool recommended);
        ~WizardOptionButton() override;
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        juce::String title;
        juce::String description;
        juce::uint32 accentColour = 0xff63dfff;
        bool recommended = false;
        bool selected = false;
    };

    // A filter slot's card: its title, family chip, miniature response, model name, the grouped
    // model list and the previous and next buttons (WizardSlotCard.cpp).
    class WizardSlotCard : public juce::Component
    {
    public:
        explicit WizardSlotCard (int slot);
        ~WizardSlotCard() override;
        void paint (juce::Graphics&) override;
        void resized() override;

        // Loads the selectable models (catalogue paths and their indices) into the box, grouped
        // under headings, and shows the current model.
        void setModelChoices (const juce::StringArray& paths, const std::vector<int>& ids);
        // Shows currentModel in the box without notification: its item, or, when the list lacks
        // it, its name with no item selected.
        void showCurrentModel();
        void modelBoxChanged();
        void stepModel (int direction);   // -1 previous, +1 next; both wrap

        std::function<void (int slot, int model)> onModelChosen;
        int slot = 0;
        int currentModel = 0;
        int choiceCount = 0;
        bool active = true;
        juce::String modelName { "Filter" };
        std::vector<int> allowedModels;
        juce::ComboBox modelBox;
        juce::TextButton previousButton { "<" };
        juce::TextButton nextButton { ">" };
    };

    // One level meter: four bar levels (0 is -72 dB, 1 is +6 dB), their smoothing and holds,
    // which advance one step per paint, or per tick of stepOrRepaint (WizardMeterBar.cpp).
    class WizardMeterBar : public juce::Component
    {
    public:
        WizardMeterBar();
        ~WizardMeterBar() override;
        void paint (juce::Graphics&) override;
        void setLevels (float level1, float peak1, float level2, float peak2);
        // One step of the smoothing and the two holds of both columns.
        void advanceHolds();
        // The timer's tick after setLevels: repaints when the step the next paint takes changes
        // what the bar shows, else takes that step here, so a bar at rest costs no painting.
        void stepOrRepaint();
        static void drawChannel (juce::Graphics&, float x, float y, float w, float h, float level, float fastHold,
                                 float peakHold);

        float leftLevel = 0.0f, leftPeak = 0.0f, rightLevel = 0.0f, rightPeak = 0.0f;
        float leftSmoothed = 0.0f, rightSmoothed = 0.0f;
        float leftHold = 0.0f, rightHold = 0.0f;
        float leftFastHold = 0.0f, rightFastHold = 0.0f;
    };

    // What one slider slot shows; an empty one has empty texts and zeros.
    struct SliderSpec
    {
        juce::String label;
        juce::String parameterId;
        double minimum = 0.0, maximum = 0.0, value = 0.0, interval = 0.0;
        juce::String suffix;
    };

    //==============================================================================
    SoundWizardComponent (TAVOAudioProcessor&, bool advanced);
    ~SoundWizardComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    //==============================================================================
    // Window, navigation and session (SoundWizardComponent.cpp).
    void goBack();
    void skipStep();
    void goToStep (int index);
    void goNext();              // Next: the next step, or Apply on the last one
    void cancelWizard();        // the Cancel button
    void toggleHearOriginal();  // the Hear Original button
    void closeEnclosingWindow();
    void updateHearOriginalEnablement();
    // A meter value (linear amplitude) as a bar level: -72 dB gives 0, +6 dB gives 1.
    static float meterBarLevel (float amplitude);

    // Step builder (WizardStepBuilder.cpp).
    void rebuildStep();
    void rebuildOptionButtons();
    void addOption (const juce::String& title, const juce::String& description,
                    std::function<void()> action, int group);
    void refreshStepSelection();
    void clickOption (int index);
    void updateOptionSelectionMarks();
    void refreshAfterChange();
    void notifyWizardChanged();
    void runOptionBatch (const std::function<void()>& body);
    juce::String currentStepName() const;

    // Slot cards (WizardSlotCard.cpp): the model handler and the two card refreshes.
    void slotModelChosen (int slot, int model);
    void rebuildModelChoices();
    void refreshSlotCards();

    // Step visualisation (WizardStepVisualisation.cpp): the strip under the live drawing.
    // True when what it drew depends only on the step and the box (no live traces).
    bool drawStepVisualisation (juce::Graphics&, const juce::String& stepName, juce::Rectangle<float> box);
    bool drawLiveSpectra (juce::Graphics&, juce::Rectangle<float> area);
    float slotMorphWeight (int slot) const;
    float wizardParameterValue (const juce::String& parameterId, float fallback) const;

    // Live signal-flow panel (WizardLiveSignalFlow.cpp).
    void drawLiveSignalFlow (juce::Graphics&, const juce::String& stepName, float x, float y, float width, float height);
    void drawLiveFlowScene (juce::Graphics&, const LiveFlowScene&);
    // The same with the scene's parts as addLiveFlowSceneParts lists them, each drawn in its area.
    void drawLiveFlowScene (juce::Graphics&, const LiveFlowScene&, const std::vector<LiveCardPart>& sceneParts);
    void drawLiveModulationRoutes (juce::Graphics&, float x, float y, float width, float height);
    void drawFlowWire (juce::Graphics&, juce::Colour, bool dashed, float x1, float y1, float x2, float y2, float level);
    juce::String slotModelShortName (int slot) const;

    //==============================================================================
    // Recipes, option actions, sliders, texts and wizard routes. Declared here, defined in
    // WizardRecipes.cpp, WizardOptions.cpp, WizardSliders.cpp, WizardTexts.cpp and
    // WizardRoutes.cpp.
    // -------- begin: recipes, options, sliders, texts, routes --------

    // Option actions. The action of card `card` (0-based, display order of the page tables) of
    // the step named `stepName`; empty for an unknown step or card. The step builder puts it in
    // each card's WizardOption.
    std::function<void()> makeOptionAction (const juce::String& stepName, int card);
    // Ends the wizard with Apply ("Apply & Close", and Next on the last step): nothing once
    // finished; else sets finished, calls onApply, closes the enclosing window.
    void applyAndClose();

    // Recipes.
    int findModelByName (const juce::String& modelName, int fallbackFamily);
    void applyFilterFamily (int family, bool finalRefresh);
    void setFilterCount (unsigned int count, bool finalRefresh);
    void setZMode (bool on, bool finalRefresh);
    void assignZModeModels();
    void applyGoalRecipe (unsigned int goal);

    // The three parameter writes through the hooks.
    void setWizardFloat (const juce::String& parameterId, float value);
    void setWizardChoice (const juce::String& parameterId, int index);
    void setWizardBool (const juce::String& parameterId, bool on);

    // Sliders.
    void showSlider (int slot, SliderSpec spec);
    void applyMainKnobReadout (juce::Slider&, const SliderSpec&);
    void refreshMovementLaneControls();
    void refreshLfoControls();

    // Texts.
    void updateWizardStatusLine();
    void updateWizardExplanation();
    juce::String wizardSourceName() const;
    juce::String wizardGoalName() const;
    juce::String wizardRoutingName() const;
    juce::String describeWizardRoutes() const;
    juce::String buildPatchReport() const;

    // Wizard routes and the movement controls' callbacks.
    void clearWizardRoutes();
    void addWizardRoute (int source, int destination, int mode, float amount, float maximum);
    void applyMatrixPreset (int preset);
    void applyMovementProfile (int profile);
    void setWizardLfoSync (bool sync, int divisionIndex);
    void setWizardLfoShape (unsigned int shapeIndex);
    void applyMovementRoutes (bool finalRefresh);
    void stepSliderChanged (int slot);
    void lfoSyncToggleChanged();
    void syncDivisionChanged();
    void lfoShapeChanged();
    void laneSourceChanged (int lane);        // lane 1 or 2
    void laneDestinationChanged (int lane);   // lane 1 or 2
    void detailLevelChanged();

    // Helpers of the recipes and option actions.
    void closeRecipeBatch (bool finalRefresh);   // ends a batch the operation opened itself
    void writeSlotModel (int slot, int model);   // stores, writes through the hook, refreshes the cards
    void chooseSource (int source);              // a Source card
    void applyGainCard (int card);               // a Gain card

    // -------- end: recipes, options, sliders, texts, routes --------

    //==============================================================================
    // Data, in construction order.
    std::function<void (const juce::String& parameterId, int index)> onSetChoiceParameter;
    std::function<void (const juce::String& parameterId, float realValue)> onSetFloatParameter;
    std::function<void (const juce::String& parameterId, bool on)> onSetBoolParameter;
    std::function<void (int slot, int modelIndex)> onSetSlotModel;
    std::function<void()> onRoutesChanged;
    std::function<void()> onEditorRefresh;
    std::function<void()> onApply;
    std::function<void()> onCancel;
    std::function<void (bool hearOriginal)> onHearOriginal;

    TAVOAudioProcessor& processor;
    const bool advanced;
    int stepIndex = 0;
    int filterCount = 2;
    bool zModeOn = true;
    bool updatingControls = false;
    bool finished = false;
    bool hearingOriginal = false;
    int batchDepth = 0;
    bool pendingRefresh = false;
    float animationPhase = 0.0f;
    int sourceIndex = 3;    // 0 Drums, 1 Bass, 2 Vocal, 3 Synth / Keys, 4 Full Mix
    int goalIndex = -1;     // -1: no goal chosen yet
    int movementProfile = 0;
    int detailLevel = 0;    // 0 Musical, 1 Detailed, 2 Engineering
    juce::StringArray stepNames;
    juce::Rectangle<int> tabColumnBounds, progressBarBounds, contentBounds, livePanelBounds;
    kelo::ui::ModernLookAndFeel lookAndFeel;
    juce::Colour accentColour { 0xff63dfff };
    juce::Label titleLabel, modeLabel, stepTitleLabel, stepIntroLabel, progressLabel, statusLabel,
        explanationCaption;
    juce::ComboBox detailLevelBox;
    kelo::ui::WrappingTextBox explanationBox;
    juce::TextButton backButton, nextButton, skipStepButton, cancelButton, hearOriginalButton;
    std::vector<std::unique_ptr<juce::TextButton>> stepTabs;
    std::vector<std::unique_ptr<WizardOptionButton>> optionButtons;
    std::vector<std::array<int, 4>> stepSelections;
    std::array<std::unique_ptr<WizardSlotCard>, 8> slotCards;
    std::array<int, 8> slotModels {};
    juce::StringArray modelChoiceNames;
    std::vector<int> modelChoiceIds;
    std::array<std::unique_ptr<juce::Label>, 8> sliderLabels;
    std::array<std::unique_ptr<juce::Slider>, 8> sliders;
    std::array<SliderSpec, 8> sliderSpecs;
    juce::Label inputControlLabel, outputControlLabel, inputMeterLabel, outputMeterLabel;
    WizardMeterBar inputMeter, outputMeter;
    juce::Label countHeading, engineHeading, routingHeading;
    juce::Label auditionCaption;
    juce::Label lfoSyncCaption, syncSpeedCaption, lfoShapeCaption;
    juce::ToggleButton lfoSyncToggle;
    juce::ComboBox syncDivisionBox;
    juce::ComboBox lfoShapeBox;
    juce::Label laneHeading;
    juce::Label laneArrow1, laneArrow2;
    juce::ComboBox laneSourceBox1, laneSourceBox2, laneDestinationBox1, laneDestinationBox2;
    std::array<int, 4> selectedOptions { -1, -1, -1, -1 };
    juce::AudioBuffer<float> inputDisplayBuffer { 2, 256 }, outputDisplayBuffer { 2, 256 };
    bool lfoSyncOn = false;
    int syncDivision = 2;   // "1/4"
    int lfoShapeIndex = 0;
    int laneSource1 = 1, laneSource2 = 2;              // 1 LFO 1, 2 LFO 2, 58 Movement
    int laneDestination1 = 4, laneDestination2 = 5;    // "Cutoff", "Resonance"
    float laneDepth1 = 0.12f, laneDepth2 = 0.11f;
    float savedLfoRate = 0.38f, savedLfoDepth = 0.0f, savedLfo2Rate = 0.07f, savedLfo2Depth = 0.0f;
    bool savedLfoSync = false;
    int savedLfoSyncNote = 2;
    std::vector<int> laneDestinationChoices;
    std::vector<int> wizardRouteRows;
    std::vector<WizardOption> options;

    // -------- begin: slot cards, option buttons, meter bars --------
    // -------- end: slot cards, option buttons, meter bars --------

    // -------- begin: window painting, movement lanes, lane preview --------
    // What never moves under the live card's repaint area: the window's backdrop and border, the
    // card's fill, outline and caption. Drawn from liveCardBackdrop there, directly elsewhere.
    void paintStillBackground (juce::Graphics&);
    // The area the timer repaints, inside the window; empty without a live card.
    juce::Rectangle<int> liveCardArea() const;
    kelo::ui::CachedLayer liveCardBackdrop;
    bool keepsLiveCardBackdrop = true;   // false paints it directly each time (tests compare both)
    bool clipsLiveCardParts = true;      // false draws the card's parts unclipped (tests compare both)
    juce::Rectangle<int> liveCardBackdropWindow, liveCardBackdropCard;   // what the kept picture shows
    // The timer repaints through this opaque cover over the live card's area, so the window and
    // its title bar behind the card are not painted again with it.
    kelo::ui::RepaintCover liveCardCover { *this };
    // The live card's parts as the screen shows them, kept by each paint over the card; the
    // timer repaints only the parts whose drawing differs from these.
    std::vector<LiveCardPart> paintedLiveCardParts;
    std::vector<LiveCardPart> tickedLiveCardParts;   // what the last tick read
    juce::RectangleList<int> lastLiveCardRepaint;     // what the last tick repainted (tests follow it)
    // Draws what moves on the live card (the live drawing or the movement lanes, the step
    // visualisation and the step's title) when given a context, and returns the parts it draws;
    // without one it only reads what a paint now would draw.
    std::vector<LiveCardPart> paintLiveCard (juce::Graphics*);
    // -------- end: window painting, movement lanes, lane preview --------

    // -------- begin: step visualisation --------
    // The frequency bands' windowed cosine and sine tables for one buffer length and sample
    // rate, band-major (band * length + sample); built at the first use and on a change.
    struct BandTables
    {
        std::vector<float> cosine, sine;
        int length = 0;
        double sampleRate = 0.0;
    };
    BandTables bandTables;
    // The wizard's own place in the processor's newest-audio reader, so its reads never take
    // samples from the editor's displays.
    std::uint32_t displayAudioLastSeen = 0;
    // The strip's drawings, one per kind of step, each over the strip's inner area.
    bool drawStripBands (juce::Graphics&, juce::Rectangle<float> inner);   // true with live spectra
    // What drawStepVisualisation would return now, without drawing.
    bool stepVisualisationIsStill (const juce::String& stepName);
    // The strip's fingerprint after a drawing (or stepVisualisationIsStill) that found it still or
    // not: live spectra draw from the display buffers alone, so they are keyed by their samples.
    std::uint64_t stepVisualisationKey (const juce::String& stepName, juce::Rectangle<float> box, bool still) const;
    void drawStripModelResponses (juce::Graphics&, juce::Rectangle<float> inner, const juce::String& stepName);
    void drawStripFilterSketch (juce::Graphics&, juce::Rectangle<float> inner, const juce::String& stepName);
    void drawStripPrePostTraces (juce::Graphics&, juce::Rectangle<float> inner, const juce::String& stepName);
    void drawStripLanePreviews (juce::Graphics&, juce::Rectangle<float> inner);
    void drawStripRouteLanes (juce::Graphics&, juce::Rectangle<float> inner);
    void drawStripStereoMeters (juce::Graphics&, juce::Rectangle<float> inner);
    // -------- end: step visualisation --------

    // -------- begin: live signal-flow panel --------
    // -------- end: live signal-flow panel --------

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundWizardComponent)
};

} // namespace tavo::ui
