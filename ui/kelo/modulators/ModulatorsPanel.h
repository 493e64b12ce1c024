#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/modulators/CardBody.h"
#include "ui/kelo/modulators/ControlRegistry.h"
#include "ui/kelo/modulators/DragHeaderButton.h"
#include "ui/kelo/modulators/LedMouseTracker.h"
#include "ui/kelo/modulators/ModulatorsLedDisplay.h"
#include "ui/kelo/modulators/previews/AutomationPreview.h"
#include "ui/kelo/modulators/previews/EnvelopePreview.h"
#include "ui/kelo/modulators/previews/InfoPreview.h"
#include "ui/kelo/modulators/previews/LfoPreview.h"
#include "ui/kelo/modulators/previews/MovementPreview.h"
#include "ui/kelo/modulators/previews/StepSequencerPreview.h"
#include "ui/kelo/modulators/previews/TriggerInfoPreview.h"

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

namespace kelo::ui
{
// The modulators page: one card per modulation source or settings group (header, close button,
// body), the LED information line, the "+ Add Modulator" button and the macro strip. Every control
// is a value member registered under its parameter identifier, so the editor finds and binds it;
// the panel itself never touches the processor.
class ModulatorsPanel : public juce::Component
{
public:
    using DragHeaderButton = kelo::ui::DragHeaderButton;
    using CardBody = kelo::ui::CardBody;
    using ModulatorsLedDisplay = kelo::ui::ModulatorsLedDisplay;
    using LedMouseTracker = kelo::ui::LedMouseTracker;
    using InfoEntry = kelo::ui::InfoEntry;
    using EnvelopePreview = kelo::ui::EnvelopePreview;
    using LfoPreview = kelo::ui::LfoPreview;
    using InfoPreview = kelo::ui::InfoPreview;
    using StepSequencerPreview = kelo::ui::StepSequencerPreview;
    using AutomationPreview = kelo::ui::AutomationPreview;
    using MovementPreview = kelo::ui::MovementPreview;
    using TriggerInfoPreview = kelo::ui::TriggerInfoPreview;
    using Shape = std::array<float, 1025>;

    struct EnvelopeCardControls
    {
        juce::Slider attack, decay, sustain, release;
        juce::ComboBox triggerMode, triggerSync;
        EnvelopePreview preview;
    };

    struct LfoCardControls
    {
        juce::Slider rate, depth, delay, start;
        juce::TextButton syncButton { "SYNC" }, invertButton { "INVERT" };
        juce::ComboBox shape, syncNote, delayTriggerMode, delayTriggerSync;
        juce::TextButton editShapeButton { "Edit Shape" };
        LfoPreview preview;
    };

    struct LfoKeyTrackControls
    {
        juce::Slider amount, centerKey, clamp;
    };

    struct ProcessorCardControls
    {
        juce::ComboBox type, inputA, inputB;
        juce::Slider param;
        InfoPreview preview;
    };

    struct TriggerCardControls
    {
        TriggerInfoPreview preview;
        juce::ComboBox source, condition, output;
        juce::Slider rangeStart, rangeEnd, stability, hold, attack, release;
        juce::ToggleButton invert { "Invert" };
    };

    static constexpr int numCards = 48;
    static constexpr int numStepSliders = 128;
    static constexpr int numAutomationPoints = 256;
    static constexpr int customShapeItemId = 23;

    // Metrics of the compact and the expanded layout.
    struct Metrics
    {
        int headerRow, cardGap, ledHeight, macroStripNeeds;
        float macroLabelFont;
    };
    static constexpr Metrics compactMetrics { 34, 8, 72, 268, 11.8f };
    static constexpr Metrics expandedMetrics { 40, 10, 74, 112, 12.6f };
    const Metrics& metrics() const noexcept { return expandedLayout ? expandedMetrics : compactMetrics; }

    ModulatorsPanel();
    ~ModulatorsPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Cards.
    int addCard (const juce::String& title, int height, int sourceId);
    void revealCard (int index);
    bool selectCardForSource (int sourceId);
    void showOnlySourceCards (const juce::Array<int>& sourceIds);
    void setExpandedLayout (bool shouldBeExpanded);
    bool isExpandedLayout() const noexcept { return expandedLayout; }
    void updateAddModulatorButton();
    void refreshLfoShapeControls();
    int hiddenCardCount() const;

    // The add menu: every hidden card under its group's heading; its ids are card index + 1.
    juce::PopupMenu buildAddMenu() const;
    // What the menu does with its result; it holds the panel weakly.
    std::function<void (int result)> addMenuResultHandler();
    void showAddMenu();

    // Registry.
    void registerSlider (const juce::String& parameterId, juce::Slider&);
    void registerComboBox (const juce::String& parameterId, juce::ComboBox&);
    void registerButton (const juce::String& parameterId, juce::Button&);
    void registerInfo (juce::Component&, const juce::String& parameterId, const juce::String& label);
    juce::Slider* findSlider (const juce::String& parameterId) const;
    juce::ComboBox* findComboBox (const juce::String& parameterId) const;
    juce::Button* findButton (const juce::String& parameterId) const;
    void applySliderStyle (juce::Slider&);
    void applyButtonStyle (juce::Button&);
    bool isKnob (const juce::Slider&) const;

    // Information line.
    juce::Component* findRegisteredAncestor (juce::Component*) const;
    void showInfoFor (juce::Component*);
    void showCurrentInfo();
    juce::String buildInfoText (juce::Component*) const;
    static juce::String displayNameForParameter (const juce::String& parameterId);
    static int displayNameTableSize();
    static juce::StringArray helpPages();

    // Layout.
    juce::Label& findOrCreateLabel (juce::Component& parent, const juce::String& labelId, const juce::String& text);

    // Info lines of the bus and processor cards, and the custom shape the LFO previews draw.
    juce::StringArray formatBusInfoLines (int busIndex) const;
    juce::StringArray formatProcessorInfoLines (int processorIndex) const;
    Shape customShapeForPreviews();

    // Shape editors.
    void openCustomLfoEditor (juce::Component& anchor);
    void openAutomationEditor (juce::Component& anchor);

    // Opens a call-out box pointing at the anchor that owns its content and deletes itself when
    // dismissed. The panel's call-out pointers must hold boxes opened this way: the panel deletes
    // them, and so their content, before its own controls go.
    juce::CallOutBox& launchCallout (std::unique_ptr<juce::Component> content, juce::Component& anchor);

    // Callbacks, assigned once by the editor and the rack; an empty one is skipped.
    std::function<void (int, const juce::String&, juce::Component&)> onSourceDragStart;
    std::function<void (int, const juce::String&, juce::Component&)> onSourceContextMenu;
    std::function<void (const juce::String&, const juce::String&, juce::Component&)> onControlContextMenu;
    std::function<void (int, const juce::String&)> onSourceFocused;
    std::function<void (int)> onSourceCardClosed;
    std::function<void (juce::Component&, int)> onOpenLfoMovementEditor;
    std::function<void (juce::Component&)> onOpenMovementEditor;
    std::function<Shape()> getCustomLfoShape;
    std::function<void (const Shape&)> onCustomLfoShapeChanged;
    // Writes automation point pointIndex (0-based) as one complete change gesture; without it the
    // automation editor sets the point's slider.
    std::function<void (int pointIndex, float value)> writeAutomationPoint;
    std::function<void()> onLayoutChanged;

    juce::OwnedArray<DragHeaderButton> cards;
    DragHeaderButton* selectedHeader = nullptr;
    juce::TextButton addModulatorButton { "+ Add Modulator" };
    ModulatorsLedDisplay ledDisplay;
    LedMouseTracker ledMouseTracker { *this };
    std::vector<bool> cardShown;
    bool expandedLayout = false;
    bool showLedDisplay = true;
    bool showMacroStrip = true;

    std::array<EnvelopeCardControls, 3> envelopeControls;
    std::array<LfoCardControls, 3> lfoControls;
    juce::ComboBox lfoKeySource, lfoKeyTrackMode;
    juce::Slider lfoManualKey;
    std::array<LfoKeyTrackControls, 3> lfoKeyTrack;
    juce::Slider followerAttack, followerRelease;
    juce::ToggleButton followerPeak { "Peak" };
    juce::Slider followerHighPass, followerLowPass, triggerThreshold;
    juce::ComboBox envTriggerSource;
    std::array<juce::Slider, 4> macroSliders;
    juce::ToggleButton sceneEnable { "Enable" };
    juce::Slider sceneMorph, sceneMorphSmoothing;
    juce::ComboBox sceneMorphCurve;
    std::array<std::array<juce::Slider, 10>, 3> sceneSliders;
    std::array<juce::ToggleButton, 10> sceneLocks;
    std::array<juce::Slider, 4> macroMin, macroMax;
    juce::ToggleButton midiLearnEnable { "Learn" };
    juce::ComboBox midiLearnTarget;
    std::array<juce::Slider, 4> midiLearnCC;
    std::array<juce::Slider, 4> busLag;
    std::array<InfoPreview, 4> busPreviews;
    std::array<ProcessorCardControls, 4> processorControls;
    std::array<TriggerCardControls, 8> triggerControls;
    juce::ComboBox stepBars;
    juce::TextButton stepPrevButton { "<" }, stepNextButton { ">" };
    juce::Label stepPageLabel;
    juce::Slider stepSmoothing;
    std::array<juce::Slider, numStepSliders> stepSliders;
    StepSequencerPreview stepPreview;
    juce::ComboBox automationBars, automationSnap;
    juce::Slider automationSmoothing;
    std::array<juce::Slider, numAutomationPoints> automationSliders;
    AutomationPreview automationPreview;
    juce::TextButton automationEditButton { "Edit..." };
    juce::Slider movementAmount, movementStart, movementSmoothing;
    juce::ComboBox movementBars, movementPolarity, movementPlayback, movementResetSource, movementRateScale,
        movementInterpolation;
    juce::ToggleButton movementInvert { "Invert" };
    juce::TextButton movementEditButton { "Edit Phrase" };
    MovementPreview movementPreview;
    ControlMap<juce::Slider> sliderRegistry;
    ControlMap<juce::ComboBox> comboBoxRegistry;
    ControlMap<juce::Button> buttonRegistry;
    std::unordered_map<juce::Component*, InfoEntry> infoRegistry;
    juce::Component* currentInfoComponent = nullptr;
    Shape customShapeCache {};
    juce::Component::SafePointer<juce::CallOutBox> customShapeCallout, automationCallout;
    bool startupComplete = false;
    int stepPage = 0;

    // Labels the layouts create on demand; declared after the cards, whose bodies hold many of them.
    juce::OwnedArray<juce::Label> layoutLabels;

    // Where the shape editors opened last.
    juce::Component::SafePointer<juce::Component> customShapeAnchor, automationAnchor;

private:
    void registerEveryControl();
    void addEveryCard();
    void setInitialCardState();
    void wrapControlCallbacks();
    void givePreviewsTheirData();
    void headerClicked (DragHeaderButton&);
    void closeCard (DragHeaderButton&);
    void updateHeaderToggleStates();
    void showHeaderAndFocusSource (DragHeaderButton&);
    void layoutChanged();
    void layoutMacroStrip (int x0, int y0, int width, int remaining);
    void restyleShownSliders();

    // Card families: configuring, filling and wiring the controls of each card, and their inner
    // layout (ui/kelo/modulators/cards/).
    void nameRotaryControls();
    void fillComboBoxes();
    void populateCardBody (int cardIndex);
    void installControlActions();
    void layoutCardInteriors();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatorsPanel)
};
} // namespace kelo::ui
