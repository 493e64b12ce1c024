#pragma once

#include <juce_core/juce_core.h>

struct TAVOFactoryPresetBank;

// The product's version text: first line of the Factory folder's stamp and the value of
// "factoryPresetVersion" in exported presets.
inline constexpr const char* productVersionText = "V1.2 170826 1247";

// "<user application data>/Morvek Audio/TAVO" and the preset folders under it. None of these
// create anything.
juce::File getProductDataFolder();
juce::File getPresetsFolder();
juce::File getFactoryPresetFolder();
juce::File getUserPresetFolder();
juce::File getImportedPresetFolder();

// Replace a file through a temporary beside it that then takes its place, so no reader ever sees a
// half-written file; on failure the old file stays as it was, byte for byte.
bool replaceFileWithText (const juce::File& target, const juce::String& text);
bool replaceFileWithCopy (const juce::File& target, const juce::File& source);

// Creates "Presets" with "Factory", "User" and "Imported", and writes "README.txt" when it is
// missing. Failures are passed over.
void ensurePresetFolders();

// The stamp that marks a Factory folder as mirroring this bank (null counts as empty).
juce::String makeFactoryStampText (const TAVOFactoryPresetBank* bank);

// Writes the bank out as one preset file per entry under the Factory folder, unless the
// folder's stamp already matches the bank. Failures leave the stamp unchanged, so the next
// instance tries again.
void exportFactoryPresetFiles (const TAVOFactoryPresetBank* bank);

// "007 - Soft Pad.tavopreset" for the preset at 0-based index 6 named "Soft Pad".
juce::String makeFactoryPresetFileName (int index, const juce::String& presetName);

// The folder a preset of this category lands in, below factoryFolder.
juce::File getFactoryCategoryFolder (const juce::File& factoryFolder, const juce::String& category);
