# vq_add_layer(<target> DIRS <dir below Source>... LINK <libs>... [PCH <header>])
# Collects every source below the named folders into one static library.
function(vq_add_layer name)
  cmake_parse_arguments(L "" "PCH" "DIRS;LINK" ${ARGN})
  set(srcs)
  foreach(d IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/Source/${d}/*.cpp
      ${PROJECT_SOURCE_DIR}/Source/${d}/*.h
      ${PROJECT_SOURCE_DIR}/Source/${d}/*.ui)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(${name} PUBLIC ${L_LINK})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  # Designer forms (.ui) beside their sources are compiled by uic.
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON)
  if(L_PCH)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/${L_PCH})
  endif()
  set_property(GLOBAL APPEND PROPERTY VQ_LAYERS ${name})
endfunction()

# vq_add_layer_tests(<target> DIRS <dir below Tests>... LINK <libs>...)
function(vq_add_layer_tests name)
  cmake_parse_arguments(L "" "" "DIRS;LINK" ${ARGN})
  set(srcs)
  foreach(d IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/Tests/${d}/*.cpp
      ${PROJECT_SOURCE_DIR}/Tests/${d}/*.h
      ${PROJECT_SOURCE_DIR}/Tests/${d}/*.ui)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  foreach(lib IN LISTS L_LINK)
    if(NOT TARGET ${lib} AND lib MATCHES "^vq_")
      return()
    endif()
  endforeach()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE vq_test_support ${L_LINK})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON)
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestPch.h)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()
