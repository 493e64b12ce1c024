#include "ui/editor/EditorUiState.h"

#include "ui/editor/DefaultTooltips.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/actions/SlotModelActions.h"

#include "core/FilterModelCatalogue.h"
#include "core/StateKeys.h"
#include "core/TAVOAudioProcessor.h"
#include "engine/filters/FilterSlotBank.h"
#include "presets/FactoryBankFormat.h"

namespace tavo::ui
{
const EditorUiKeyRow& editorUiKeyRow (EditorUiKey key)
{
    for (const auto& row : editorUiKeyTable)
        if (row.key == key)
            return row;
    jassertfalse;
    return editorUiKeyTable.front();
}

juce::Identifier editorUiKeyName (EditorUiKey key)
{
    return editorUiKeyRow (key).name;
}

int readEditorUiInt (const juce::ValueTree& editorUi, EditorUiKey key)
{
    const auto& row = editorUiKeyRow (key);
    jassert (row.type == EditorUiValueType::integer);
    const auto value = editorUi.getProperty (row.name, row.defaultValue);
    return juce::jlimit (row.minimum, row.maximum, (int) value);
}

bool readEditorUiFlag (const juce::ValueTree& editorUi, EditorUiKey key)
{
    const auto& row = editorUiKeyRow (key);
    jassert (row.type == EditorUiValueType::flag);
    return (bool) editorUi.getProperty (row.name, row.defaultValue != 0);
}

juce::String readEditorUiText (const juce::ValueTree& editorUi, EditorUiKey key)
{
    const auto& row = editorUiKeyRow (key);
    jassert (row.type == EditorUiValueType::text);
    return editorUi.getProperty (row.name).toString();
}

juce::Identifier slotModelKey (int slot)
{
    return "slotModel" + juce::String (slot);
}

int resolveSlotModel (std::optional<float> parameterValue, const juce::var& storedKey, int catalogueCount)
{
    const auto limit = juce::jmax (catalogueCount, 1);
    auto model = parameterValue.has_value() ? (int) *parameterValue : -1;
    if ((model < 0 || model >= limit) && ! storedKey.isVoid())
        model = (int) storedKey;
    return juce::jlimit (0, limit - 1, model);
}

namespace
{
    // The optional sign and digits at the start of a piece; nothing when it has no digits there.
    std::optional<juce::int64> optionalLeadingInteger (const juce::String& piece)
    {
        auto p = piece.getCharPointer();
        const auto negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        if (! juce::CharacterFunctions::isDigit (*p))
            return std::nullopt;

        juce::int64 value = 0;
        for (; juce::CharacterFunctions::isDigit (*p); ++p)
            value = juce::jmin (value * 10 + (*p - '0'), (juce::int64) std::numeric_limits<int>::max());
        return negative ? -value : value;
    }
} // namespace

std::set<int> parseFavouritePresetIds (const juce::String& text, int programCount)
{
    std::set<int> ids;
    for (const auto& rawPiece : juce::StringArray::fromTokens (text, ",", {}))
    {
        const auto value = optionalLeadingInteger (rawPiece.trim());
        if (value.has_value() && *value >= 0 && *value < programCount)
            ids.insert ((int) *value);
    }
    return ids;
}

int morphSpaceSlotFor (int selectedSlot, int corners)
{
    return juce::jlimit (0, juce::jmax (corners, 1) - 1, selectedSlot);
}

std::array<bool, 4> familyTogglesFor (int familyIndex)
{
    const auto family = familyIndex >= 1 && familyIndex <= 3 ? familyIndex : 0;
    std::array<bool, 4> on {};
    on[(size_t) family] = true;
    return on;
}
} // namespace tavo::ui

using tavo::ui::EditorUiKey;
using tavo::ui::editorUiKeyName;
using tavo::ui::familyTogglesFor;
using tavo::ui::morphSpaceSlotFor;
using tavo::ui::parseFavouritePresetIds;
using tavo::ui::readEditorUiFlag;
using tavo::ui::readEditorUiInt;
using tavo::ui::readEditorUiText;
using tavo::ui::resolveSlotModel;
using tavo::ui::slotModelKey;

namespace
{
using tavo::ui::selectedSlotEntry;
} // namespace

// Opening the editor writes nothing: the "EditorUI" child is only read, and without one the
// editor holds a detached child until the user first changes something it keeps.
void TAVOAudioProcessorEditor::bindEditorUiState()
{
    editorUiState = parameterState.state.getChildWithName (StateKeys::editorUI);
    editorUiDetached = ! editorUiState.isValid();
    if (editorUiDetached)
        editorUiState = juce::ValueTree (StateKeys::editorUI);
}

// The one way to change a kept value: the child joins the state tree first, so a session gains
// it only through something the user did. After the host replaced the state, writes go to the
// new state's child, or to a new one: nothing of the previous session is carried over.
juce::ValueTree& TAVOAudioProcessorEditor::editorUiForWriting()
{
    auto& state = parameterState.state;
    if (state.isValid() && editorUiState.getParent() != state)
    {
        auto child = state.getChildWithName (StateKeys::editorUI);
        if (! child.isValid())
        {
            child = editorUiDetached ? editorUiState : juce::ValueTree (StateKeys::editorUI);
            state.appendChild (child, nullptr);
        }
        editorUiState = child;
        editorUiDetached = false;
    }
    return editorUiState;
}

// Favourites belong to one factory library: a list written for another one reads as empty,
// and the tree keeps it until the user's next favourite change writes the current revision.
void TAVOAudioProcessorEditor::loadFavouritePresets()
{
    favouritePresetIds.clear();
    if (readEditorUiText (editorUiState, EditorUiKey::favoritePresetLibraryRevision) != FactoryBankFormat::generatorIdentifier)
        return;

    favouritePresetIds = parseFavouritePresetIds (readEditorUiText (editorUiState, EditorUiKey::favoritePresets),
                                                  processorRef.getNumPrograms());
}

void TAVOAudioProcessorEditor::initialiseEditorState()
{
    setQuickMorphAxis (readEditorUiInt (editorUiState, EditorUiKey::quickMorphAxis), false);
    applyStoredSelectedSlot();

    const auto family = readEditorUiInt (editorUiState, EditorUiKey::filterType);
    filterMorphPage.filterFamilyBox.setSelectedItemIndex (family, juce::dontSendNotification);
    visualizerModeBox.setSelectedItemIndex (0, juce::dontSendNotification);
    tooltipsToggle.setToggleState (readEditorUiFlag (editorUiState, EditorUiKey::tooltipsEnabled),
                                   juce::dontSendNotification);
    settingsPage.ledHelpLevelBox.setSelectedItemIndex (readEditorUiInt (editorUiState, EditorUiKey::ledHelpLevel),
                                                       juce::dontSendNotification);
    showModelFamily (family);

    installFamilySelectorAction();
}

void TAVOAudioProcessorEditor::applyStoredSelectedSlot()
{
    const auto slot = readEditorUiInt (editorUiState, EditorUiKey::selectedSlot);
    slotModelSelections[selectedSlotEntry] = slot;
    filterMorphPage.slotStrip.setSelectedSlot (slot);

    auto& morphSpace = filterMorphPage.morphSpace;
    const auto highlighted = morphSpaceSlotFor (slot, morphSpace.filterCount);
    if (highlighted != morphSpace.selectedSlot)
    {
        morphSpace.selectedSlot = highlighted;
        morphSpace.repaint();
    }
}

// The model browser's family toggles follow a family index; then the browser filters again.
void TAVOAudioProcessorEditor::showModelFamily (int familyIndex)
{
    auto& browser = filterMorphPage.modelBrowser;
    const auto on = familyTogglesFor (familyIndex);
    browser.allToggle.setToggleState (on[0], juce::dontSendNotification);
    browser.lpToggle.setToggleState (on[1], juce::dontSendNotification);
    browser.bpToggle.setToggleState (on[2], juce::dontSendNotification);
    browser.hpToggle.setToggleState (on[3], juce::dontSendNotification);
    browser.applyFilter();
}

// The family selector keeps whatever it did before (its focus hook) and then stores the choice
// and shows it in the browser.
void TAVOAudioProcessorEditor::installFamilySelectorAction()
{
    auto& box = filterMorphPage.filterFamilyBox;
    box.onChange = [this, previous = box.onChange]
    {
        if (previous)
            previous();

        const auto family = filterMorphPage.filterFamilyBox.getSelectedItemIndex();
        editorUiForWriting().setProperty (editorUiKeyName (EditorUiKey::filterType), family, nullptr);
        showModelFamily (family);
    };
}

// Each slot shows its parameter's model; the stored key stands in only while the parameter does
// not name one. Nothing is written back: the slot actions write the key they change.
void TAVOAudioProcessorEditor::refreshSlotModelSelections()
{
    const auto count = (int) getModelCatalogue().size();
    for (size_t slot = 0; slot < filterSlotModelIdentifiers.size(); ++slot)
    {
        std::optional<float> parameterValue;
        if (const auto* value = parameterState.getRawParameterValue (filterSlotModelIdentifiers[slot]))
            parameterValue = value->load();

        slotModelSelections[slot] = resolveSlotModel (parameterValue, editorUiState.getProperty (slotModelKey ((int) slot)),
                                                      count);
    }
}

void TAVOAudioProcessorEditor::applyDefaultTooltips()
{
    tavo::ui::applyDefaultTooltips (*this);
}

void TAVOAudioProcessorEditor::resetAbSnapshots()
{
    snapshotA = parameterState.state.isValid() ? parameterState.copyState() : juce::ValueTree();
    snapshotB = {};
    activeSnapshot = 0;
    refreshSnapshotButtons();
}

namespace
{
struct SnapshotButtonTexts
{
    const char* active;
    const char* inactive;
    const char* empty;
};

constexpr SnapshotButtonTexts snapshotButtonTexts[2] {
    { "Snapshot A is active.", "Recall snapshot A.", "Snapshot A is empty. Click to capture current state." },
    { "Snapshot B is active.", "Recall snapshot B.", "Snapshot B is empty. Click to capture current state." },
};
} // namespace

void TAVOAudioProcessorEditor::refreshSnapshotButtons()
{
    juce::TextButton* buttons[2] { &topBar.snapshotAButton, &topBar.snapshotBButton };
    const juce::ValueTree* snapshots[2] { &snapshotA, &snapshotB };
    for (int i = 0; i < 2; ++i)
    {
        const auto isActive = activeSnapshot == i;
        const auto& texts = snapshotButtonTexts[i];
        buttons[i]->setToggleState (isActive, juce::dontSendNotification);
        buttons[i]->setTooltip (! snapshots[i]->isValid() ? texts.empty : isActive ? texts.active : texts.inactive);
    }
}
