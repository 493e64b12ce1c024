/*
 * Answers the property calls through which an Audio Unit host obtains the plug-in's editor.
 * PluginInstance passes view requests to ViewPropertyGlue, which either names the view class and
 * bundle for the host to load, or builds the view itself and hands it to the host's completion.
 * The view factory works back through the instance: it reads the processor pointer as a property,
 * asks the processor for an editor and wraps that in an EditorView. The registered class names are
 * one process-wide set behind a mutex, and the steps are logged to a file in the cache folder.
 */
#include "core/AudioUnitViewGlue.h"

#include <cstring>
#include <mutex>
#include <set>
#include <sys/time.h>

#if JUCE_MAC || JUCE_LINUX || JUCE_BSD
 #include <dlfcn.h>
#endif

namespace au
{
namespace
{
juce::File getCacheFolder()
{
   #if JUCE_MAC
    // "~/Library/Caches/<executable name>", as the framework's temporary folder is there.
    return juce::File::getSpecialLocation (juce::File::tempDirectory);
   #else
    juce::File base;
    if (const char* xdg = std::getenv ("XDG_CACHE_HOME"); xdg != nullptr && juce::File::isAbsolutePath (xdg))
        base = juce::File (xdg);
    else
        base = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache");
    return base.getChildFile (juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileNameWithoutExtension());
   #endif
}

// A function-local static is built on first use. That matters because registration can run from
// another file's static initialiser, before a namespace-scope mutex or set here is sure to exist.
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

std::set<juce::String>& registeredClasses()
{
    static std::set<juce::String> classes;
    return classes;
}

juce::String toFileUrl (const juce::String& path)
{
    return juce::URL (juce::File (path)).toString (false);
}
} // namespace

//==============================================================================
juce::File getAuUiLogFile()
{
    return getCacheFolder().getChildFile ("TAVO_auui.log");
}

void writeAuUiLog (const juce::String& message)
{
    timeval now {};
    gettimeofday (&now, nullptr);
    const auto milliseconds = (juce::int64) now.tv_sec * 1000 + (juce::int64) now.tv_usec / 1000;

    const auto text = juce::String (milliseconds) + " [AU] " + message + "\n";

    const auto file = getAuUiLogFile();
    file.getParentDirectory().createDirectory();
    // The stream opens an existing file at its end, so messages accumulate. If it cannot be
    // opened, the message is dropped and the caller carries on.
    juce::FileOutputStream out (file, 16384);
    if (! out.openedOk())
        return;
    out.writeText (text.replace ("\n", "\r\n"), false, false, nullptr);
}

//==============================================================================
EditorView::EditorView (std::unique_ptr<juce::AudioProcessorEditor> e)
    : editor (std::move (e))
{
    // The frame is the editor's size in scaled units: 400 by 300 at a global scale of 1.5 gives
    // 600 by 450. The editor must not be null.
    frame = editor->getLocalBounds();
    const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    if (! juce::approximatelyEqual (scale, 1.0f))
        frame = frame.toFloat().transformedBy (juce::AffineTransform::scale (scale)).toNearestInt();
    editor->setVisible (true);
}

EditorView::~EditorView() = default;

std::unique_ptr<EditorView> CocoaViewFactory::uiViewForAudioUnit (AudioUnitInstance& unit, juce::Point<float>)
{
    void* pointers[2] = { nullptr, nullptr };
    std::uint32_t size = sizeof (pointers);
    const auto status = unit.getProperty (juceFilterObjectPropertyID, scopeGlobal, 0, pointers, &size);

    writeAuUiLog ("uiViewForAudioUnit called status=" + juce::String (status) + " propertySize=" + juce::String (size));

    if (status != noErr)
    {
        writeAuUiLog ("uiViewForAudioUnit could not fetch juceFilterObjectPropertyID");
        writeAuUiLog ("uiViewForAudioUnit returning nil");
        return {};
    }

    auto* processor = static_cast<juce::AudioProcessor*> (pointers[0]);
    if (processor == nullptr)
    {
        writeAuUiLog ("uiViewForAudioUnit filter pointer null");
        writeAuUiLog ("uiViewForAudioUnit returning nil");
        return {};
    }

    writeAuUiLog ("uiViewForAudioUnit filter ok, creating editor");

    // One editor per processor: a second request while one is open gets nothing. The view path
    // runs on the message thread and the processor records its editor under its own editor lock;
    // the audio callback lock stays free, so the audio never waits for an editor to be built.
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    // createEditorIfNeeded hands back the active editor if there is one. Without this check a
    // second request would wrap an editor that another EditorView already owns, and it would be
    // deleted twice.
    if (processor->getActiveEditor() == nullptr)
        editor.reset (processor->createEditorIfNeeded());

    if (editor == nullptr)
    {
        writeAuUiLog ("createEditorIfNeeded returned null");
        writeAuUiLog ("uiViewForAudioUnit returning nil");
        return {};
    }

    writeAuUiLog ("createEditorIfNeeded returned editor");
    return std::make_unique<EditorView> (std::move (editor));
}

//==============================================================================
juce::String findEnclosingComponentBundle (const juce::String& executablePath)
{
    // Climbs one folder at a time: from /Plug-Ins/X.component/Contents/MacOS/X it tries MacOS,
    // then Contents, then X.component, whose full path is returned. A path with no slash left
    // becomes empty, which ends the loop.
    const auto withoutLastComponent = [] (const juce::String& p)
    {
        const int slash = p.lastIndexOfChar ('/');
        return slash < 0 ? juce::String() : p.substring (0, slash);
    };

    for (auto path = withoutLastComponent (executablePath); path.length() >= 2; path = withoutLastComponent (path))
    {
        const auto name = path.substring (path.lastIndexOfChar ('/') + 1);
        // fromLastOccurrenceOf returns the whole name when there is no dot, so without the first
        // test a folder called just "component" would match.
        if (name.containsChar ('.') && name.fromLastOccurrenceOf (".", false, false) == "component")
            return path;
    }
    return {};
}

juce::String locatePluginBundle (const Deliverable& deliverable, const BundleLookup& lookup)
{
    // An empty answer moves on to the next source, and lookups that were not supplied are skipped.
    // The main bundle comes last, and its answer is returned even when empty.
    if (lookup.bundleWithIdentifier)
        if (auto found = lookup.bundleWithIdentifier (deliverable.bundleIdentifier); found.isNotEmpty())
            return found;

    if (auto found = findEnclosingComponentBundle (lookup.executablePath); found.isNotEmpty())
        return found;

    if (lookup.bundleForViewClass)
        if (auto found = lookup.bundleForViewClass(); found.isNotEmpty())
            return found;

    return lookup.mainBundle ? lookup.mainBundle() : juce::String();
}

BundleLookup makeSystemBundleLookup()
{
    BundleLookup lookup;

   #if JUCE_MAC || JUCE_LINUX || JUCE_BSD
    Dl_info info {};
    // Looks up the address of a function in this binary, which gives the path of the plug-in image
    // and not that of the host program that loaded it.
    if (dladdr (reinterpret_cast<const void*> (&makeSystemBundleLookup), &info) != 0 && info.dli_fname != nullptr)
        lookup.executablePath = juce::String::fromUTF8 (info.dli_fname);
   #endif

    // Outside the Audio Unit frameworks there is no bundle registry and the view class lives in
    // the plug-in image itself; the host's own folder stands in for its main bundle.
    lookup.bundleForViewClass = [] { return juce::String(); };
    lookup.mainBundle = [] { return juce::File::getSpecialLocation (juce::File::hostApplicationPath).getParentDirectory().getFullPathName(); };
    return lookup;
}

//==============================================================================
OSStatus ViewPropertyGlue::getPropertyInfo (std::uint32_t propertyId, std::uint32_t scope, std::uint32_t* dataSize, bool* writable)
{
    if (scope != scopeGlobal)
        return errInvalidProperty;

    if (propertyId == propertyCocoaUI)
    {
        writeAuUiLog ("GetPropertyInfo kAudioUnitProperty_CocoaUI");
        if (dataSize != nullptr) *dataSize = 16;
        if (writable != nullptr) *writable = true;
        return noErr;
    }

    if (propertyId == propertyRequestViewController)
    {
        writeAuUiLog ("GetPropertyInfo kAudioUnitProperty_RequestViewController");
        if (dataSize != nullptr) *dataSize = 8;
        if (writable != nullptr) *writable = true;
        return noErr;
    }

    return errInvalidProperty;
}

OSStatus ViewPropertyGlue::getCocoaUI (CocoaViewInfo& info)
{
    const auto bundlePath = locatePluginBundle (deliverable, bundles);
    info.viewClassName = deliverable.viewClassName;
    info.bundleLocation = toFileUrl (bundlePath);
    writeAuUiLog ("GetProperty CocoaUI class=" + info.viewClassName + " bundle=" + bundlePath);
    return noErr;
}

OSStatus ViewPropertyGlue::setRequestViewController (const void* value, std::uint32_t valueSize)
{
    writeAuUiLog ("SetProperty RequestViewController size=" + juce::String (valueSize));

    // The property data is a pointer to the completion, not the completion itself. A wrong size, a
    // null pointer or an empty function is refused before any view is built.
    const auto* completion = (value != nullptr && valueSize == 8)
                                 ? *static_cast<const ViewControllerCompletion* const*> (value)
                                 : nullptr;
    if (completion == nullptr || ! *completion)
        return errInvalidPropertyValue;

    CocoaViewFactory factory (deliverable);
    auto view = factory.uiViewForAudioUnit (unit, { 640.0f, 480.0f });

    // Stays null if no view came out. The completion is still called and noErr still returned, so
    // the host learns of the failure from the null controller.
    std::shared_ptr<ViewController> controller;
    if (view != nullptr)
    {
        controller = std::make_shared<ViewController>();
        // Read before the move on the next line, which leaves view null. The size comes from the
        // editor's frame, as the factory ignores the 640 by 480 passed to it.
        controller->preferredContentSize = view->frame.getBottomRight() - view->frame.getTopLeft();
        controller->view = std::move (view);
        writeAuUiLog ("SetProperty RequestViewController created non-nil NSViewController");
    }
    else
    {
        writeAuUiLog ("SetProperty RequestViewController failed to create NSView");
    }

    (*completion) (controller);
    writeAuUiLog (juce::String ("SetProperty RequestViewController callback sent ")
                  + (controller != nullptr ? "non-nil" : "nil") + " controller");
    return noErr;
}

//==============================================================================
PluginInstance::PluginInstance (const Deliverable& deliverable, std::unique_ptr<juce::AudioProcessor> processorToWrap)
    : plugin (std::move (processorToWrap)), glue (deliverable, *this, makeSystemBundleLookup())
{
}

OSStatus PluginInstance::getPropertyInfo (std::uint32_t propertyId, std::uint32_t scope, std::uint32_t element,
                                          std::uint32_t* dataSize, bool* writable)
{
    if (element != 0)
        return errInvalidProperty;
    return glue.getPropertyInfo (propertyId, scope, dataSize, writable);
}

OSStatus PluginInstance::setProperty (std::uint32_t propertyId, std::uint32_t scope, std::uint32_t element,
                                      const void* data, std::uint32_t dataSize)
{
    if (propertyId != propertyRequestViewController || scope != scopeGlobal || element != 0)
        return errInvalidProperty;
    return glue.setRequestViewController (data, dataSize);
}

OSStatus PluginInstance::getProperty (std::uint32_t propertyId, std::uint32_t scope, std::uint32_t element,
                                      void* data, std::uint32_t* dataSize)
{
    if (scope != scopeGlobal || element != 0)
        return errInvalidProperty;

    if (propertyId == propertyCocoaUI)
    {
        if (data == nullptr)
            return errInvalidPropertyValue;
        if (dataSize != nullptr)
            *dataSize = 16;
        // The glue assigns strings into the caller's struct, so data must point to a constructed
        // CocoaViewInfo, not to raw memory.
        return glue.getCocoaUI (*static_cast<CocoaViewInfo*> (data));
    }

    if (propertyId != juceFilterObjectPropertyID)
        return errInvalidProperty;

    constexpr std::uint32_t size = 2 * sizeof (void*);
    // On a 64-bit system this asks for room for 16 bytes. A smaller buffer is refused untouched,
    // not filled in part.
    if (data == nullptr || dataSize == nullptr || *dataSize < size)
        return errInvalidPropertyValue;

    // Slot 0 is what uiViewForAudioUnit casts back to a processor. Both pointers are borrowed: the
    // instance keeps the processor, so neither may be used after the instance is gone.
    void* pointers[2] = { plugin.get(), this };
    std::memcpy (data, pointers, size);
    *dataSize = size;
    return noErr;
}

PluginInstance* createPluginInstance (const Deliverable& deliverable, const std::function<juce::AudioProcessor*()>& makeProcessor)
{
    registerCocoaViewFactoryClass (deliverable);
    // The caller owns the returned instance, which in turn owns the processor. If makeProcessor
    // returns null the instance is still created, and a later view request finds the null pointer
    // and gives no view.
    return new PluginInstance (deliverable, std::unique_ptr<juce::AudioProcessor> (makeProcessor()));
}

//==============================================================================
void registerCocoaViewFactoryClass (const Deliverable& deliverable)
{
    {
        // The inner braces release the mutex before the log touches the disk. Inserting a name
        // again leaves the set unchanged, so registering at load and again with each instance does
        // no harm.
        const std::scoped_lock lock (registryMutex());
        registeredClasses().insert (deliverable.viewClassName);
    }
    writeAuUiLog ("registerCocoaViewFactoryClass");
}

bool isCocoaViewFactoryClassRegistered (const juce::String& className)
{
    const std::scoped_lock lock (registryMutex());
    return registeredClasses().count (className) > 0;
}
} // namespace au
