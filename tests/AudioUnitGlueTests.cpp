/*
 * Checks how an Audio Unit host obtains the plug-in's editor, through either a Cocoa view factory
 * or a view-controller request, and what each path writes to its log. Tests that read the log
 * create a TemporaryCache first, so the log starts empty and entries can be picked by position.
 * FakeUnit answers the one property the view factory reads, and lookupWith supplies fixed bundle
 * paths, so most tests need no real instance. The last test goes through createPluginInstance and
 * shows the same glue reached by property id.
 */
#include "core/AudioUnitViewGlue.h"
#include "core/TAVOAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

using namespace au;

namespace
{
// Each entry holds the display name, the view class name and the bundle identifier. The second
// name contains a space, which becomes an underscore in its class name and lets the bundle URL
// test check escaping.
const Deliverable tavoDeliverable { "TAVO", "JUCE_AUCocoaViewClass_TAVO", "com.morvek-audio.tavo" };
const Deliverable tavoMidiDeliverable { "TAVO MIDI", "JUCE_AUCocoaViewClass_TAVO_MIDI", "com.morvek-audio.tavo-midi" };

// Sends the view-path log to a fresh temporary cache folder.
class TemporaryCache
{
public:
    // getNonexistentChildFile picks a name not yet taken, so a folder left by an earlier run is
    // not reused and the log starts empty.
    TemporaryCache()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tavo-cache", "", false))
    {
        folder.createDirectory();
        // The environment belongs to the whole process, so this must happen before the first log
        // write of a test, and two live instances would share the later folder. The final 1
        // replaces a value already set.
        setenv ("XDG_CACHE_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryCache()
    {
        // Unset before the folder is deleted, so that later code is not pointed at a folder that
        // is gone.
        unsetenv ("XDG_CACHE_HOME");
        folder.deleteRecursively();
    }

    // Reads the file anew on each call, so a result is a snapshot and tests must call again after
    // further logging. Splitting at "\n" leaves the "\r" on each line, which messageOf trims.
    juce::StringArray lines() const
    {
        juce::StringArray result;
        result.addTokens (getAuUiLogFile().loadFileAsString(), "\n", {});
        // The line break that ends the last entry yields an empty token; dropping it makes the
        // size equal the number of entries.
        result.removeEmptyStrings();
        return result;
    }

    juce::File folder;
};

juce::String messageOf (const juce::String& line)
{
    // Reduces "1700 [AU] first\r" to "first". A line without the tag gives an empty string, so a
    // comparison with an expected message fails.
    return line.fromFirstOccurrenceOf (" [AU] ", false, false).trimCharactersAtEnd ("\r");
}

// A unit that answers the wrapper property with a processor, or refuses it.
class FakeUnit final : public AudioUnitInstance
{
public:
    explicit FakeUnit (juce::AudioProcessor* p) : processor (p) {}

    // Ignores scope and element. On success data must have room for two pointers; on refusal it is
    // left untouched and the size becomes 0.
    OSStatus getProperty (std::uint32_t id, std::uint32_t, std::uint32_t, void* data, std::uint32_t* size) override
    {
        if (id != juceFilterObjectPropertyID || processor == nullptr)
        {
            *size = 0;
            return errInvalidProperty;
        }
        // The processor comes first and the unit second. On a 64-bit build that is 16 bytes, the
        // propertySize the log is expected to show.
        void* pointers[2] = { processor, this };
        std::memcpy (data, pointers, sizeof (pointers));
        *size = sizeof (pointers);
        return noErr;
    }

    // Not owned: the tests declare the processor before the unit so that it outlives it. Null
    // makes the unit refuse the property.
    juce::AudioProcessor* processor;
};

// Gives each lookup step a fixed answer, an empty string meaning that the step finds nothing. The
// identifier asked for is ignored, and the lambdas capture copies, so the result may outlive the
// arguments.
BundleLookup lookupWith (juce::String byIdentifier, juce::String executable, juce::String forClass, juce::String main)
{
    BundleLookup lookup;
    lookup.bundleWithIdentifier = [byIdentifier] (const juce::String&) { return byIdentifier; };
    lookup.executablePath = executable;
    lookup.bundleForViewClass = [forClass] { return forClass; };
    lookup.mainBundle = [main] { return main; };
    return lookup;
}
} // namespace

TEST (AudioUnitGlue, LogLinesCarryTheTimeTheTagAndCrLf)
{
    TemporaryCache cache;
    const auto before = juce::Time::currentTimeMillis();
    writeAuUiLog ("first");
    writeAuUiLog ("second line");

    const auto text = getAuUiLogFile().loadFileAsString().toStdString();
    // The message part excludes both line-break characters, so a missing "\r" or a break inside a
    // message lowers the count. Group 1 is the time in milliseconds.
    const std::regex line (R"((\d+) \[AU\] [^\r\n]*\r\n)");
    int count = 0;
    for (auto it = std::sregex_iterator (text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
    {
        EXPECT_GE (std::stoll ((*it)[1].str()), before);
        ++count;
    }
    EXPECT_EQ (count, 2);
    EXPECT_TRUE (juce::String (text).endsWith (" [AU] second line\r\n"));
    EXPECT_EQ (getAuUiLogFile().getFileName(), "TAVO_auui.log");
    EXPECT_TRUE (getAuUiLogFile().isAChildOf (cache.folder));
}

TEST (AudioUnitGlue, ViewFactoryDescribesItsDeliverable)
{
    EXPECT_EQ (CocoaViewFactory (tavoDeliverable).description(), "TAVO");
    EXPECT_EQ (CocoaViewFactory (tavoMidiDeliverable).description(), "TAVO MIDI");
    EXPECT_EQ (CocoaViewFactory (tavoDeliverable).interfaceVersion(), 0);
}

TEST (AudioUnitGlue, AUnitWithoutTheWrapperPropertyGetsNoView)
{
    TemporaryCache cache;
    FakeUnit unit (nullptr);
    EXPECT_EQ (CocoaViewFactory (tavoDeliverable).uiViewForAudioUnit (unit, { 640, 480 }), nullptr);

    const auto lines = cache.lines();
    ASSERT_EQ (lines.size(), 3);
    EXPECT_TRUE (messageOf (lines[0]).startsWith ("uiViewForAudioUnit called status="));
    EXPECT_EQ (messageOf (lines[1]), "uiViewForAudioUnit could not fetch juceFilterObjectPropertyID");
    EXPECT_EQ (messageOf (lines[2]), "uiViewForAudioUnit returning nil");
}

// The first view must stay alive while the second request is made, since holding it is what makes
// that request fail.
TEST (AudioUnitGlue, OneEditorAtATime)
{
    TemporaryCache cache;
    TAVOAudioProcessor processor;
    FakeUnit unit (&processor);
    CocoaViewFactory factory (tavoDeliverable);

    auto first = factory.uiViewForAudioUnit (unit, { 640, 480 });
    ASSERT_NE (first, nullptr);
    // The width is the editor's own, not the 640 the host asked for.
    EXPECT_EQ (first->frame.getWidth(), 1200);
    EXPECT_EQ (messageOf (cache.lines()[0]), "uiViewForAudioUnit called status=0 propertySize=16");

    EXPECT_EQ (factory.uiViewForAudioUnit (unit, { 640, 480 }), nullptr);
    const auto lines = cache.lines();
    // Counted from the end, because the entries of the first, successful request come before
    // these.
    EXPECT_EQ (messageOf (lines[lines.size() - 2]), "createEditorIfNeeded returned null");
    EXPECT_EQ (messageOf (lines[lines.size() - 1]), "uiViewForAudioUnit returning nil");

    first.reset();
    EXPECT_NE (factory.uiViewForAudioUnit (unit, { 640, 480 }), nullptr) << "closing the view frees the slot";
}

TEST (AudioUnitGlue, ViewPropertiesInfo)
{
    TemporaryCache cache;
    FakeUnit unit (nullptr);
    ViewPropertyGlue glue (tavoDeliverable, unit, lookupWith ({}, {}, {}, "/host"));

    const struct { std::uint32_t id; std::uint32_t size; const char* logged; } cases[] {
        { propertyCocoaUI, 16, "GetPropertyInfo kAudioUnitProperty_CocoaUI" },
        { propertyRequestViewController, 8, "GetPropertyInfo kAudioUnitProperty_RequestViewController" },
    };
    for (const auto& c : cases)
    {
        // Starting from 0 and false means the checks pass only if the call writes both outputs.
        std::uint32_t size = 0;
        bool writable = false;
        EXPECT_EQ (glue.getPropertyInfo (c.id, scopeGlobal, &size, &writable), noErr);
        EXPECT_EQ (size, c.size);
        EXPECT_TRUE (writable);
        EXPECT_EQ (messageOf (cache.lines().strings.getLast()), c.logged);
    }
}

TEST (AudioUnitGlue, BundleLookupChain)
{
    // Each case removes the source that won the case before, which fixes the order of the steps.
    // In the third, the executable lies in no .component folder, so the class bundle answers; in
    // the fourth that is empty too, leaving the main bundle.
    const struct { const char* what; BundleLookup lookup; const char* expected; } cases[] {
        { "by identifier", lookupWith ("/Lib/TAVO.component", "/x/y.component/Contents/MacOS/TAVO", "/c", "/m"), "/Lib/TAVO.component" },
        { "enclosing the executable", lookupWith ({}, "/Users/a/TAVO.component/Contents/MacOS/TAVO", "/c", "/m"), "/Users/a/TAVO.component" },
        { "class bundle", lookupWith ({}, "/usr/lib/TAVO.so", "/c", "/m"), "/c" },
        { "main bundle", lookupWith ({}, "TAVO", {}, "/m"), "/m" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (locatePluginBundle (tavoDeliverable, c.lookup), c.expected) << c.what;
}

TEST (AudioUnitGlue, CocoaUIAnswersTheDeliverablesClassAndBundle)
{
    TemporaryCache cache;
    FakeUnit unit (nullptr);
    ViewPropertyGlue glue (tavoMidiDeliverable, unit, lookupWith ({}, "/Lib/TAVO MIDI.component/Contents/MacOS/TAVO MIDI", {}, "/m"));

    CocoaViewInfo info;
    EXPECT_EQ (glue.getCocoaUI (info), noErr);
    EXPECT_EQ (info.viewClassName, "JUCE_AUCocoaViewClass_TAVO_MIDI");
    // The space is escaped in the URL but stays plain in the logged path.
    EXPECT_EQ (info.bundleLocation, "file:///Lib/TAVO%20MIDI.component");
    EXPECT_EQ (messageOf (cache.lines().strings.getLast()),
               "GetProperty CocoaUI class=JUCE_AUCocoaViewClass_TAVO_MIDI bundle=/Lib/TAVO MIDI.component");
}

TEST (AudioUnitGlue, ViewControllerRequest)
{
    TemporaryCache cache;
    TAVOAudioProcessor processor;
    FakeUnit unit (&processor);
    ViewPropertyGlue glue (tavoDeliverable, unit, lookupWith ({}, {}, {}, "/m"));

    int calls = 0;
    // Declared after the processor, so the controller and its view are released before the
    // processor they were made from.
    std::shared_ptr<ViewController> received;
    const ViewControllerCompletion completion = [&] (std::shared_ptr<ViewController> c) { ++calls; received = std::move (c); };
    // The property value is a pointer to the completion, so the host passes the address of that
    // pointer and a size of 8.
    const ViewControllerCompletion* block = &completion;

    // A value of the wrong size is refused before anything is built.
    EXPECT_EQ (glue.setRequestViewController (&block, 4), errInvalidPropertyValue);
    EXPECT_EQ (calls, 0);
    EXPECT_EQ (messageOf (cache.lines().strings.getLast()), "SetProperty RequestViewController size=4");
    EXPECT_EQ (glue.setRequestViewController (nullptr, 8), errInvalidPropertyValue);

    EXPECT_EQ (glue.setRequestViewController (&block, 8), noErr);
    EXPECT_EQ (calls, 1);
    ASSERT_NE (received, nullptr);
    ASSERT_NE (received->view, nullptr);
    EXPECT_EQ (received->preferredContentSize, juce::Point<int> (1200, 800));
    EXPECT_EQ (messageOf (cache.lines().strings.getLast()), "SetProperty RequestViewController callback sent non-nil controller");

    // While that view is open a second request hands the host a nil controller.
    EXPECT_EQ (glue.setRequestViewController (&block, 8), noErr);
    // Failure still returns noErr and still calls back, so the host learns of it only from the nil
    // controller.
    EXPECT_EQ (calls, 2);
    EXPECT_EQ (messageOf (cache.lines().strings.getLast()), "SetProperty RequestViewController callback sent nil controller");

    // Splitting removed the "\n", so it is put back to check the full line ending.
    for (const auto& line : cache.lines())
        EXPECT_TRUE (std::regex_match (line.toStdString() + "\n", std::regex (R"(\d+ \[AU\] .*\r\n)"))) << line;
}

TEST (AudioUnitGlue, EnclosingComponentBundle)
{
    // The innermost .component folder wins, as the second case shows, and a path without one gives
    // an empty string.
    const struct { const char* path; const char* expected; } cases[] {
        { "/Library/Audio/Plug-Ins/Components/TAVO.component/Contents/MacOS/TAVO", "/Library/Audio/Plug-Ins/Components/TAVO.component" },
        { "/a.component/b.component/Contents/MacOS/x", "/a.component/b.component" },
        { "/usr/lib/vst3/TAVO.vst3/Contents/x86_64-linux/TAVO.so", "" },
        { "TAVO", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (findEnclosingComponentBundle (c.path), c.expected) << c.path;
}

TEST (AudioUnitGlue, FactoryInstanceDispatchesTheViewPropertiesById)
{
    TemporaryCache cache;
    auto* instance = createPluginInstance (tavoDeliverable, [] { return new TAVOAudioProcessor(); });
    ASSERT_NE (instance, nullptr);

    std::uint32_t size = 0;
    bool writable = false;
    EXPECT_EQ (instance->getPropertyInfo (propertyRequestViewController, scopeGlobal, 0, &size, &writable), noErr);
    EXPECT_EQ (size, 8u);
    EXPECT_EQ (instance->getPropertyInfo (12345, scopeGlobal, 0, &size, &writable), errInvalidProperty);

    CocoaViewInfo info;
    EXPECT_EQ (instance->getProperty (propertyCocoaUI, scopeGlobal, 0, &info, &size), noErr);
    EXPECT_EQ (info.viewClassName, "JUCE_AUCocoaViewClass_TAVO");
    EXPECT_EQ (size, 16u);

    int calls = 0;
    // A real controller adds 1 and a nil one 100, so a total of 1 proves exactly one callback with
    // a controller. Nothing is kept, so the callback itself does not hold the view open.
    const ViewControllerCompletion completion = [&] (std::shared_ptr<ViewController> c) { calls += c != nullptr ? 1 : 100; };
    const ViewControllerCompletion* block = &completion;
    EXPECT_EQ (instance->setProperty (propertyRequestViewController, scopeGlobal, 0, &block, 4), errInvalidPropertyValue);
    EXPECT_EQ (instance->setProperty (propertyCocoaUI, scopeGlobal, 0, &block, 8), errInvalidProperty);
    EXPECT_EQ (calls, 0);

    // The request reaches the view factory, which reads the wrapper property back from this instance.
    EXPECT_EQ (instance->setProperty (propertyRequestViewController, scopeGlobal, 0, &block, 8), noErr);
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (messageOf (cache.lines().strings.getLast()), "SetProperty RequestViewController callback sent non-nil controller");

    instance->close();
}
