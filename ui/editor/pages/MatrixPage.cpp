#include "ui/editor/pages/MatrixPage.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

// The MATRIX page's heading, summary box and view buttons come with the page's own issue.
void TAVOAudioProcessorEditor::completeMatrixPage()
{
    buildModViewTab();
}
