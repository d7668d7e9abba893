# Shared helpers for the project's targets.

set(HANGAR_ASSETS_DIR ${CMAKE_SOURCE_DIR}/assets)

# Warnings as errors on our own code only; dependencies come in as SYSTEM includes.
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O2 and above (GCC bug 105329).
function(hangar_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
                         $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# A folder's own include root: build/include/NAME holds only a link to src/<folder>, so a library
# sees its own headers and those of what it links, and an include of a library above it fails.
function(hangar_include_root name out)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# hangar_library(NAME folder-name DEPS ...): a static library of every .cpp in the current folder.
function(hangar_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no sources yet")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  hangar_include_root(${name} root)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${name} PUBLIC HANGAR_ASSETS_DIR="${HANGAR_ASSETS_DIR}")
  hangar_warnings(${name})
endfunction()

# hangar_test(NAME DEPS ...): a GoogleTest executable of every .cpp in the current folder, registered with CTest.
function(hangar_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hangar_test_support GTest::gtest GTest::gmock)
  hangar_warnings(${name})
  include(GoogleTest)
  # tests/support's main sets the headless SDL drivers.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
