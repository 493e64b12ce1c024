/*
 * Walks a component tree and gives each recognised control that lacks a tooltip a text built from
 * its own label. Existing texts are kept, so specific tooltips set beforehand win, and a second
 * pass does not update a default after its label changes.
 */
#include "ui/editor/DefaultTooltips.h"

namespace tavo::ui
{
namespace
{
enum class LabelSource { none, buttonText, componentName, comboText };

// One kind of control: how it is recognised, where its label comes from (first non-empty
// wins), and the texts with and without a label.
struct TooltipRule
{
    bool (*matches) (juce::Component&);
    // Tried in order. A source that reads button or combo text may stand only in a rule whose test
    // accepts that type, because labelFrom casts without checking.
    LabelSource sources[2];
    const char* prefix;
    const char* withoutLabel;
};

template <typename Kind>
bool isKind (juce::Component& c)
{
    return dynamic_cast<Kind*> (&c) != nullptr;
}

constexpr TooltipRule tooltipRules[] {
    { isKind<juce::Button>,     { LabelSource::buttonText, LabelSource::componentName }, "Control: ",                 "Toggle or trigger this control." },
    { isKind<juce::ComboBox>,   { LabelSource::componentName, LabelSource::comboText },  "Choose the setting for ",  "Choose one option from this menu." },
    { isKind<juce::Slider>,     { LabelSource::componentName, LabelSource::none },       "Adjust ",                  "Adjust this parameter value." },
    { isKind<juce::TextEditor>, { LabelSource::componentName, LabelSource::none },       "Enter ",                   "Enter or edit text here." },
};

juce::String labelFrom (juce::Component& c, LabelSource source)
{
    switch (source)
    {
        case LabelSource::buttonText:    return static_cast<juce::Button&> (c).getButtonText();
        case LabelSource::componentName: return c.getName();
        case LabelSource::comboText:     return static_cast<juce::ComboBox&> (c).getText();
        case LabelSource::none:          break;
    }
    return {};
}

juce::String defaultTooltipFor (juce::Component& c, const TooltipRule& rule)
{
    // A slider named " Filter  Cutoff " gives "Adjust Filter Cutoff."; a blank label falls through
    // to the next source.
    for (const auto source : rule.sources)
        if (const auto label = normaliseTooltipLabel (labelFrom (c, source)); label.isNotEmpty())
            return rule.prefix + label + ".";
    return rule.withoutLabel;
}

void fillTooltip (juce::Component& c)
{
    auto* client = dynamic_cast<juce::SettableTooltipClient*> (&c);
    // A tooltip of spaces alone counts as missing.
    if (client == nullptr || client->getTooltip().trim().isNotEmpty())
        return;

    for (const auto& rule : tooltipRules)
    {
        if (rule.matches (c))
        {
            client->setTooltip (defaultTooltipFor (c, rule));
            return;
        }
    }
}
} // namespace

void applyDefaultTooltips (juce::Component& root)
{
    fillTooltip (root);
    for (auto* child : root.getChildren())
        applyDefaultTooltips (*child);
}

juce::String normaliseTooltipLabel (juce::String text)
{
    text = text.trim();
    // One pass only halves a run of spaces: four become two, then one, hence the loop.
    while (text.contains ("  "))
        text = text.replace ("  ", " ");
    return text;
}
} // namespace tavo::ui
