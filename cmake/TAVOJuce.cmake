# JUCE, compiled once per build configuration. JUCE's module targets normally compile the modules'
# sources again in every target that links them (each plug-in, the tests, every tool). Here their
# sources move into one static library, tavo_juce, which every target links; the module targets keep
# only their include folders, definitions and system libraries. The configuration macros live here
# alone, so the library and every target that links it see the same ones.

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

add_library(tavo_juce STATIC)
foreach(module IN LISTS TAVO_JUCE_MODULES)
    get_target_property(module_sources ${module} INTERFACE_SOURCES)
    if(module_sources)
        target_sources(tavo_juce PRIVATE ${module_sources})
    endif()
    # Kept for the plug-in loader check, which compiles this one module again with plug-in hosting.
    set_property(GLOBAL PROPERTY TAVO_JUCE_SOURCES_${module} "${module_sources}")
    set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES "")
endforeach()

# Linking the module targets now brings their include folders, definitions and system libraries.
list(TRANSFORM TAVO_JUCE_MODULES PREPEND "juce::" OUTPUT_VARIABLE tavo_juce_module_targets)
target_link_libraries(tavo_juce
    PUBLIC
        tavo_juce_headers
        ${tavo_juce_module_targets}
    PRIVATE
        juce::juce_recommended_config_flags)
# Debian's JUCE tree has no bundled image or compression libraries.
if(NOT APPLE)
    target_link_libraries(tavo_juce PUBLIC z png jpeg)
endif()
# The plug-ins are shared objects: position-independent, and JUCE's symbols stay inside each binary
# so that two JUCE plug-ins in one host never resolve to each other's copy.
set_target_properties(tavo_juce PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

