# The product code: one static library, compiled once, linked by both deliverables and the tests.

file(GLOB_RECURSE TAVO_PRODUCT_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/core/*.cpp"
    "${CMAKE_SOURCE_DIR}/parameters/*.cpp"
    "${CMAKE_SOURCE_DIR}/engine/*.cpp"
    "${CMAKE_SOURCE_DIR}/presets/*.cpp"
    "${CMAKE_SOURCE_DIR}/ui/*.cpp")
# The plug-in entries differ per deliverable and are compiled into each plug-in target.
list(FILTER TAVO_PRODUCT_SOURCES EXCLUDE REGEX "/core/(PluginEntry|AudioUnitEntry)\\.cpp$")

add_library(tavo_product STATIC ${TAVO_PRODUCT_SOURCES})
target_include_directories(tavo_product PUBLIC "${CMAKE_SOURCE_DIR}")
# JUCE's headers are configured privately: the plug-in targets bring their own module
# configuration, and the tests link tavo_juce_headers themselves.
target_link_libraries(tavo_product PRIVATE tavo_juce_headers juce::juce_recommended_warning_flags)
set_target_properties(tavo_product PROPERTIES POSITION_INDEPENDENT_CODE ON)
