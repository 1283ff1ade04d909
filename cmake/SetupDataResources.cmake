# Built-in data written at build time by Tools/SetupDataGen through the score library's own
# writers: the drum patterns ":/drum_patterns/<name>.vqd" and the default chord library
# ":/chords.dat". The tool links vq_score, so the data cannot be a resource of vq_score itself:
# it is the object library vq_setup_data, which every program that reads the data links
# (its resource registers itself when linked).

if(NOT TARGET vq_score)
  return()
endif()

set(VQ_SETUP_DATA_GENERATED_DIR ${PROJECT_BINARY_DIR}/Generated/SetupData)

add_executable(vq_setup_data_gen
  ${PROJECT_SOURCE_DIR}/Tools/SetupDataGen/SetupDataGen.cpp
  ${PROJECT_SOURCE_DIR}/Tools/SetupDataGen/ChordShapes.cpp)
target_link_libraries(vq_setup_data_gen PRIVATE vq_score)
vq_target_defaults(vq_setup_data_gen)

set(VQ_SETUP_DATA_QRC ${VQ_SETUP_DATA_GENERATED_DIR}/setup_data.qrc)
set(VQ_SETUP_DATA_CPP ${VQ_SETUP_DATA_GENERATED_DIR}/qrc_setup_data.cpp)
add_custom_command(
  OUTPUT ${VQ_SETUP_DATA_QRC} ${VQ_SETUP_DATA_GENERATED_DIR}/chords.dat
  COMMAND vq_setup_data_gen ${VQ_SETUP_DATA_GENERATED_DIR}
  DEPENDS vq_setup_data_gen
  COMMENT "Generating the built-in drum patterns and chord library"
  VERBATIM)
add_custom_command(
  OUTPUT ${VQ_SETUP_DATA_CPP}
  COMMAND Qt6::rcc --name vq_setup_data --output ${VQ_SETUP_DATA_CPP} ${VQ_SETUP_DATA_QRC}
  DEPENDS ${VQ_SETUP_DATA_QRC} ${VQ_SETUP_DATA_GENERATED_DIR}/chords.dat
  COMMENT "Embedding the built-in drum patterns and chord library"
  VERBATIM)

add_library(vq_setup_data OBJECT ${VQ_SETUP_DATA_CPP})
target_link_libraries(vq_setup_data PUBLIC Qt6::Core)

if(TARGET vq_score_tests)
  target_link_libraries(vq_score_tests PRIVATE vq_setup_data)
endif()
