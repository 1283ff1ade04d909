# Resources that a tool linking vq_score writes at build time. The tool links the score, so its
# output cannot be a resource of vq_score itself: it becomes an object library of its own,
# whose resource registers itself in every program that links it.
#
# vq_add_generated_resources(<library>
#   GENERATOR <tool target> SOURCES <tool sources...>
#   DIRECTORY <folder below Generated/> DESCRIPTION <what, for the build's messages>
#   [OUTPUTS <files the tool writes beside the .qrc, relative to the folder>...]
#   [INPUTS <files the tool reads>...]
#   [PROGRAMS <programs that link the library, where they are built>...])
#
# The tool is run with the folder as its argument and writes <stem>.qrc there, <stem> being
# the library's name without its "vq_"; rcc embeds it under the library's name. A build
# without vq_score makes none of this.
function(vq_add_generated_resources library)
  if(NOT TARGET vq_score)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "GENERATOR;DIRECTORY;DESCRIPTION"
    "SOURCES;OUTPUTS;INPUTS;PROGRAMS")

  string(REGEX REPLACE "^vq_" "" stem ${library})
  set(dir ${PROJECT_BINARY_DIR}/Generated/${ARG_DIRECTORY})
  set(qrc ${dir}/${stem}.qrc)
  set(cpp ${dir}/qrc_${stem}.cpp)
  list(TRANSFORM ARG_OUTPUTS PREPEND ${dir}/)

  add_executable(${ARG_GENERATOR} ${ARG_SOURCES})
  target_link_libraries(${ARG_GENERATOR} PRIVATE vq_score)
  vq_target_defaults(${ARG_GENERATOR})

  add_custom_command(
    OUTPUT ${qrc} ${ARG_OUTPUTS}
    COMMAND ${ARG_GENERATOR} ${dir}
    DEPENDS ${ARG_GENERATOR} ${ARG_INPUTS}
    COMMENT "Generating ${ARG_DESCRIPTION}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${cpp}
    COMMAND Qt6::rcc --name ${library} --output ${cpp} ${qrc}
    DEPENDS ${qrc} ${ARG_OUTPUTS}
    COMMENT "Embedding ${ARG_DESCRIPTION}"
    VERBATIM)

  add_library(${library} OBJECT ${cpp})
  target_link_libraries(${library} PUBLIC Qt6::Core)

  foreach(program IN LISTS ARG_PROGRAMS)
    if(TARGET ${program})
      target_link_libraries(${program} PRIVATE ${library})
    endif()
  endforeach()
endfunction()
