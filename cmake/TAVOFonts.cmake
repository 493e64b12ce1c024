# The editor's typefaces, embedded from the system's font packages: Manrope stands in for Avenir
# Next and DejaVu Sans Mono for Menlo, neither of which exists outside macOS. The files are found at
# configure time and their bytes compiled into a data library of their own (namespace KeloFontData,
# header KeloFontData.h), apart from the product's hand-declared BinaryData resources. Only the raw
# data and size symbols are used, never the generated name lookup.

set(TAVO_FONT_FOLDERS
    /usr/share/fonts/truetype/manrope
    /usr/share/fonts/opentype/manrope
    /usr/share/fonts/truetype/dejavu
    /usr/share/fonts/truetype/ttf-dejavu
    /usr/share/fonts/truetype
    /usr/share/fonts/opentype
    /usr/local/share/fonts)

# One row per font: its file name, the cache variable that holds its path, the package that has it.
set(TAVO_FONT_ROWS
    "Manrope-Regular.ttf|TAVO_FONT_MANROPE_REGULAR|fonts-manrope"
    "Manrope-Bold.ttf|TAVO_FONT_MANROPE_BOLD|fonts-manrope"
    "DejaVuSansMono.ttf|TAVO_FONT_DEJAVU_SANS_MONO|fonts-dejavu-core"
    "DejaVuSansMono-Bold.ttf|TAVO_FONT_DEJAVU_SANS_MONO_BOLD|fonts-dejavu-core")

set(TAVO_FONT_FILES)
foreach(row IN LISTS TAVO_FONT_ROWS)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 file_name)
    list(GET row 1 variable)
    list(GET row 2 package)

    find_file(${variable} NAMES "${file_name}" HINTS ${TAVO_FONT_FOLDERS}
        DOC "The font file ${file_name} the editor embeds (package ${package})")
    if(NOT ${variable} OR NOT EXISTS "${${variable}}")
        # Searched again on the next run, once the package is installed.
        unset(${variable} CACHE)
        message(FATAL_ERROR "The editor's font ${file_name} was not found: install the package "
            "${package} (tools/setup-system.sh does) or set ${variable} to the file's path.")
    endif()
    # Copied under its usual name: the embedded symbols are named after the file.
    configure_file("${${variable}}" "${CMAKE_BINARY_DIR}/fonts/${file_name}" COPYONLY)
    list(APPEND TAVO_FONT_FILES "${CMAKE_BINARY_DIR}/fonts/${file_name}")
endforeach()

juce_add_binary_data(tavo_font_data
    NAMESPACE KeloFontData
    HEADER_NAME KeloFontData.h
    SOURCES ${TAVO_FONT_FILES})

# The product library compiles the font layer against the generated header; linking it there makes
# every target that links the product (plug-ins, tests, tools) link the font data too.
target_link_libraries(tavo_product PRIVATE tavo_font_data)
