/*
 * Moves filter curves and LFO shapes between memory and text files. Both readers share one
 * size-checked file read and hand its text to a parser; both writers format the values first and
 * pass the finished text to the same replace helper. Saving an LFO shape takes extra steps: the
 * chosen name is given an accepted extension, and if that leads to a different file that exists,
 * the write waits for a yes from the ask callback.
 */
#include "ui/editors/CurveFiles.h"

#include "core/PresetFolders.h"

namespace tavo::ui
{
namespace
{
// A missing, unreadable, oversized or folder path reads as no text.
juce::String readSmallTextFile (const juce::File& file)
{
    // The size is checked before loading, so a huge file picked by mistake is not pulled into
    // memory. A file of exactly maxCurveFileBytes still passes.
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile() || file.getSize() > maxCurveFileBytes)
        return {};
    return file.loadFileAsString();
}
} // namespace

juce::String formatCurveText (const ShapeText::Curve& values)
{
    return ShapeText::format (values);
}

bool writeCurveFile (const juce::File& file, const ShapeText::Curve& values)
{
    return replaceFileWithText (file, formatCurveText (values));
}

bool readCurveFile (const juce::File& file, ShapeText::Curve& values)
{
    return parseCurveValues (readSmallTextFile (file), values);
}

juce::String formatLfoShapeText (const ShapeText::Shape& values)
{
    return ShapeText::format (values);
}

bool loadLfoShapeFile (const juce::File& file, ShapeText::Shape& values)
{
    return parseShapeValues (readSmallTextFile (file), values);
}

juce::File getUserLfoShapeFolder()
{
    return getProductDataFolder().getChildFile ("LFO Shapes");
}

juce::File withLfoShapeExtension (const juce::File& chosen)
{
    // An empty path stays empty, which is how saveLfoShapeFile recognises that nothing was chosen.
    if (chosen.getFullPathName().isEmpty())
        return chosen;
    // Only the comparison is in lower case: "Lead.TXT" is returned as it stands, while "Lead.wav"
    // becomes "Lead.tav_lfo".
    const auto extension = chosen.getFileExtension().toLowerCase();
    if (extension == ".tav_lfo" || extension == ".txt")
        return chosen;
    return chosen.withFileExtension (".tav_lfo");
}

juce::Array<juce::File> findUserLfoShapeFiles (const juce::File& folder)
{
    juce::Array<juce::File> files;
    for (const auto* pattern : { "*.tav_lfo", "*.txt" })
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, pattern, juce::File::findFiles))
            files.add (entry.getFile());
    return files;
}

void saveLfoShapeFile (const juce::File& chosen, const ShapeText::Shape& values, const AskToReplaceFile& ask,
                       std::function<void (bool)> done)
{
    const auto target = withLfoShapeExtension (chosen);
    if (target.getFullPathName().isEmpty())
    {
        if (done)
            done (false);
        return;
    }

    // The text is formatted now and captured by value, because the answer may come after the
    // caller's values have changed or gone.
    auto write = [target, text = formatLfoShapeText (values), done]
    {
        const bool written = replaceFileWithText (target, text);
        if (done)
            done (written);
    };

    // The save dialog asked about the chosen file itself; a different file the new extension
    // points at is the user's only when he says so.
    if (target != chosen && target.exists())
    {
        if (ask)
            ask (target, [write, done] (bool replace)
                 {
                     if (replace)
                         write();
                     else if (done)
                         done (false);
                 });
        else if (done)
            done (false);
        return;
    }
    write();
}
} // namespace tavo::ui
