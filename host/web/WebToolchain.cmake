# What the WebAssembly build uses in place of the machine's libraries (included from the top
# CMakeLists.txt under Emscripten).

# FriBiDi, built from its source (scripts/web fetches Debian's), so Persian is shaped as on the
# desktop.
set(TARROWDEN_FRIBIDI_SOURCE "" CACHE PATH "FriBiDi's source tree (its lib/ with the tables)")
if(NOT EXISTS "${TARROWDEN_FRIBIDI_SOURCE}/lib/fribidi.h")
  message(FATAL_ERROR "TARROWDEN_FRIBIDI_SOURCE must name FriBiDi's source tree "
                      "(scripts/web fetches it)")
endif()
enable_language(C)
set(fribidi_lib ${TARROWDEN_FRIBIDI_SOURCE}/lib)
set(fribidi_generated ${CMAKE_BINARY_DIR}/fribidi)
file(MAKE_DIRECTORY ${fribidi_generated})
file(WRITE ${fribidi_generated}/fribidi-config.h
     "#pragma once\n#define FRIBIDI \"fribidi\"\n#define FRIBIDI_NAME \"GNU FriBidi\"\n"
     "#define FRIBIDI_BUGREPORT \"\"\n#define FRIBIDI_VERSION \"1.0.8\"\n"
     "#define FRIBIDI_MAJOR_VERSION 1\n#define FRIBIDI_MINOR_VERSION 0\n"
     "#define FRIBIDI_MICRO_VERSION 8\n#define FRIBIDI_INTERFACE_VERSION 4\n"
     "#define FRIBIDI_INTERFACE_VERSION_STRING \"4\"\n#define FRIBIDI_SIZEOF_INT 4\n")
file(WRITE ${fribidi_generated}/config.h
     "#define HAVE_STDLIB_H 1\n#define HAVE_STRING_H 1\n#define HAVE_STRINGIZE 1\n"
     "#define STDC_HEADERS 1\n#define FRIBIDI_NO_DEPRECATED 1\n")
file(GLOB fribidi_sources ${fribidi_lib}/fribidi*.c)
list(FILTER fribidi_sources EXCLUDE REGEX ".*/fribidi-(char-sets.*|deprecated)\\.c$")
add_library(web_fribidi STATIC ${fribidi_sources})
target_include_directories(web_fribidi SYSTEM PUBLIC ${fribidi_lib} ${fribidi_generated})
target_compile_definitions(web_fribidi PRIVATE HAVE_CONFIG_H FRIBIDI_NO_DEPRECATED
                                               "FRIBIDI_ENTRY=extern")
# Its own code is not held to our warnings.
target_compile_options(web_fribidi PRIVATE -w)
add_library(PkgConfig::FRIBIDI ALIAS web_fribidi)

# nlohmann/json is headers only: the machine's, seen through a folder holding nothing else.
set(json_view ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_view})
if(NOT EXISTS ${json_view}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${json_view}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_view})

# The standard library pieces its libc++ (14) lacks, ahead of its own headers; its coroutines are
# the experimental ones, which the compiler warns of.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/host/web/libcxx)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game throws and catches (every hook's boundary catches): WebAssembly's own exceptions. A
# routine hands over to the one it awaits by a tail call.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
