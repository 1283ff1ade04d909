# Trains DotNet for two epochs twice and fails unless both runs wrote the same bytes.
file(MAKE_DIRECTORY ${WORK})
foreach(run 1 2)
  execute_process(COMMAND ${TRAINER} ${TABLE} ${FACE} ${LIBERATION} dotNet ${WORK}/dotNet-${run}.f32
      --epochs 2 --samples 200 --seed 5
    RESULT_VARIABLE result ERROR_VARIABLE log)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the trainer failed:\n${log}")
  endif()
endforeach()
file(SHA256 ${WORK}/dotNet-1.f32 first)
file(SHA256 ${WORK}/dotNet-2.f32 second)
file(SIZE ${WORK}/dotNet-1.f32 size)
if(NOT first STREQUAL second OR NOT size EQUAL 532128)
  message(FATAL_ERROR "two runs differ (${first} / ${second}) or the size ${size} is not DotNet's")
endif()
message(STATUS "two runs: ${size} bytes, SHA-256 ${first}")
