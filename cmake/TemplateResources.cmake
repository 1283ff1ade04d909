# The new-score template scores ":/templates/<file>", one for each entry of ":/SysTempl.dat"
# but the custom type, written at build time by Tools/TemplateGen through the score library.
# The tool links vq_score, so the scores cannot be a resource of vq_score itself: they form the
# object library vq_templates, which every program that opens a new score from a template
# links (its resource registers itself when linked).

if(NOT TARGET vq_score)
  return()
endif()

set(VQ_TEMPLATES_GENERATED_DIR ${PROJECT_BINARY_DIR}/Generated/Templates)

add_executable(vq_template_gen ${PROJECT_SOURCE_DIR}/Tools/TemplateGen/TemplateGen.cpp)
target_link_libraries(vq_template_gen PRIVATE vq_score)
vq_target_defaults(vq_template_gen)

set(VQ_TEMPLATES_QRC ${VQ_TEMPLATES_GENERATED_DIR}/templates.qrc)
set(VQ_TEMPLATES_CPP ${VQ_TEMPLATES_GENERATED_DIR}/qrc_templates.cpp)
add_custom_command(
  OUTPUT ${VQ_TEMPLATES_QRC}
  COMMAND vq_template_gen ${VQ_TEMPLATES_GENERATED_DIR}
  DEPENDS vq_template_gen ${PROJECT_SOURCE_DIR}/Source/Resources/Setup/SysTempl.dat
  COMMENT "Generating the new-score template scores"
  VERBATIM)
add_custom_command(
  OUTPUT ${VQ_TEMPLATES_CPP}
  COMMAND Qt6::rcc --name vq_templates --output ${VQ_TEMPLATES_CPP} ${VQ_TEMPLATES_QRC}
  DEPENDS ${VQ_TEMPLATES_QRC}
  COMMENT "Embedding the new-score template scores"
  VERBATIM)

add_library(vq_templates OBJECT ${VQ_TEMPLATES_CPP})
target_link_libraries(vq_templates PUBLIC Qt6::Core)

foreach(program IN ITEMS vq_score_tests vq_ui_tests)
  if(TARGET ${program})
    target_link_libraries(${program} PRIVATE vq_templates)
  endif()
endforeach()
