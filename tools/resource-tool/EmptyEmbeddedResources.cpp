// The resource tool makes the embedded resources, so it links before they exist. The product
// library's image and factory-bank loaders refer to them, and the tool links whole batches of the
// library, so these empty definitions stand in; the tool itself never reads a resource.
#include "presets/EmbeddedResources.h"

namespace BinaryData
{
    const char* tavo_factory_bank_bin = "";
    const int tavo_factory_bank_binSize = 0;
    const char* background_png = "";
    const int background_pngSize = 0;
    const char* tavologo_2_png = "";
    const int tavologo_2_pngSize = 0;
    const char* logonew_png = "";
    const int logonew_pngSize = 0;
    const char* morvek_mark_png = "";
    const int morvek_mark_pngSize = 0;
    const char* logo_light_png = "";
    const int logo_light_pngSize = 0;

    const char* namedResourceList[namedResourceListSize] {};
    const char* originalFilenames[namedResourceListSize] {};

    const char* getNamedResource (const char*, int& dataSizeInBytes)
    {
        dataSizeInBytes = 0;
        return nullptr;
    }

    const char* getNamedResourceOriginalFilename (const char*) { return nullptr; }
} // namespace BinaryData
