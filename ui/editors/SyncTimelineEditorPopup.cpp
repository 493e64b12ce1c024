#include "ui/editors/SyncTimelineEditorPopup.h"

// Still to come: the phrase drawing and its editing.
namespace tavo::ui
{
void SpecialSyncTimelineEditorPopup::commit()
{
    if (onCommit)
        onCommit();
}
} // namespace tavo::ui
