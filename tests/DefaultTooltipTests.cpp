// Default tooltips: every control left without a tooltip gets a plain one from its caption or
// name; labels and controls that already have one are left alone.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "ui/editor/DefaultTooltips.h"
#include "ui/editor/EditorTestAccess.h"

using tavo::ui::applyDefaultTooltips;
using tavo::ui::normaliseTooltipLabel;

namespace
{
// Every button, combo box, slider and text editor at or below a component, in tree order.
void collectControls (juce::Component& c, std::vector<juce::Component*>& controls)
{
    if (dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr
        || dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::TextEditor*> (&c) != nullptr)
        controls.push_back (&c);
    // A match does not end the descent, so controls nested inside another control are gathered as
    // well, each after its parent.
    for (auto* child : c.getChildren())
        collectControls (*child, controls);
}

// Gives an empty string both for a control without a tooltip and for a component that cannot carry
// one, so callers cannot tell these apart.
juce::String tooltipOf (juce::Component& c)
{
    auto* client = dynamic_cast<juce::SettableTooltipClient*> (&c);
    return client != nullptr ? client->getTooltip() : juce::String();
}
} // namespace

TEST (DefaultTooltips, EachKindOfControlGetsItsText)
{
    // Declared before the controls and therefore destroyed after them. addChildComponent takes no
    // ownership, and each control leaves its parent when it is destroyed, so the root is not left
    // with dangling children.
    juce::Component root;

    juce::TextButton spacedCaption { "  Mix   Amount " };
    // Without a caption the component name is the next choice, and a button with neither gets the
    // generic sentence.
    juce::TextButton namedOnly;
    namedOnly.setName ("Gain");
    juce::ToggleButton blank;
    juce::TextButton alreadyTipped { "Reset" };
    alreadyTipped.setTooltip ("Back to the start.");
    juce::TextButton whitespaceTip { "Bypass" };
    // A tooltip of spaces only counts as none and is replaced.
    whitespaceTip.setTooltip ("   ");
    juce::Slider unnamedSlider;
    juce::Slider namedSlider;
    namedSlider.setName (" Cutoff  Freq");
    // A box without a name is described by its selected item, "Wide"; with no selection either,
    // the generic text remains. For the named box below, the name wins over the selected "High".
    juce::ComboBox unnamedBox;
    unnamedBox.addItem ("Wide", 1);
    unnamedBox.setSelectedId (1, juce::dontSendNotification);
    juce::ComboBox emptyBox;
    juce::ComboBox namedBox { "Quality" };
    namedBox.addItem ("High", 1);
    namedBox.setSelectedId (1, juce::dontSendNotification);
    juce::TextEditor unnamedEditor;
    juce::TextEditor namedEditor { "Preset Name" };
    juce::Label label { "Title", "Title" };
    juce::TextButton insideLabel { "Inner" };   // below a component that gets no tooltip itself
    label.addChildComponent (insideLabel);

    // One control and the tooltip it must end up with; an empty text means it must stay without
    // one.
    struct Case
    {
        juce::Component* component;
        const char* expected;
    };
    const Case cases[] {
        { &spacedCaption, "Control: Mix Amount." },
        { &namedOnly, "Control: Gain." },
        { &blank, "Toggle or trigger this control." },
        { &alreadyTipped, "Back to the start." },
        { &whitespaceTip, "Control: Bypass." },
        { &unnamedSlider, "Adjust this parameter value." },
        { &namedSlider, "Adjust Cutoff Freq." },
        { &unnamedBox, "Choose the setting for Wide." },
        { &emptyBox, "Choose one option from this menu." },
        { &namedBox, "Choose the setting for Quality." },
        { &unnamedEditor, "Enter or edit text here." },
        { &namedEditor, "Enter Preset Name." },
        { &label, "" },
        { &insideLabel, "Control: Inner." },
    };
    // The inner button already sits in the label. Adding it to the root would move it out, and the
    // test would no longer show that the pass descends through a component it skips.
    for (const auto& c : cases)
        if (c.component != &insideLabel)
            root.addChildComponent (c.component);

    applyDefaultTooltips (root);
    for (const auto& c : cases)
        EXPECT_EQ (tooltipOf (*c.component), c.expected) << c.expected;

    // A caption changed later keeps the text chosen before; a second pass changes nothing.
    spacedCaption.setButtonText ("Dry");
    // The texts set by the first pass now count as existing tooltips, so this pass leaves them
    // alone. That makes repeated calls harmless but also means a changed caption is not followed.
    applyDefaultTooltips (root);
    EXPECT_EQ (spacedCaption.getTooltip(), "Control: Mix Amount.");
}

TEST (DefaultTooltips, LabelsAreTrimmedAndSpacesMadeSingle)
{
    // Runs of any length must shrink to one space. For "a     b" a single replacement of pairs is
    // not enough: 5 spaces become 3, then 2, then 1. Tabs and line breaks at the ends are trimmed,
    // and blank text becomes empty, which is how a blank caption can be recognised.
    const std::pair<const char*, const char*> cases[] {
        { "  Mix   Amount ", "Mix Amount" }, { "a  b", "a b" }, { "a     b", "a b" }, { "\t x \n", "x" },
        { "   ", "" }, { "", "" }, { "Morph X", "Morph X" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (normaliseTooltipLabel (text), expected) << text;
}

// Whether tooltips are shown or not, every control of the opened editor carries one.
TEST (DefaultTooltips, EveryControlOfTheEditorHasATooltipEvenWithTooltipsOff)
{
    for (const bool enabled : { true, false })
    {
        // A new host for each pass keeps the stored setting from carrying over. It is declared
        // before the editor, so the processor outlives the editor that refers to it.
        tavo::test::OfflineHost host;
        host.prepare (48000.0, 512);
        if (! enabled)
        {
            // The setting has to be in the processor's state before the editor opens, since the
            // editor is expected to come up without a tooltip window. The null arguments mean no
            // undo manager.
            juce::ValueTree child ("EditorUI");
            child.setProperty ("tooltipsEnabled", false, nullptr);
            host.processor().getParameterState().state.appendChild (child, nullptr);
        }
        tavo::test::OpenEditor open (host.processor());
        auto& editor = open.editor();
        // The setting decides whether the window that shows tooltips exists; the texts on the
        // controls are checked separately below.
        EXPECT_EQ (EditorTestAccess::tooltipWindow (editor) != nullptr, enabled);

        std::vector<juce::Component*> controls;
        collectControls (editor, controls);
        // Guards the loop that follows: with an empty list it would pass without having checked a
        // control.
        ASSERT_GT (controls.size(), 10u);
        for (auto* control : controls)
            EXPECT_TRUE (tooltipOf (*control).isNotEmpty()) << control->getName() << " " << enabled;
        EXPECT_EQ (editor.headerPageButton (0).getTooltip().isNotEmpty(), true);
    }
}
