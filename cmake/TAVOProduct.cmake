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
# Every target that links the product links the compiled JUCE modules after it.
target_link_libraries(tavo_product PUBLIC tavo_juce PRIVATE juce::juce_recommended_warning_flags)
# JUCE's headers cost more than most files' own code, so the files compile in batches of eight, each
# batch one translation unit: file-local names must therefore be unique across the library.
set_target_properties(tavo_product PROPERTIES POSITION_INDEPENDENT_CODE ON UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
# Position-independent code would otherwise keep every function with external linkage out of line
# (another shared object might replace it); nothing replaces the product's functions, so the
# compiler may inline them within a batch as it does in an executable.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(tavo_product PRIVATE -fno-semantic-interposition)
endif()
