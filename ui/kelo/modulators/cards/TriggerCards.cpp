/*
 * Sets up, fills and arranges the controls of the eight trigger cards. configureTriggerControls
 * gives the panel's triggerControls their ranges, choices and help texts, and populateTriggerBody
 * hangs one set of them into its card's body. layoutTriggerCard then places that set for the
 * body's current size and adds the captions. The controls stay members of the panel throughout, so
 * all three steps work on the same objects. The watch box is filled from a flat signal list that
 * is regrouped under headings by a small rule table.
 */
#include "ui/kelo/modulators/cards/CardFamilies.h"

#include "parameters/ModulationChoiceLists.h"

namespace kelo::ui::families
{
namespace
{
    // Gives the order of the headings in the watch box. A group name used in groupRules or
    // returned by groupOf must also stand here, or its signals never reach the box.
    constexpr const char* signalGroups[] { "Filter", "Morph", "LFO", "ENV", "Sidechain", "Stereo", "Input", "MIDI", "Macros", "Other" };

    // An exact rule needs the whole name, the others only its start: "Mix" goes to Filter, but a
    // name such as "Mix 2" matches nothing and ends up in Other.
    struct GroupRule
    {
        bool exact;
        const char* text;
        const char* group;   // nullptr: never listed
    };

    // The first rule that matches a signal name gives its group.
    constexpr GroupRule groupRules[] {
        { true, "Cutoff", "Filter" },      { true, "Resonance", "Filter" },   { true, "Drive", "Filter" },
        { true, "Mix", "Filter" },         { false, "Morph", "Morph" },       { true, "Track", "Morph" },
        { true, "Transform", "Morph" },    { true, "Character", "Morph" },    { true, "Output Trim", "Morph" },
        { false, "LFO", "LFO" },           { false, "ENV", "ENV" },           { false, "Sidechain", "Sidechain" },
        { false, "Time/Pitch", nullptr },  { false, "Stereo", "Stereo" },     { true, "Input Level", "Input" },
        { false, "MIDI", "MIDI" },         { false, "Macro", "Macros" },
    };

    // The two special results differ: nullptr hides a signal, while "Other" still lists it under
    // the last heading.
    const char* groupOf (const juce::String& name)
    {
        for (const auto& rule : groupRules)
            if (rule.exact ? name == rule.text : name.startsWith (rule.text))
                return rule.group;
        return "Other";
    }
} // namespace

// Scans the whole signal list once per group, so signals keep their list order inside a group.
// With the signals "LFO 1" and "Cutoff", the box shows Filter with Cutoff (id 2), then LFO with
// LFO 1 (id 1). The old selection is dropped and no new one is made here.
void fillTriggerWatchBox (juce::ComboBox& box, const juce::StringArray& signals)
{
    box.clear (juce::dontSendNotification);

    for (auto* group : signalGroups)
    {
        bool headed = false;
        for (int i = 0; i < signals.size(); ++i)
        {
            // Group names are compared as text, because equal literals in the two tables need not
            // share an address.
            const auto* found = groupOf (signals[i]);
            if (found == nullptr || juce::String (found) != group)
                continue;
            // The heading waits for the group's first signal, so a group without signals leaves no
            // empty heading.
            if (! headed)
                box.addSectionHeading (group);
            headed = true;
            // The id is the signal's place in the list plus one, whatever its place in the menu,
            // so it can be turned back into an index. It starts at 1 because a ComboBox uses 0 for
            // "nothing selected".
            box.addItem (signals[i], i + 1);
        }
    }
}

void configureTriggerControls (ModulatorsPanel& panel)
{
    // Built once and shared by all eight boxes, so an id means the same signal in each of them.
    const auto signals = buildModulationChoiceLists().triggerWatch;

    for (int t = 0; t < 8; ++t)
    {
        auto& trigger = panel.triggerControls[(size_t) t];
        const auto n = juce::String (t + 1);

        for (auto* slider : { &trigger.rangeStart, &trigger.rangeEnd, &trigger.stability, &trigger.hold, &trigger.attack, &trigger.release })
        {
            // Style and text box are touched only where they differ, which leaves a slider that is
            // already set up alone. The false below means "not read-only", matching the
            // isTextBoxEditable test.
            if (slider->getSliderStyle() != juce::Slider::LinearHorizontal)
                slider->setSliderStyle (juce::Slider::LinearHorizontal);
            if (slider->getTextBoxPosition() != juce::Slider::TextBoxRight || ! slider->isTextBoxEditable()
                || slider->getTextBoxWidth() != 86 || slider->getTextBoxHeight() != 18)
                slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 86, 18);
        }
        trigger.rangeStart.setRange (0.0, 1.0, 0.0001);
        trigger.rangeEnd.setRange (0.0, 1.0, 0.0001);
        trigger.stability.setRange (0.0, 0.25, 0.0001);
        trigger.hold.setRange (0.0, 2000.0, 0.1);
        trigger.attack.setRange (0.0, 1000.0, 0.1);
        trigger.release.setRange (0.0, 5000.0, 0.1);

        fillTriggerWatchBox (trigger.source, signals);
        addItems (trigger.condition, { "Above", "Below", "Crosses Up", "Crosses Down", "Inside Range", "Outside Range" });
        addItems (trigger.output, { "Gate", "Pulse", "Envelope", "Toggle", "Sample & Hold" });
        // Both defaults are set silently, so listeners don't take them for a user's choice.
        trigger.condition.setSelectedId (3, juce::dontSendNotification);
        trigger.output.setSelectedId (1, juce::dontSendNotification);

        trigger.preview.setTitle ("Trigger " + n + " is configured in Matrix > Info. Drag this source to route its output.");
        trigger.source.setTooltip ("Watch chooses the signal Trigger " + n + " listens to.");
        trigger.condition.setTooltip ("When chooses whether the trigger opens above/below a point, fires on a crossing, or responds "
                                      "inside/outside a range.");
        trigger.output.setTooltip ("Output chooses the signal shape: Gate, Pulse, Envelope, Toggle, or Sample & Hold.");
        trigger.rangeStart.setTooltip ("Range Start is the main trigger point or the low edge for range modes.");
        trigger.rangeEnd.setTooltip ("Range End is the high edge for Inside Range and Outside Range.");
        trigger.stability.setTooltip ("Stability adds hysteresis around trigger points to prevent chatter.");
        trigger.hold.setTooltip ("Hold sets pulse length and minimum visible event time.");
        trigger.attack.setTooltip ("Attack shapes the rise time when Output is Envelope.");
        trigger.release.setTooltip ("Release shapes the fall time when Output is Envelope.");
        trigger.invert.setTooltip ("Invert flips the trigger output for inverse gates or ducking-style behavior.");
    }
}

// Returns false and changes nothing for a card outside the eight trigger cards. Card
// firstTriggerCard + 2 gets triggerControls[2]. The body becomes the parent of the controls but
// does not own them.
bool populateTriggerBody (ModulatorsPanel& panel, int cardIndex)
{
    if (cardIndex < firstTriggerCard || cardIndex >= firstTriggerCard + 8)
        return false;

    auto& t = panel.triggerControls[(size_t) (cardIndex - firstTriggerCard)];
    auto& body = panel.cards[cardIndex]->body;
    for (juce::Component* c : std::initializer_list<juce::Component*> { &t.preview, &t.source, &t.condition, &t.output, &t.rangeStart,
                                                                        &t.rangeEnd, &t.stability, &t.hold, &t.attack, &t.release,
                                                                        &t.invert })
        body.addAndMakeVisible (c);
    return true;
}
} // namespace kelo::ui::families

namespace kelo::ui::families
{
// Stacks preview, watch row, four paired rows and invert button from top to bottom within a fixed
// height budget. Rows low on the card shrink first, down to zero height, so nothing passes the 8
// pixel bottom margin. In the compact layout a body 500 high has CH = 484: the preview takes 226,
// the gap 8, and 250 remain for the rows. The watch row and the pairs use 43 + 4 * 48 = 235, the
// last gap 5, and the invert button gets 10 of its 28 pixels.
void layoutTriggerCard (ModulatorsPanel& panel, CardBody& body, ModulatorsPanel::TriggerCardControls& t, int number)
{
    const bool expanded = panel.isExpandedLayout();
    const int x0 = expanded ? 10 : 8;
    const int previewLimit = expanded ? 250 : 226, previewGap = expanded ? 10 : 8, tg = expanded ? 8 : 7;
    const int CW = juce::jmax (0, body.getWidth() - 2 * x0);
    const int CH = juce::jmax (0, body.getHeight() - 16);
    const int P = juce::jmin (CH, previewLimit);
    t.preview.setBounds (x0, 8, CW, P);

    const int a = juce::jmin (CH - P, previewGap);
    // R is the height still free and y the top of the next row. Whatever is added to y must be
    // taken from R, so that y + R stays at CH + 8.
    int R = CH - P - a;
    int y = P + a + 8;
    const auto prefix = "triglbl_trigger" + juce::String (number) + "_";

    // Reads y by reference, so it must run before y moves past the row. The trigger number in the
    // id keeps the labels of different cards apart.
    auto caption = [&] (const char* id, const char* text, int x, int w, int h)
    {
        panel.findOrCreateLabel (body, prefix + id, text).setBounds (x, y, w, h);
    };

    int h = juce::jmax (0, juce::jmin (R, 43));
    int ch = juce::jmax (0, juce::jmin (R, 13));
    caption ("watch", "Watch", x0, CW, ch);
    t.source.setBounds (x0, y + ch, CW, juce::jmax (0, juce::jmin (h - ch, 28)));
    y += h;
    R -= h;

    // The left column keeps at least 80 pixels if CW allows, and the right one gets the rest. With
    // CW = 224 and tg = 7 the columns are 108 and 109 wide; with CW = 84 the left takes 80, the
    // gap 4 and the right 0.
    const int lw = juce::jmin (CW, juce::jmax (80, (CW - tg) / 2));
    const int rx = x0 + lw + juce::jmin (CW - lw, tg);
    const int rw = x0 + CW - rx;

    struct Pair
    {
        const char* leftId;
        const char* leftText;
        juce::Component* left;
        const char* rightId;
        const char* rightText;
        juce::Component* right;
    };
    const Pair pairs[] {
        { "when", "When", &t.condition, "output", "Output", &t.output },
        { "start", "Range Start", &t.rangeStart, "end", "Range End", &t.rangeEnd },
        { "stability", "Stability", &t.stability, "hold", "Hold", &t.hold },
        { "attack", "Attack", &t.attack, "release", "Release", &t.release },
    };
    for (const auto& pair : pairs)
    {
        const int gap = juce::jmax (0, juce::jmin (R, 5));
        y += gap;
        R -= gap;
        h = juce::jmax (0, juce::jmin (R, 43));
        ch = juce::jmax (0, juce::jmin (R, 13));
        // The control gets what the caption leaves of the row, at most 28, so a full row of 43
        // ends with 2 spare pixels.
        const int controlHeight = juce::jmax (0, juce::jmin (h - ch, 28));
        caption (pair.leftId, pair.leftText, x0, lw, ch);
        caption (pair.rightId, pair.rightText, rx, rw, ch);
        pair.left->setBounds (x0, y + ch, lw, controlHeight);
        pair.right->setBounds (rx, y + ch, rw, controlHeight);
        y += h;
        R -= h;
    }

    const int gap = juce::jmax (0, juce::jmin (R, 5));
    t.invert.setBounds (x0, y + gap, CW, juce::jmax (0, juce::jmin (R - gap, 28)));
}
} // namespace kelo::ui::families
