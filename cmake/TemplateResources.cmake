# The new-score template scores ":/templates/<file>", one for each entry of ":/SysTempl.dat"
# but the custom type, written at build time by Tools/TemplateGen through the score library.
# They form the object library vq_templates, which every program that opens a new score from
# a template links.

vq_add_generated_resources(vq_templates
  GENERATOR vq_template_gen
  SOURCES ${PROJECT_SOURCE_DIR}/Tools/TemplateGen/TemplateGen.cpp
  DIRECTORY Templates
  DESCRIPTION "the new-score template scores"
  INPUTS ${PROJECT_SOURCE_DIR}/Source/Resources/Setup/SysTempl.dat
  PROGRAMS vq_score_tests vq_ui_tests)
