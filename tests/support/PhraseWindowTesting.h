#pragma once

// The movement phrase window inside the real editor, opened and drawn on as a user does.
#include "core/ShapeText.h"
#include "core/StateKeys.h"
#include "support/ModulationEditTesting.h"
#include "ui/editors/PhraseTimelineEditorPopup.h"

#include <stdexcept>

namespace tavo::test::phrase
{
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::Point<float> pressedAt)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f,
             0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), pressedAt, juce::Time::getCurrentTime(), 1, position != pressedAt };
}

// The phrase the session stores and the one the engine plays, as text.
inline juce::String storedPhrase (OpenModulationEditor& m)
{
    return m.state().state.getProperty (StateKeys::movementShapeV1).toString();
}

inline juce::String playingPhrase (OpenModulationEditor& m)
{
    return ShapeText::format (m.host.processor().movementShape.values());
}

inline tavo::ui::PhraseTimelineEditorPopup& openFromTheCard (OpenModulationEditor& m)
{
    click (EditorTestAccess::modulatorsPanel (m.editor()).movementEditButton);
    auto* popup = EditorTestAccess::phrasePopup (m.editor());
    if (popup == nullptr)
        throw std::runtime_error ("the phrase window did not open");
    return *popup;
}

// A freehand stroke across the first beat of the lane, from the top to the bottom.
inline void drawAcrossTheFirstBeat (tavo::ui::PhraseTimelineEditorPopup& popup)
{
    auto& grid = popup.grid;
    const auto lane = grid.getLaneArea().toFloat();
    const auto cell = grid.getBeatCellBounds (0).toFloat();
    const juce::Point<float> a { cell.getX() + 4.0f, lane.getY() + 2.0f }, b { cell.getRight() - 4.0f, lane.getBottom() - 2.0f };
    grid.mouseDown (mouseAt (grid, a, a));
    grid.mouseDrag (mouseAt (grid, b, a));
    grid.mouseUp (mouseAt (grid, b, a));
}
} // namespace tavo::test::phrase
