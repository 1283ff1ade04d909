# Built-in data written at build time by Tools/SetupDataGen through the score library's own
# writers: the drum patterns ":/drum_patterns/<name>.vqd" and the default chord library
# ":/chords.dat". They form the object library vq_setup_data, which every program that reads
# the data links.

vq_add_generated_resources(vq_setup_data
  GENERATOR vq_setup_data_gen
  SOURCES
    ${PROJECT_SOURCE_DIR}/Tools/SetupDataGen/SetupDataGen.cpp
    ${PROJECT_SOURCE_DIR}/Tools/SetupDataGen/ChordShapes.cpp
  DIRECTORY SetupData
  DESCRIPTION "the built-in drum patterns and chord library"
  OUTPUTS chords.dat
  PROGRAMS vq_score_tests vq_ui_tests)
