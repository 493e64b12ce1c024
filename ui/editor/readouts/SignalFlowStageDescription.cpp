/*
 * Looks up the help sentence for a stage of the audio chain in a fixed table of name and
 * description pairs. The function walks the table from the top and hands back the text of the
 * first row whose name equals the one asked for, or a general phrase when none does. Nothing is
 * built up or changed between calls.
 */
#include "ui/editor/readouts/SignalFlowStageDescription.h"

namespace tavo::ui
{
namespace
{
    // Both pointers refer to string literals, which live as long as the program, so no row owns or
    // frees anything.
    struct StageText
    {
        // Compared with case, spaces and slashes included: "Clip" finds its row, "clip" does not.
        const char* name;
        const char* description;
    };

    // Rows follow the signal order their texts describe; the lookup itself relies only on the
    // names being distinct.
    const StageText stageTexts[] = {
        { "Input Trim / Pan", "Fixed first stage. Input trim, balance, and mono selection define the reference signal that Match Input follows." },
        { "Filter Drive", "Fixed before the filter bank. Filter Drive excites the filter response itself, so it is intentionally separate from post-filter Overdrive." },
        { "Filter / Morph", "The filter bank, morph engine, model selection, cutoff, resonance, and character form the core tonal stage." },
        { "Sidechain / Dynamics", "Detector-driven ducking, focused bands, low-end control, and bass enhancement act on the filtered signal before nonlinear finishing." },
        { "Overdrive", "Post-filter saturation and band emphasis. It precedes clipping so the clipper catches peaks created by the drive stage." },
        { "Clip", "Full-band and frequency-clamped clipping follows Overdrive and precedes stereo imaging. It controls nonlinear peaks before the image is widened." },
        { "Stereo Imaging", "Width, rotation, asymmetry, and auto-narrowing run after nonlinear tone shaping so clipping cannot unexpectedly reshape the stereo image." },
        { "Mix", "Global parallel blend between the conditioned dry input and completed tonal chain. Output trim, level matching and safety then act on the whole blend." },
        { "Output Trim / Pan", "Global trim, balance, and optional mono fold-down act on the complete wet/dry blend before level matching and final protection." },
        { "Match Input", "Slow feed-forward gain matching after Output. Its result still enters the final limiter, so a fair comparison can never override the safety ceiling." },
        { "Limiter / Safety", "Absolute final processed-audio stage. The lookahead ceiling catches peaks created by filters, drive, clipping, stereo, Mix, Output and Match Input." },
    };
} // namespace

juce::String signalFlowStageDescription (const juce::String& stageName)
{
    for (const auto& stage : stageTexts)
        if (stageName == stage.name)
            return stage.description;
    return "Signal-flow module.";
}
} // namespace tavo::ui
