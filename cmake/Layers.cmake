# The layers of the program and the folders they own.
#
# vq_layer(<target> FOLDERS <folder below Source>... [LINK <libs>...] [QT <modules>...]
#          [PCH <header>])
#   Declares a layer. A source file belongs to the layer that names its folder or the nearest
#   folder above it, so a sub-folder can sit in another layer than its parent (the GUI services
#   below Mac/MacOthers/System, the dialog side of Mac/MacMFC/Properties). QT lists the Qt
#   modules the layer's headers and sources may include; LINK its libraries, the layers below
#   it among them.
# vq_include_rule(<folder> NOT <folder>... [EXCEPT <folder>...])
#   A direction inside a layer: no source below the first folder (below Source/) includes a
#   header below the others, but for headers below an EXCEPT folder (which lies below one of
#   them). Checked over Source/ only; a folder's tests may reach across to build and look at
#   what they test.
# vq_build_layers()
#   Assigns every file below Source/ and makes one static library per layer that has sources.
#   A file in no layer's folder stops the configure: every new folder must be placed.
# vq_layer_tests(<target> LAYER <layer> [LINK <libs>...] [MAIN core|gui|widgets]
#                [SHARDS <n>])
#   One test program for the layer: every test source below Tests/ whose folder mirrors one of
#   the layer's folders. It runs as SHARDS ctest entries (default 1), not one process a test.

function(vq_layer name)
  cmake_parse_arguments(L "" "PCH" "FOLDERS;LINK;QT" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VQ_LAYERS ${name})
  set_property(GLOBAL PROPERTY VQ_LAYER_${name}_FOLDERS ${L_FOLDERS})
  set_property(GLOBAL PROPERTY VQ_LAYER_${name}_LINK ${L_LINK})
  set_property(GLOBAL PROPERTY VQ_LAYER_${name}_QT ${L_QT})
  set_property(GLOBAL PROPERTY VQ_LAYER_${name}_PCH ${L_PCH})
  foreach(f IN LISTS L_FOLDERS)
    set_property(GLOBAL APPEND PROPERTY VQ_ALL_FOLDERS "${f}=${name}")
  endforeach()
endfunction()

# The layer owning a path relative to Source/ (or Tests/): the longest folder prefix wins.
function(vq_layer_of rel out)
  get_property(pairs GLOBAL PROPERTY VQ_ALL_FOLDERS)
  get_filename_component(dir "${rel}" DIRECTORY)
  set(best "")
  set(best_len -1)
  foreach(pair IN LISTS pairs)
    string(REPLACE "=" ";" kv "${pair}")
    list(GET kv 0 folder)
    list(GET kv 1 layer)
    string(LENGTH "${folder}" len)
    if(dir STREQUAL folder OR dir MATCHES "^${folder}/")
      if(len GREATER best_len)
        set(best "${layer}")
        set(best_len ${len})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(vq_include_rule folder)
  cmake_parse_arguments(R "" "" "NOT;EXCEPT" ${ARGN})
  if(NOT R_NOT OR R_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vq_include_rule(${folder} ${ARGN}): give the folders after NOT")
  endif()
  # A misspelt folder would make a rule that never fails, or an exception that never applies.
  foreach(f IN LISTS folder R_NOT R_EXCEPT)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/Source/${f})
      message(FATAL_ERROR "vq_include_rule: no folder Source/${f}")
    endif()
  endforeach()
  foreach(e IN LISTS R_EXCEPT)
    set(inside FALSE)
    foreach(f IN LISTS R_NOT)
      if(e MATCHES "^${f}/")
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      message(FATAL_ERROR "vq_include_rule(${folder}): the exception ${e} lies below no folder after NOT")
    endif()
  endforeach()
  list(JOIN R_NOT "," text)
  list(JOIN R_EXCEPT "," except_text)
  set_property(GLOBAL APPEND PROPERTY VQ_INCLUDE_RULES "${folder}=${text}|${except_text}")
endfunction()

function(vq_build_layers)
  file(GLOB_RECURSE all RELATIVE ${PROJECT_SOURCE_DIR}/Source CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/Source/*.cpp ${PROJECT_SOURCE_DIR}/Source/*.h ${PROJECT_SOURCE_DIR}/Source/*.ui)
  get_property(layers GLOBAL PROPERTY VQ_LAYERS)
  set(orphans)
  foreach(rel IN LISTS all)
    vq_layer_of("${rel}" layer)
    if(layer STREQUAL "")
      list(APPEND orphans "${rel}")
    else()
      list(APPEND srcs_${layer} ${PROJECT_SOURCE_DIR}/Source/${rel})
    endif()
  endforeach()
  if(orphans)
    list(JOIN orphans "\n  " text)
    message(FATAL_ERROR "These sources lie in no layer's folder (see cmake/Layers.cmake):\n  ${text}")
  endif()

  # The map the include-direction test reads: one line a folder, what each layer may use, and
  # the directions inside layers.
  set(map "")
  get_property(pairs GLOBAL PROPERTY VQ_ALL_FOLDERS)
  foreach(pair IN LISTS pairs)
    string(APPEND map "folder ${pair}\n")
  endforeach()
  get_property(rules GLOBAL PROPERTY VQ_INCLUDE_RULES)
  foreach(rule IN LISTS rules)
    string(APPEND map "rule ${rule}\n")
  endforeach()

  foreach(name IN LISTS layers)
    get_property(link GLOBAL PROPERTY VQ_LAYER_${name}_LINK)
    get_property(qt GLOBAL PROPERTY VQ_LAYER_${name}_QT)
    get_property(pch GLOBAL PROPERTY VQ_LAYER_${name}_PCH)
    vq_layer_closure(${name} below)
    list(JOIN below "," below_text)
    list(JOIN qt "," qt_text)
    string(APPEND map "layer ${name}=${below_text}|${qt_text}\n")
    if(NOT srcs_${name})
      continue()
    endif()
    add_library(${name} STATIC ${srcs_${name}})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Source)
    target_link_libraries(${name} PUBLIC ${link})
    vq_target_defaults(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON)
    if(pch)
      target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/${pch})
    endif()
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/LayerMap.txt "${map}")
endfunction()

# Every layer a layer may use: itself and, transitively, the layers it links.
function(vq_layer_closure name out)
  set(result ${name})
  set(todo ${name})
  while(todo)
    list(POP_FRONT todo cur)
    get_property(link GLOBAL PROPERTY VQ_LAYER_${cur}_LINK)
    foreach(l IN LISTS link)
      get_property(is_layer GLOBAL PROPERTY VQ_LAYER_${l}_FOLDERS SET)
      if(is_layer AND NOT l IN_LIST result)
        list(APPEND result ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Flags every target of the project shares.
function(vq_target_defaults name)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(VQ_WERROR)
    target_compile_options(${name} PRIVATE -Werror)
    # In the sanitizer build only, GCC 12 reports maybe-uninitialized inside std::function as
    # std::regex uses it, and array-bounds on reads that a size check guards (the instrumentation
    # hides the check from the analysis): known false reports, kept as warnings there.
    if(VQ_SANITIZE OR VQ_TSAN)
      target_compile_options(${name} PRIVATE -Wno-error=maybe-uninitialized -Wno-error=array-bounds)
    endif()
  endif()
endfunction()

function(vq_layer_tests name)
  cmake_parse_arguments(L "" "LAYER;MAIN;SHARDS" "LINK" ${ARGN})
  if(NOT TARGET ${L_LAYER})
    return()
  endif()
  file(GLOB_RECURSE all RELATIVE ${PROJECT_SOURCE_DIR}/Tests CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/Tests/*.cpp ${PROJECT_SOURCE_DIR}/Tests/*.h ${PROJECT_SOURCE_DIR}/Tests/*.ui)
  set(srcs)
  foreach(rel IN LISTS all)
    # Test tools (Tool/ folders) are programs of their own.
    if(rel MATCHES "^(Support|Fuzz|Benchmarks)/" OR rel MATCHES "/Tool/")
      continue()
    endif()
    vq_layer_of("${rel}" layer)
    if(layer STREQUAL L_LAYER)
      list(APPEND srcs ${PROJECT_SOURCE_DIR}/Tests/${rel})
    endif()
  endforeach()
  if(NOT srcs)
    return()
  endif()
  if(NOT L_MAIN)
    set(L_MAIN gui)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE vq_test_main_${L_MAIN} ${L_LAYER} ${L_LINK})
  vq_target_defaults(${name})
  vq_test_flags(${name})
  # Tests find their committed inputs (fuzz corpora, catalogues) under this folder. The path
  # sits in a generated header that only its users include, not on every compile line, so the
  # compiler cache serves the other objects to any checkout of the tree.
  vq_tests_dir_header()
  target_include_directories(${name} PRIVATE ${VQ_TESTS_DIR_INCLUDE})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON)
  if(L_MAIN STREQUAL "core")
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Pch/TestCore.h)
  elseif(L_MAIN STREQUAL "gui")
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Pch/TestGui.h)
  else()
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Pch/TestWidgets.h)
  endif()
  vq_add_test_program(${name} ${L_SHARDS})
endfunction()

# Writes TestsDir.h (VQ_TESTS_DIR, the committed test inputs' folder) once per build tree.
function(vq_tests_dir_header)
  set(dir ${CMAKE_BINARY_DIR}/Generated/Tests)
  file(CONFIGURE OUTPUT ${dir}/TestsDir.h
       CONTENT "#pragma once\n#define VQ_TESTS_DIR \"${PROJECT_SOURCE_DIR}/Tests\"\n")
  set(VQ_TESTS_DIR_INCLUDE ${dir} PARENT_SCOPE)
endfunction()

# A test program as a few ctest entries: one process runs a whole shard of its tests, which
# costs far less than one process a test. GoogleTest's own sharding splits the tests.
function(vq_add_test_program name)
  set(shards ${ARGN})
  if(NOT shards)
    set(shards 1)
  endif()
  # A sanitizer build runs its tests several times slower: the limit, there only to end a hang,
  # is longer.
  if(VQ_SANITIZE OR VQ_TSAN)
    set(timeout 1800)
  else()
    set(timeout 600)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    if(shards EQUAL 1)
      set(test_name ${name})
    else()
      set(test_name ${name}_${i})
    endif()
    add_test(NAME ${test_name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}"
      TIMEOUT ${timeout})
  endforeach()
endfunction()

# Tests are compiled for speed of building: they exercise the libraries, which keep their
# optimisation. The sanitizer build keeps its own flags.
function(vq_test_flags name)
  if(NOT VQ_SANITIZE AND NOT VQ_TSAN AND NOT VQ_FUZZ)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O0>)
  endif()
endfunction()
