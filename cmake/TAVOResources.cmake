# The files compiled into the plug-ins: the factory bank, written at build time by the product's own
# generator, and the editor's pictures, drawn at build time. A console tool makes them and the
# source of namespace BinaryData; the tool links the product library but never the plug-ins, which
# link the embedded data.

juce_add_console_app(tavo_resource_tool PRODUCT_NAME "tavo_resource_tool")
target_sources(tavo_resource_tool PRIVATE
    "${CMAKE_SOURCE_DIR}/tools/resource-tool/ResourceTool.cpp"
    "${CMAKE_SOURCE_DIR}/tools/resource-tool/ProductPictures.cpp"
    "${CMAKE_SOURCE_DIR}/tools/resource-tool/BinaryDataSource.cpp"
    "${CMAKE_SOURCE_DIR}/tools/resource-tool/EmptyEmbeddedResources.cpp")
target_link_libraries(tavo_resource_tool PRIVATE
    tavo_product
    tavo_juce
    juce::juce_recommended_config_flags
    juce::juce_recommended_warning_flags)

set(TAVO_RESOURCE_DIR "${CMAKE_BINARY_DIR}/resources")
set(TAVO_RESOURCE_FILES
    "${TAVO_RESOURCE_DIR}/tavo_factory_bank.bin"
    "${TAVO_RESOURCE_DIR}/background.png"
    "${TAVO_RESOURCE_DIR}/tavologo_2.png"
    "${TAVO_RESOURCE_DIR}/logo-new.png"
    "${TAVO_RESOURCE_DIR}/morvek_mark.png"
    "${TAVO_RESOURCE_DIR}/logo_light.png")
set(TAVO_BINARY_DATA_SOURCE "${CMAKE_BINARY_DIR}/binary_data/BinaryData.cpp")

add_custom_command(OUTPUT ${TAVO_RESOURCE_FILES}
    COMMAND tavo_resource_tool resources "${TAVO_RESOURCE_DIR}"
    DEPENDS tavo_resource_tool
    COMMENT "Writing the factory bank and drawing the pictures"
    VERBATIM)

add_custom_command(OUTPUT "${TAVO_BINARY_DATA_SOURCE}"
    COMMAND tavo_resource_tool embed "${TAVO_RESOURCE_DIR}" "${TAVO_BINARY_DATA_SOURCE}"
    DEPENDS ${TAVO_RESOURCE_FILES} tavo_resource_tool
    COMMENT "Embedding the resources"
    VERBATIM)

add_library(tavo_binary_data STATIC "${TAVO_BINARY_DATA_SOURCE}")
target_include_directories(tavo_binary_data PRIVATE "${CMAKE_SOURCE_DIR}")
set_target_properties(tavo_binary_data PROPERTIES POSITION_INDEPENDENT_CODE ON)
