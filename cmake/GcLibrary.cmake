# One library per top-level folder; sources are picked up by glob so that adding a file
# needs no edit here.
set(GC_WARNINGS -Wall -Wextra -Wpedantic)
# CI builds with warnings as errors; a developer's build only shows them.
if(GC_WERROR)
  list(APPEND GC_WARNINGS -Werror)
endif()

# A target sees its own folder and the folders of the targets it links, never the whole source
# tree: its folder is linked into an include directory of the target's own (build/include/<target>/),
# so that an include from a layer the target does not link fails to compile. Includes keep their
# full form ("engine/core/World.h"). Sub-folders named after EXCLUDE (libraries of their own) are
# left out: the folder's entries are then linked one by one, and a new entry re-runs the configure.
function(gc_include_folder name folder scope)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(dir "${CMAKE_BINARY_DIR}/include/${name}")
  set(link "${dir}/${folder}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT ARG_EXCLUDE)
    if(NOT IS_SYMLINK "${link}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
    endif()
  else()
    # Links only, never what they point to: a whole-folder link from before, then the old entries.
    if(IS_SYMLINK "${link}")
      file(REMOVE "${link}")
    endif()
    file(MAKE_DIRECTORY "${link}")
    file(GLOB old LIST_DIRECTORIES true "${link}/*")
    foreach(entry ${old})
      if(IS_SYMLINK "${entry}")
        file(REMOVE "${entry}")
      endif()
    endforeach()
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/${folder}" "${CMAKE_SOURCE_DIR}/${folder}/*")
    foreach(entry ${entries})
      if(NOT entry IN_LIST ARG_EXCLUDE)
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}/${entry}" "${link}/${entry}" SYMBOLIC)
      endif()
    endforeach()
  endif()
  target_include_directories(${name} ${scope} "${dir}")
endfunction()

# EXCLUDE names sub-folders that form libraries of their own. DEPS are part of the folder's
# interface (its headers include them); PRIVATE_DEPS only its sources use, so that a library above
# does not see them (linking still carries them, as these are static libraries).
function(gc_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    gc_include_folder(${name} ${folder} PUBLIC EXCLUDE ${ARG_EXCLUDE})
    target_compile_options(${name} PRIVATE ${GC_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    # Header-only (or not yet started) folder.
    add_library(${name} INTERFACE)
    gc_include_folder(${name} ${folder} INTERFACE EXCLUDE ${ARG_EXCLUDE})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# A test program per folder under tests/, registered with CTest test by test. Like a library, it
# sees its own folder, the test support folder (tests/support/, through gc_testsupport) and the
# folders of what it links (DEPS), never the whole source tree; SHARES names the other test
# folders whose helpers it includes.
function(gc_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;SHARES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/NoOutsideNetwork.cpp")
  gc_include_folder(${name} tests/${folder} PRIVATE)
  foreach(shared ${ARG_SHARES})
    gc_include_folder(${name} tests/${shared} PRIVATE)
  endforeach()
  target_compile_options(${name} PRIVATE ${GC_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} gc_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "GAMINGCLUB_ASSETS=${GC_ASSETS_DIR}")
endfunction()
