// ".tavopreset" files through the top bar: what a save writes, what a load takes from a file of
// this product, of another product or of an older form, and the files it refuses whole.
#include "core/PresetFolders.h"
#include "core/StateKeys.h"
#include "support/OfflineHost.h"
#include "support/TemporaryHome.h"
#include "ui/kelo/TopBarComponent.h"
#include "ui/kelo/presets/PresetFile.h"
#include "ui/kelo/presets/UserPresetFolders.h"

#include <gtest/gtest.h>

using namespace kelo::ui::presets;

namespace
{
// A processor, a top bar over it and HOME on a temporary folder; records the hooks.
struct PresetRig
{
    PresetRig()
    {
        // HOME already points at the temporary folder here, because the members are built before
        // this body runs. The folders are therefore made there and not in the user's real home.
        ensurePresetFolders();
        user = getUserPresetFolder();
        bar.onUserPresetLoaded = [this] (const juce::String& name) { loaded.add (name); };
        bar.onBeforeStateReplaced = [this]
        {
            ++beforeReplacements;
            // Notes the cutoff at the moment the hook runs, which lets a test prove that the hook
            // comes before the new values and not after them.
            cutoffSeenBefore = value ("cutoff");
        };
    }

    juce::AudioProcessorValueTreeState& state() { return host.processor().getParameterState(); }
    // Gives the normalised value from 0 to 1. Tests that need the plain value convert it or read
    // getRawParameterValue.
    float value (const juce::String& id) { return state().getParameter (id)->getValue(); }
    void set (const juce::String& id, float normalised) { host.setParameter (id, normalised); }

    juce::File write (const juce::String& name, const juce::String& text)
    {
        const auto file = user.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    // This product's file for the current state, rewritten by the caller.
    juce::ValueTree fileTreeOfCurrentState() { return makePresetFileTree (state().copyState(), "X", juce::Time::getCurrentTime()); }

    // Writes the tree as it stands, without the product's own save, so a test can produce files
    // that a save never would.
    juce::File writeTree (const juce::String& name, const juce::ValueTree& tree) { return write (name, tree.toXmlString()); }

    // The order of the members matters. The temporary HOME must exist before the processor and the
    // bar, and the bar's initialiser uses the host. Destruction runs the other way, so the bar
    // goes before its processor and HOME goes last.
    tavo::test::TemporaryHome home;
    tavo::test::OfflineHost host;
    kelo::ui::TopBarComponent bar { host.processor() };
    juce::File user;
    juce::StringArray loaded;
    int beforeReplacements = 0;
    // Lies outside the normalised range, so it can't be mistaken for a cutoff that the hook has
    // seen.
    float cutoffSeenBefore = -1.0f;
};

// Skips children without an id, such as the editor's own state. Order and duplicates are kept, so
// comparing two lists checks the sequence as well as the contents.
juce::StringArray idsOf (const juce::ValueTree& tree)
{
    juce::StringArray ids;
    for (const auto& child : tree)
        if (child.hasProperty ("id"))
            ids.add (child["id"].toString());
    return ids;
}
} // namespace

TEST (PresetFile, SavingWritesBothFormsOfTheSoundInTheFileLayout)
{
    PresetRig rig;
    // Puts the property into the live state on purpose. Only then do the checks that the file
    // lacks it show that the save takes it out.
    rig.state().state.setProperty (StateKeys::factoryPresetStableId, "factory-7", nullptr);

    // The stamp has whole seconds; a slow save may cross a minute, so it is checked against both ends.
    const auto secondsNow = [] { return juce::Time::getCurrentTime().toMilliseconds() / 1000; };
    const auto secondBeforeSaving = secondsNow();
    // The name has no extension; the writer adds ".tavopreset", and the shown name leaves it out
    // again.
    ASSERT_TRUE (rig.bar.writeUserPresetFile (rig.user.getChildFile ("Bass")));
    const auto secondAfterSaving = secondsNow();
    const auto file = rig.user.getChildFile ("Bass.tavopreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (rig.bar.loadedUserPresetName, "Bass");
    EXPECT_EQ (rig.bar.presetNameButton.getButtonText(), "User / Bass");
    EXPECT_TRUE (rig.loaded.isEmpty()) << "saving is no load";

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Once each CR LF pair is removed, a line feed that is left must have stood alone.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfChar ('\n'), -1) << "every line ends in CR LF";
    EXPECT_FALSE (text.contains ("factoryPresetStableId"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "TAVO_PRESET");
    const char* attributes[] { "schemaVersion", "savedByProduct", "savedAtUtc", "userPresetName", "userPresetSavedBy" };
    ASSERT_EQ (xml->getNumAttributes(), 5);
    // Read by index, so the order of the attributes is part of the layout and not just their
    // presence.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (xml->getAttributeName (i), attributes[i]);
    EXPECT_EQ (xml->getStringAttribute ("schemaVersion"), "1");
    EXPECT_EQ (xml->getStringAttribute ("savedByProduct"), "effect");
    EXPECT_EQ (xml->getStringAttribute ("userPresetName"), "Bass");
    EXPECT_EQ (xml->getStringAttribute ("userPresetSavedBy"), "MV TAVO");
    const auto saved = xml->getStringAttribute ("savedAtUtc");
    // Dividing by 1000 drops the milliseconds, which puts the stamp on the same whole-second scale
    // as the two bounds.
    const auto savedSecond = juce::Time::fromISO8601 (saved).toMilliseconds() / 1000;
    EXPECT_GE (savedSecond, secondBeforeSaving) << saved;
    EXPECT_LE (savedSecond, secondAfterSaving) << saved;
    // The date in the form YYYY-MM-DD fills positions 0 to 9, so position 10 holds the separator
    // before the time.
    EXPECT_EQ (saved[10], 'T');

    ASSERT_EQ (xml->getNumChildElements(), 2);
    const auto* shared = xml->getChildElement (0);
    const auto* product = xml->getChildElement (1);
    EXPECT_EQ (shared->getTagName(), "SHARED_SOUND");
    EXPECT_EQ (shared->getNumAttributes(), 0);
    EXPECT_EQ (product->getTagName(), "PRODUCT_STATE");
    EXPECT_EQ (product->getStringAttribute ("product"), "effect");

    // The shared entries: the state's own, in the state's order, for exactly the shared ids.
    const auto state = rig.state().copyState();
    // Walks the state and not the list of shared ids, because the file must keep the state's
    // order.
    juce::StringArray expectedShared;
    for (const auto& child : state)
        if (child.hasProperty ("id") && child.hasProperty ("value")
            && std::find_if (sharedParameterIds.begin(), sharedParameterIds.end(),
                             [&child] (const char* id) { return child["id"].toString() == id; }) != sharedParameterIds.end())
            expectedShared.add (child["id"].toString());
    // Pins the number. If a shared id no longer matched a parameter, the expected list could
    // shrink together with the saved one and the comparison below would still pass.
    EXPECT_EQ (expectedShared.size(), 63);
    const auto sharedTree = juce::ValueTree::fromXml (*shared->getChildElement (0));
    EXPECT_EQ (sharedTree.getType().toString(), "PARAMS");
    EXPECT_EQ (sharedTree["tavoSharedSchema"].toString(), "1");
    EXPECT_EQ (idsOf (sharedTree), expectedShared);
    const auto complete = juce::ValueTree::fromXml (*product->getChildElement (0));
    // The complete state carries the same ids in the same order as the live one, so the shared ids
    // appear in the file twice, once in each form.
    EXPECT_EQ (idsOf (complete), idsOf (state));
    EXPECT_FALSE (complete.hasProperty (StateKeys::factoryPresetStableId));

    // The extension rule.
    ASSERT_TRUE (rig.bar.writeUserPresetFile (rig.user.getChildFile ("Lead.old")));
    EXPECT_TRUE (rig.user.getChildFile ("Lead.tavopreset").existsAsFile());
    ASSERT_TRUE (rig.bar.writeUserPresetFile (rig.user.getChildFile ("Pad.TAVOPRESET")));
    EXPECT_TRUE (rig.user.getChildFile ("Pad.TAVOPRESET").existsAsFile());
    EXPECT_EQ (rig.bar.loadedUserPresetName, "Pad");
}

TEST (PresetFile, LoadingTakesWhatEachKindOfFileCarries)
{
    // cutoff is shared; mix is only in a complete state.
    struct Case
    {
        const char* name;
        const char* fileName;
        // A ValueTree refers to shared data, so a rewrite that changes its argument changes the
        // caller's tree. Returning a different node, as the older form does, makes that node the
        // root of the file.
        std::function<juce::ValueTree (juce::ValueTree)> rewrite;
        // True where the file has a complete state this product may use. Otherwise only the shared
        // sound is taken and mix keeps its live value.
        bool mixFromFile;
    };
    const Case cases[] {
        { "own file", "Own.tavopreset", [] (juce::ValueTree t) { return t; }, true },
        { "capital extension", "Caps.TAVOPRESET", [] (juce::ValueTree t) { return t; }, true },
        { "other product", "Sampler.tavopreset",
          [] (juce::ValueTree t) { t.getChildWithName ("PRODUCT_STATE").setProperty ("product", "sampler", nullptr); return t; }, false },
        { "product state without child", "Empty.tavopreset",
          [] (juce::ValueTree t) { t.getChildWithName ("PRODUCT_STATE").removeAllChildren (nullptr); return t; }, false },
        { "older form", "Older.tavopreset",
          [] (juce::ValueTree t)
          {
              // Takes the bare state out of its wrapper. The copy has no parent, so it can stand
              // as a root of its own.
              auto older = t.getChildWithName ("PRODUCT_STATE").getChild (0).createCopy();
              // A name that disagrees with the file's. The load must report "Older", because the
              // expected name comes from the file name.
              older.setProperty ("userPresetName", "Something Else", nullptr);
              return older;
          }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new rig for each case, so the counts and names recorded by one load don't run into the
        // next.
        PresetRig rig;
        // The file gets cutoff 0.25 and mix 0.3, then the live state moves to 0.75 and 0.9. After
        // the load cutoff is 0.25 in each case, while mix is 0.3 from a complete state and still
        // 0.9 from a shared sound.
        rig.set ("cutoff", 0.25f);
        rig.set ("mix", 0.3f);
        const auto file = rig.writeTree (c.fileName, c.rewrite (rig.fileTreeOfCurrentState()));
        rig.set ("cutoff", 0.75f);
        rig.set ("mix", 0.9f);

        ASSERT_TRUE (rig.bar.loadUserPresetFile (file));
        EXPECT_NEAR (rig.value ("cutoff"), 0.25f, 1.0e-4f);
        EXPECT_NEAR (rig.value ("mix"), c.mixFromFile ? 0.3f : 0.9f, 1.0e-4f);
        // Compares the whole list, so a load that called the hook twice would fail as well.
        EXPECT_EQ (rig.loaded, juce::StringArray (file.getFileNameWithoutExtension()));
        EXPECT_EQ (rig.beforeReplacements, 1);
        EXPECT_NEAR (rig.cutoffSeenBefore, 0.75f, 1.0e-4f) << "the hook runs before the state changes";
        EXPECT_EQ (rig.bar.presetNameButton.getButtonText(), "User / " + file.getFileNameWithoutExtension());
    }
}

TEST (PresetFile, LoadingMergesEntriesKeepsTheEditorStateAndIgnoresStrangers)
{
    PresetRig rig;
    auto live = rig.state().state;
    // Made before the children are counted, so that the editor's child is in the count. The live
    // helpLevel is 2 and the file says 0; the live one must win.
    live.getOrCreateChildWithName (StateKeys::editorUI, nullptr).setProperty ("helpLevel", 2, nullptr);
    const auto childCount = live.getNumChildren();

    auto tree = rig.fileTreeOfCurrentState();
    // A handle into the tree and not a copy: the entries appended below end up in the file that is
    // written from tree.
    auto complete = tree.getChildWithName ("PRODUCT_STATE").getChild (0);
    auto fileUi = complete.getChildWithName (StateKeys::editorUI);
    fileUi.setProperty ("helpLevel", 0, nullptr);
    // The file now names cutoff twice, first with 100 and at the end with 1000. Entries are taken
    // in order, so 1000 is what must remain.
    findParamChildById (complete, "cutoff").setProperty ("value", 100.0, nullptr);
    juce::ValueTree later ("PARAM");
    later.setProperty ("id", "cutoff", nullptr).setProperty ("value", 1000.0, nullptr);
    complete.appendChild (later, nullptr);
    juce::ValueTree unknown ("PARAM");
    unknown.setProperty ("id", "noSuchParameter", nullptr).setProperty ("value", 1.0, nullptr);
    complete.appendChild (unknown, nullptr);
    // An entry that has an id but no value. It must neither change mix nor strip the value from
    // the live entry, which is why both are checked after the load.
    juce::ValueTree withoutValue ("PARAM");
    withoutValue.setProperty ("id", "mix", nullptr);
    complete.appendChild (withoutValue, nullptr);
    complete.appendChild (juce::ValueTree ("ForeignTree"), nullptr);
    juce::ValueTree notANumber ("PARAM");
    // Text that names a parameter but gives no finite number; resonance has to stay as it was.
    notANumber.setProperty ("id", "resonance", nullptr).setProperty ("value", "nan", nullptr);
    complete.appendChild (notANumber, nullptr);
    const auto resonanceBefore = rig.value ("resonance");
    const auto mixBefore = rig.value ("mix");

    ASSERT_TRUE (rig.bar.loadUserPresetFile (rig.writeTree ("Merge.tavopreset", tree)));
    // Fetched again after the load, because a handle taken earlier would still point at the former
    // tree if the load put another in its place.
    auto after = rig.state().state;
    // The rig's value is normalised, so it is converted back to the plain scale the file uses
    // before it is compared with 1000.
    EXPECT_NEAR (rig.state().getParameter ("cutoff")->convertFrom0to1 (rig.value ("cutoff")), 1000.0f, 0.5f) << "later entry wins";
    EXPECT_FALSE (findParamChildById (after, "noSuchParameter").isValid());
    EXPECT_FALSE (after.getChildWithName ("ForeignTree").isValid());
    // The same count as before means that the second cutoff entry, the unknown parameter and the
    // foreign tree were not added to the live state.
    EXPECT_EQ (after.getNumChildren(), childCount);
    EXPECT_FLOAT_EQ (rig.value ("mix"), mixBefore);
    EXPECT_TRUE (findParamChildById (after, "mix").hasProperty ("value"));
    EXPECT_FLOAT_EQ (rig.value ("resonance"), resonanceBefore);
    EXPECT_EQ ((int) after.getChildWithName (StateKeys::editorUI)["helpLevel"], 2);
}

TEST (PresetFile, RefusedFilesChangeNothing)
{
    PresetRig rig;
    // A valid entry used inside several of the files, so those are refused for what surrounds it
    // and not for the entry itself.
    const auto oneParam = juce::String ("<PARAM id=\"cutoff\" value=\"200\"/>");
    // Each file fails for a reason of its own. "NoSource" has only another product's state and no
    // shared sound, "Wrong.xml" has good contents under the wrong extension, and "Malformed"
    // breaks off inside an attribute. The comment in "Huge" alone is 8 * 1024 * 1024 = 8388608
    // characters long, so the whole file is larger than 8 MiB although its one entry is valid.
    const std::pair<const char*, juce::String> files[] {
        { "Foreign.tavopreset", "<FOO>" + oneParam + "</FOO>" },
        { "SharedForeign.tavopreset", "<TAVO_PRESET><SHARED_SOUND><FOO>" + oneParam + "</FOO></SHARED_SOUND></TAVO_PRESET>" },
        { "NoSource.tavopreset", "<TAVO_PRESET><PRODUCT_STATE product=\"sampler\"><PARAMS/></PRODUCT_STATE></TAVO_PRESET>" },
        { "Unknown.tavopreset", "<PARAMS><PARAM id=\"noSuchParameter\" value=\"1\"/><Other/></PARAMS>" },
        { "NotANumber.tavopreset", "<PARAMS><PARAM id=\"cutoff\" value=\"nan\"/><PARAM id=\"mix\" value=\"inf\"/></PARAMS>" },
        { "Malformed.tavopreset", "<PARAMS><PARAM id=\"cutoff\" value=\"200" },
        { "Empty.tavopreset", "" },
        { "Wrong.xml", "<PARAMS>" + oneParam + "</PARAMS>" },
        { "Huge.tavopreset", "<PARAMS>" + oneParam + "<!--" + juce::String::repeatedString ("x", 8 * 1024 * 1024) + "--></PARAMS>" },
    };

    // Gives the button a name to lose; a refused file must leave "User / Before" on it.
    rig.bar.loadedUserPresetName = "Before";
    rig.bar.refreshPresetNameButton();
    const auto before = rig.host.saveState();
    for (const auto& [name, text] : files)
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (rig.bar.loadUserPresetFile (rig.write (name, text)));
    }
    // A folder with the right extension passes a test of the name alone. "Vanished" is never
    // created, as when a file is deleted after it was listed.
    rig.user.getChildFile ("Folder.tavopreset").createDirectory();
    EXPECT_FALSE (rig.bar.loadUserPresetFile (rig.user.getChildFile ("Folder.tavopreset")));
    EXPECT_FALSE (rig.bar.loadUserPresetFile (rig.user.getChildFile ("Vanished.tavopreset")));

    EXPECT_EQ (rig.host.saveState(), before);
    // The hook ends edits and announces a replacement, so a file must be judged completely before
    // it is called. A refused one never gets that far.
    EXPECT_EQ (rig.beforeReplacements, 0);
    EXPECT_TRUE (rig.loaded.isEmpty());
    EXPECT_EQ (rig.bar.presetNameButton.getButtonText(), "User / Before");
}

TEST (PresetFile, AnOlderStateIsUpgradedBeforeItsValuesAreTaken)
{
    PresetRig rig;
    // Starts from 0, and the file doesn't name morphEngine. The 1 expected below can therefore
    // come only from the upgrade, which derives it from zPlaneMorphEnable.
    rig.host.setPlainValue ("morphEngine", 0.0f);
    const auto file = rig.write ("Old.tavopreset",
                                 "<PARAMS><PARAM id=\"zPlaneMorphEnable\" value=\"1\"/><PARAM id=\"cutoff\" value=\"300\"/></PARAMS>");
    ASSERT_TRUE (rig.bar.loadUserPresetFile (file));
    EXPECT_FLOAT_EQ (rig.state().getRawParameterValue ("morphEngine")->load(), 1.0f);
    EXPECT_FLOAT_EQ (rig.state().getRawParameterValue ("zPlaneMorphEnable")->load(), 1.0f);
}

TEST (PresetFile, ACompleteStateBringsItsDrawnShapesAndASharedSoundLeavesThem)
{
    PresetRig rig;
    auto& processor = rig.host.processor();
    // Sets all four drawn shapes to one flat level. Each point of a table is then equal, so
    // expectDrawn needs to look at a single point of each.
    auto draw = [&processor] (float level)
    {
        TAVOAudioProcessor::ShapeTable shape {};
        shape.fill (level);
        TAVOAudioProcessor::CustomCurve curve {};
        curve.fill (level);
        processor.setMovementShape (shape);
        processor.setCustomLfoShape (shape);
        processor.setCustomFilterCurve (curve, 0);
        processor.setCustomFilterCurve (curve, 1);
    };
    auto expectDrawn = [&processor] (float level)
    {
        EXPECT_FLOAT_EQ (processor.movementShape.values()[512], level);
        EXPECT_FLOAT_EQ (processor.customLfoShape.values()[512], level);
        EXPECT_FLOAT_EQ (processor.getCustomFilterCurve (0)[10], level);
        EXPECT_FLOAT_EQ (processor.getCustomFilterCurve (1)[10], level);
    };

    draw (0.25f);
    // Both files are made while 0.25 is drawn. They differ in the product they name, so the second
    // one offers this product only its shared sound.
    ASSERT_TRUE (rig.bar.writeUserPresetFile (rig.user.getChildFile ("Drawn")));
    auto sampler = rig.fileTreeOfCurrentState();
    sampler.getChildWithName ("PRODUCT_STATE").setProperty ("product", "sampler", nullptr);
    const auto samplerFile = rig.writeTree ("Shared.tavopreset", sampler);

    // Moves the live shapes away from the saved level, so the return to 0.25 must come from the
    // file.
    draw (0.75f);
    ASSERT_TRUE (rig.bar.loadUserPresetFile (rig.user.getChildFile ("Drawn.tavopreset")));
    expectDrawn (0.25f);

    // Drawn again because the load above left 0.25 behind. This time 0.75 has to survive, since
    // the shared sound brings no shapes.
    draw (0.75f);
    ASSERT_TRUE (rig.bar.loadUserPresetFile (samplerFile));
    expectDrawn (0.75f);
}

TEST (PresetFile, ParsingReadsNoOtherFileTheFileNames)
{
    PresetRig rig;
    rig.set ("mix", 0.8f);
    // Defines the entity v as 0.25 in a second file next to the preset. A parser that followed the
    // DOCTYPE would put that number into mix.
    rig.write ("values.dtd", "<!ENTITY v \"0.25\">");
    const auto file = rig.write ("Entity.tavopreset", "<?xml version=\"1.0\"?>\n<!DOCTYPE PARAMS SYSTEM \"values.dtd\">\n"
                                                      "<PARAMS><PARAM id=\"mix\" value=\"&v;\"/><PARAM id=\"cutoff\" value=\"1000\"/></PARAMS>");
    // The result is left open on purpose: refusing the file and loading it without the entity are
    // both acceptable. What counts is that mix, 0.8 before, doesn't end up at 0.25.
    rig.bar.loadUserPresetFile (file);
    EXPECT_GT (std::abs (rig.value ("mix") - 0.25f), 0.01f);
}

TEST (PresetFile, ASavedNameStartingWithATildeStaysInItsFolderOrIsNotWritten)
{
    PresetRig rig;
    // JUCE takes a path that starts with a tilde as absolute on Unix-like systems, so getChildFile
    // would leave the user folder. Building the full path by hand keeps "~Lead" a plain file name
    // inside it.
    const auto inUser = [&rig] (const juce::String& name)
    { return juce::File::createFileWithoutCheckingPath (rig.user.getFullPathName() + "/" + name); };
    // Compares full paths, because replacing the extension must not move the file out of its
    // folder. Both "~Lead.old" and "~Lead" become "~Lead.tavopreset" there.
    EXPECT_EQ (withPresetExtension (inUser ("~Lead.old")).getFullPathName(), rig.user.getFullPathName() + "/~Lead.tavopreset");
    EXPECT_EQ (withPresetExtension (inUser ("~Lead")).getFullPathName(), rig.user.getFullPathName() + "/~Lead.tavopreset");

    // Counted without going into subfolders, so a file written straight into HOME changes the
    // number.
    const auto homeBefore = rig.home.folder.findChildFiles (juce::File::findFilesAndDirectories, false).size();
    // No extension, a foreign one and the right one: the writer handles the extension differently
    // in these cases, and none of them may lead to a file.
    for (const auto* name : { "~Lead", "~Lead.old", "~Lead.tavopreset" })
    {
        EXPECT_FALSE (rig.bar.writeUserPresetFile (inUser (name))) << name;
        EXPECT_TRUE (rig.bar.loadedUserPresetName.isEmpty()) << name;
    }
    // Three places where a stray file could land: the user folder, HOME and the working directory.
    // The user folder was empty at the start, so it must still hold nothing.
    EXPECT_EQ (rig.user.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 0);
    EXPECT_EQ (rig.home.folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), homeBefore);
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("Lead.tavopreset").exists());
}
