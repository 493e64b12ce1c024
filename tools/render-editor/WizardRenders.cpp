#include "tools/render-editor/WizardRenders.h"

#include "tools/editor-host/MessagePump.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/SoundWizardSession.h"

#include <cstdio>

namespace tavo::tools
{
int renderSoundWizardSteps (TAVOAudioProcessorEditor& editor, const juce::File& folder)
{
    int failures = 0;
    for (const bool advanced : { false, true })
    {
        auto session = tavo::ui::SoundWizardSession::start (editor);
        auto wizard = session->createComponent (advanced);
        session->installHooks (*wizard);

        for (int step = 0; step < wizard->stepNames.size(); ++step)
        {
            wizard->goToStep (step);
            pumpMessages (120);
            const auto image = wizard->createComponentSnapshot (wizard->getLocalBounds());
            const auto file = folder.getChildFile (juce::String ("wizard-") + (advanced ? "advanced-" : "standard-")
                                                   + juce::String (step + 1).paddedLeft ('0', 2) + "-"
                                                   + wizard->stepNames[step] + ".png");
            if (! writePng (image, file))   // prints the path it wrote
            {
                std::fprintf (stderr, "render-editor: cannot write %s\n", file.getFullPathName().toRawUTF8());
                ++failures;
            }
        }
        wizard->cancelWizard();
    }
    return failures;
}
} // namespace tavo::tools
