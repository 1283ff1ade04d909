# Built-in data of the score set-up, embedded in vq_score as Qt resources:
# - ":/SysTempl.dat", the new-score templates, authored as text in Source/Resources/Setup;
# - ":/expressions.mdt", the dictionary of performance terms the expression dialog offers,
#   Latin-1 text in Source/Resources/Setup;
# - ":/tab_templates.dat", the built-in tablature tunings, one record a line between returns;
# - ":/instemp.dat" and ":/instemp_de.dat", the voice template in English and German, written
#   at build time from the one committed row table Source/Resources/Setup/VoiceTemplate.tsv.

if(NOT TARGET vq_score)
  return()
endif()

set(VQ_SETUP_DATA_DIR ${PROJECT_SOURCE_DIR}/Source/Resources/Setup)
set(VQ_SETUP_GENERATED_DIR ${PROJECT_BINARY_DIR}/Generated/Setup)

add_executable(vq_voice_template_gen ${PROJECT_SOURCE_DIR}/Tools/VoiceTemplateGen/VoiceTemplateGen.cpp)
vq_target_defaults(vq_voice_template_gen)

set(VQ_VOICE_TEMPLATE_EN ${VQ_SETUP_GENERATED_DIR}/instemp.dat)
set(VQ_VOICE_TEMPLATE_DE ${VQ_SETUP_GENERATED_DIR}/instemp_de.dat)
add_custom_command(
  OUTPUT ${VQ_VOICE_TEMPLATE_EN} ${VQ_VOICE_TEMPLATE_DE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_SETUP_GENERATED_DIR}
  COMMAND vq_voice_template_gen ${VQ_SETUP_DATA_DIR}/VoiceTemplate.tsv
          ${VQ_VOICE_TEMPLATE_EN} ${VQ_VOICE_TEMPLATE_DE}
  DEPENDS vq_voice_template_gen ${VQ_SETUP_DATA_DIR}/VoiceTemplate.tsv
  COMMENT "Generating the built-in voice templates"
  VERBATIM)

qt_add_resources(vq_score vq_setup_templates
  PREFIX /
  BASE ${VQ_SETUP_DATA_DIR}
  FILES ${VQ_SETUP_DATA_DIR}/SysTempl.dat ${VQ_SETUP_DATA_DIR}/expressions.mdt
        ${VQ_SETUP_DATA_DIR}/tab_templates.dat)
qt_add_resources(vq_score vq_setup_voice_templates
  PREFIX /
  BASE ${VQ_SETUP_GENERATED_DIR}
  FILES ${VQ_VOICE_TEMPLATE_EN} ${VQ_VOICE_TEMPLATE_DE})
