#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <functional>
#include <memory>

// What the plug-in adds at the Audio Unit boundary: the view factory class, the two view
// properties, the factory entry points and the view-path log. Written against a small model of
// the host side (property calls, view factory, view controller, bundles) so the same logic runs
// where the Audio Unit frameworks do not exist.
namespace au
{
using OSStatus = std::int32_t;

inline constexpr std::uint32_t propertyCocoaUI = 31;                // kAudioUnitProperty_CocoaUI
inline constexpr std::uint32_t propertyRequestViewController = 56;  // kAudioUnitProperty_RequestViewController
inline constexpr std::uint32_t juceFilterObjectPropertyID = 0x1A45FFE9;
inline constexpr std::uint32_t scopeGlobal = 0;
inline constexpr OSStatus noErr = 0;
inline constexpr OSStatus errInvalidProperty = -10879;              // kAudioUnitErr_InvalidProperty
inline constexpr OSStatus errInvalidPropertyValue = -10851;         // kAudioUnitErr_InvalidPropertyValue

// The names that set the two deliverables apart at this boundary.
struct Deliverable
{
    const char* pluginName;        // "TAVO" or "TAVO MIDI"
    const char* viewClassName;     // "JUCE_AUCocoaViewClass_TAVO" …
    const char* bundleIdentifier;  // the bundle's identifier, looked up first
};

//==============================================================================
// One line "<ms since 1970> [AU] <message>" CR LF appended to "TAVO_auui.log" in the cache folder
// named after the plug-in's own executable. Never fails the caller.
void writeAuUiLog (const juce::String& message);
juce::File getAuUiLogFile();

//==============================================================================
// The host's Audio Unit instance as the view factory sees it: something that answers properties.
class AudioUnitInstance
{
public:
    virtual ~AudioUnitInstance() = default;
    virtual OSStatus getProperty (std::uint32_t propertyId, std::uint32_t scope, std::uint32_t element,
                                  void* data, std::uint32_t* dataSize) = 0;
};

// The view handed to the host: the editor inside a holder sized to it.
struct EditorView
{
    explicit EditorView (std::unique_ptr<juce::AudioProcessorEditor> e);
    ~EditorView();

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Rectangle<int> frame;
};

struct ViewController
{
    std::unique_ptr<EditorView> view;
    juce::Point<int> preferredContentSize;
};

// The host's completion block of a view-controller request; the host keeps the controller by
// holding on to its share.
using ViewControllerCompletion = std::function<void (std::shared_ptr<ViewController>)>;

// The Cocoa view factory class of a deliverable.
class CocoaViewFactory
{
public:
    explicit CocoaViewFactory (const Deliverable& d) : deliverable (d) {}

    int interfaceVersion() const noexcept { return 0; }
    juce::String description() const { return deliverable.pluginName; }

    // The editor of the processor behind the unit, or null (every refusal is logged).
    std::unique_ptr<EditorView> uiViewForAudioUnit (AudioUnitInstance& unit, juce::Point<float> preferredSize);

private:
    const Deliverable& deliverable;
};

//==============================================================================
// Where the plug-in bundle is found, first match wins.
struct BundleLookup
{
    std::function<juce::String (const juce::String& identifier)> bundleWithIdentifier;
    juce::String executablePath;     // of the plug-in's own image
    std::function<juce::String()> bundleForViewClass;
    std::function<juce::String()> mainBundle;
};

// Walks up from the executable's folder to the first component whose extension is "component";
// empty when the path runs out.
juce::String findEnclosingComponentBundle (const juce::String& executablePath);
juce::String locatePluginBundle (const Deliverable&, const BundleLookup&);

// The lookups of this process (the executable path from the dynamic loader).
BundleLookup makeSystemBundleLookup();

struct CocoaViewInfo
{
    juce::String bundleLocation;    // a file URL
    juce::String viewClassName;
};

// The answers the plug-in's Audio Unit gives beyond the wrapper's defaults, in the global scope.
// Anything else is left to the wrapper (errInvalidProperty here).
class ViewPropertyGlue
{
public:
    ViewPropertyGlue (const Deliverable& d, AudioUnitInstance& self, BundleLookup lookup)
        : deliverable (d), unit (self), bundles (std::move (lookup)) {}

    OSStatus getPropertyInfo (std::uint32_t propertyId, std::uint32_t scope, std::uint32_t* dataSize, bool* writable);
    OSStatus getCocoaUI (CocoaViewInfo& info);
    // value points to the host's completion block (a pointer, 8 bytes).
    OSStatus setRequestViewController (const void* value, std::uint32_t valueSize);

private:
    const Deliverable& deliverable;
    AudioUnitInstance& unit;
    BundleLookup bundles;
};

//==============================================================================
// The plug-in instance a factory call hands to the host: the processor behind the unit, answering
// the wrapper property that the view factory reads, plus the view properties. The host ends it
// with close().
class PluginInstance final : public AudioUnitInstance
{
public:
    PluginInstance (const Deliverable&, std::unique_ptr<juce::AudioProcessor>);

    // The property calls by id, as the host makes them: the wrapper property (0x1A45FFE9), the
    // Cocoa view (31, data points to a CocoaViewInfo) and the view-controller request (56); any
    // other property is the wrapper's (errInvalidProperty here).
    OSStatus getPropertyInfo (std::uint32_t propertyId, std::uint32_t scope, std::uint32_t element,
                              std::uint32_t* dataSize, bool* writable);
    OSStatus getProperty (std::uint32_t propertyId, std::uint32_t scope, std::uint32_t element,
                          void* data, std::uint32_t* dataSize) override;
    OSStatus setProperty (std::uint32_t propertyId, std::uint32_t scope, std::uint32_t element,
                          const void* data, std::uint32_t dataSize);

    juce::AudioProcessor& processor() noexcept { return *plugin; }
    ViewPropertyGlue& viewProperties() noexcept { return glue; }

    void close() { delete this; }

private:
    ~PluginInstance() override = default;

    std::unique_ptr<juce::AudioProcessor> plugin;
    ViewPropertyGlue glue;
};

// The body of the exported factory functions: registers the view class, logs, and returns a new
// instance for the processor that makeProcessor creates.
PluginInstance* createPluginInstance (const Deliverable&, const std::function<juce::AudioProcessor*()>& makeProcessor);

//==============================================================================
// Makes sure the deliverable's view class is known to the class runtime and logs it; called by
// the bundle's load-time initialiser and by every factory call.
void registerCocoaViewFactoryClass (const Deliverable&);
bool isCocoaViewFactoryClassRegistered (const juce::String& className);
} // namespace au
