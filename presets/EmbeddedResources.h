#pragma once

// The files compiled into the plug-in: the factory bank and the editor's five pictures. The build
// generates the definitions (BinaryData.cpp) from the files its resource tool makes; this header
// is written by hand so that product code can use the resources without a build-order cycle,
// which is why the sizes are link-time rather than compile-time constants.
//
// Resource names, in the order of namedResourceList, with their original file names:
//   tavo_factory_bank_bin  "tavo_factory_bank.bin"  the factory preset bank
//   background_png         "background.png"         1536 x 1024 RGB, the editor's background
//   tavologo_2_png         "tavologo_2.png"         946 x 294 RGBA, the logo the header tints
//   logonew_png            "logo-new.png"           1280 x 720 RGBA, the workspace logo
//   morvek_mark_png        "morvek_mark.png"        510 x 480 RGBA, the maker's mark
//   logo_light_png         "logo_light.png"         1536 x 1024 RGBA, the light logo
// Each resource's bytes are followed by one zero byte that its size does not count.
namespace BinaryData
{
    extern const char* tavo_factory_bank_bin;
    extern const int tavo_factory_bank_binSize;

    extern const char* background_png;
    extern const int background_pngSize;

    extern const char* tavologo_2_png;
    extern const int tavologo_2_pngSize;

    extern const char* logonew_png;
    extern const int logonew_pngSize;

    extern const char* morvek_mark_png;
    extern const int morvek_mark_pngSize;

    extern const char* logo_light_png;
    extern const int logo_light_pngSize;

    const int namedResourceListSize = 6;

    extern const char* namedResourceList[];
    extern const char* originalFilenames[];

    // The resource whose name hashes like resourceNameUTF8 (hash = hash * 31 + each byte taken as
    // a signed 8-bit value, modulo 2^32; the hash alone decides) and its size; null and a size of 0
    // for a null or empty name or no match.
    const char* getNamedResource (const char* resourceNameUTF8, int& dataSizeInBytes);

    // The original file name of the resource named exactly resourceNameUTF8; null for a null name
    // or no match.
    const char* getNamedResourceOriginalFilename (const char* resourceNameUTF8);
} // namespace BinaryData
