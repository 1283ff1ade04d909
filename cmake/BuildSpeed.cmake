# What keeps a clean build cheap enough for a two-core CI machine (Tools/two-core-run.sh
# measures it).

# -O3 costs compile time that the benchmarks do not repay; libraries build at -O2.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Release flags" FORCE)

# lld links the large test programs several times faster than the default linker.
find_program(VQ_LLD NAMES ld.lld)
if(VQ_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# A unity build of the score library compiles its sources in batches of eight, so the model's
# headers are parsed once a batch rather than once a file: a clean build of vq_score held to two
# cores took 234-245 s instead of 349-555 s, and 321 CPU-seconds instead of 834, which is what a
# clean CI machine pays. On by default, so that a file-local name that two sources of the library
# share fails every build at once, not only CI's (give it one name, or share it in a header). An
# edit recompiles its whole batch: for long edit-and-build cycles configure -DVQ_UNITY_SCORE=OFF.
option(VQ_UNITY_SCORE "Build the score library as a unity build" ON)

function(vq_unity_layers)
  if(VQ_UNITY_SCORE AND TARGET vq_score)
    set_target_properties(vq_score PROPERTIES UNITY_BUILD ON)
  endif()
endfunction()
