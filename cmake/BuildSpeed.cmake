# What keeps a clean build cheap enough for a two-core CI machine (Tools/two-core-run.sh
# measures it).

# -O3 costs compile time that the benchmarks do not repay; libraries build at -O2.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Release flags" FORCE)

# lld links the large test programs several times faster than the default linker.
find_program(VQ_LLD NAMES ld.lld)
if(VQ_LLD)
  add_link_options(-fuse-ld=lld)
endif()
