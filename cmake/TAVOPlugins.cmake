# The two deliverables. They share every source; only the entry file's macros differ.

set(TAVO_FORMATS VST3 LV2 Standalone)
if(APPLE)
    list(APPEND TAVO_FORMATS AU)
endif()

set(TAVO_PLUGIN_TARGETS)

function(tavo_add_deliverable target product_name plugin_code bundle_id lv2_uri)
    # Audio Unit factory function: MV_TAVOAUFactory, MV_TAVO_MIDIAUFactory.
    string(MAKE_C_IDENTIFIER "${product_name}" au_name)
    juce_add_plugin(${target}
        PRODUCT_NAME "${product_name}"
        COMPANY_NAME "Morvek Audio"
        COMPANY_WEBSITE "https://morvek-audio.example"
        BUNDLE_ID "${bundle_id}"
        PLUGIN_MANUFACTURER_CODE Mrvk
        PLUGIN_CODE ${plugin_code}
        FORMATS ${TAVO_FORMATS}
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT TRUE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS TRUE
        VST3_CATEGORIES Fx Filter
        AU_MAIN_TYPE kAudioUnitType_MusicEffect
        LV2URI "${lv2_uri}"
        AU_EXPORT_PREFIX "MV_${au_name}AU"
        COPY_PLUGIN_AFTER_BUILD FALSE)

    target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/core/PluginEntry.cpp")

    # The wrappers call the product's entry; the product library links the compiled JUCE modules
    # after itself, so the modules come last on every wrapper's link line.
    foreach(format IN LISTS TAVO_FORMATS)
        target_link_libraries(${target}_${format} PRIVATE tavo_product)
    endforeach()

    # The Audio Unit entry points, in each plug-in binary; the macOS wrapper exports its own.
    if(NOT APPLE)
        foreach(format VST3 LV2)
            target_sources(${target}_${format} PRIVATE "${CMAKE_SOURCE_DIR}/core/AudioUnitEntry.cpp")
            target_include_directories(${target}_${format} PRIVATE "${CMAKE_SOURCE_DIR}")
            target_compile_definitions(${target}_${format} PRIVATE TAVO_AU_NAME=${au_name} "TAVO_BUNDLE_ID=\"${bundle_id}\"")
        endforeach()
    endif()
    # The wrappers compile against the shared code's configuration: JUCE's (from tavo_juce) and the
    # plug-in's own macros.
    target_compile_definitions(${target} PUBLIC "JucePlugin_LV2URI=\"${lv2_uri}\"")
    target_link_libraries(${target}
        PRIVATE
            tavo_product
            tavo_binary_data
        PUBLIC
            tavo_juce
            juce::juce_recommended_config_flags)

    set(TAVO_PLUGIN_TARGETS ${TAVO_PLUGIN_TARGETS} ${target} PARENT_SCOPE)
endfunction()

tavo_add_deliverable(TAVO "TAVO" Tavo com.morvek-audio.tavo "urn:morvek-audio:tavo")
tavo_add_deliverable(TAVO_MIDI "TAVO MIDI" Tavm com.morvek-audio.tavo-midi "urn:morvek-audio:tavo-midi")
