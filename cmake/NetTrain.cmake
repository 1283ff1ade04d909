# The trainer of the classifier nets' weights (Tools/NetTrain): a program of its own that links the
# engine but not the weights it writes, so it builds before any weight file exists. Its renderer is
# a library the tests link, to measure the trained nets on symbols drawn with other seeds.
# Regenerating the weights is a manual step (docs/architecture.md, "Classifier weights"), not part
# of the build.

if(TARGET vq_recognition)
  set(dir ${PROJECT_SOURCE_DIR}/Tools/NetTrain)
  add_library(vq_nettrain_render STATIC ${dir}/Renderer.cpp ${dir}/Renderer.h ${dir}/Trainer.cpp ${dir}/Trainer.h
    ${dir}/ArrayNet.h)
  target_include_directories(vq_nettrain_render PUBLIC ${dir} ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_nettrain_render PUBLIC vq_recognition Qt6::Gui)
  # The same bytes on every run: no contracted multiply-adds, no fast-math.
  target_compile_options(vq_nettrain_render PRIVATE -ffp-contract=off)
  vq_target_defaults(vq_nettrain_render)

  add_executable(vq_nettrain ${dir}/NetTrain.cpp)
  target_link_libraries(vq_nettrain PRIVATE vq_nettrain_render)
  target_compile_options(vq_nettrain PRIVATE -ffp-contract=off)
  vq_target_defaults(vq_nettrain)

  set(VQ_NETTRAIN_TABLE ${dir}/Renders.tsv)
  set(VQ_NETTRAIN_NOTATION_FACE ${PROJECT_BINARY_DIR}/Generated/Fonts/Dravik12.ttf)
  set(VQ_NETTRAIN_LIBERATION /usr/share/fonts/truetype/liberation2)
endif()
