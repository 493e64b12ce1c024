# JUCE configuration shared by every target. The product library only sees JUCE's headers
# (JUCE's modules are compiled once per plug-in target), so the configuration macros must be
# identical everywhere.

set(TAVO_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_formats juce_audio_processors juce_audio_devices juce_audio_utils
    juce_dsp)

set(TAVO_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

add_library(tavo_juce_headers INTERFACE)
target_include_directories(tavo_juce_headers INTERFACE "${TAVO_JUCE_DIR}/modules")
target_compile_definitions(tavo_juce_headers INTERFACE
    ${TAVO_JUCE_DEFINITIONS}
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=0
    $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1>
    $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>)
foreach(module IN LISTS TAVO_JUCE_MODULES)
    target_compile_definitions(tavo_juce_headers INTERFACE JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

# JUCE's Linux font code includes FreeType's headers; macOS has no FreeType.
if(NOT APPLE)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TAVO_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
    target_include_directories(tavo_juce_headers INTERFACE ${TAVO_FREETYPE_INCLUDE_DIRS})
endif()

