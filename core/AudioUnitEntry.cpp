// The Audio Unit entry points of one deliverable, compiled into its plug-in binaries. Where the
// Audio Unit wrapper is built (macOS), the wrapper exports the factory functions itself.

#include "core/AudioUnitViewGlue.h"

#if ! JucePlugin_Build_AU

#define TAVO_STRINGIFY_(x) #x
#define TAVO_STRINGIFY(x) TAVO_STRINGIFY_ (x)

namespace
{
const au::Deliverable deliverable { JucePlugin_Name,
                                    "JUCE_AUCocoaViewClass_" TAVO_STRINGIFY (TAVO_AU_NAME),
                                    TAVO_BUNDLE_ID };

void* createInstance()
{
    return au::createPluginInstance (deliverable, [] { return createPluginFilter(); });
}

// Registered once when the binary is loaded, as the host may ask for the view class before it
// creates any instance.
struct LoadTimeRegistration
{
    LoadTimeRegistration() { au::registerCocoaViewFactoryClass (deliverable); }
} loadTimeRegistration;
} // namespace

#define TAVO_AU_FACTORY_SYMBOL_(prefix) prefix##Factory
#define TAVO_AU_FACTORY_SYMBOL(prefix) TAVO_AU_FACTORY_SYMBOL_ (prefix)

extern "C" __attribute__ ((visibility ("default"))) void* TAVO_AU_FACTORY_SYMBOL (JucePlugin_AUExportPrefix) (const void*)
{
    return createInstance();
}

extern "C" __attribute__ ((visibility ("default"))) void* JuceAUFactory (const void*)
{
    return createInstance();
}

#endif
