# The notation face ":/fonts/Dravik12.ttf", embedded into the library that draws.
#
# vq_add_font_resource(<target>)
#
# The face is derived from Bravura (SIL Open Font License 1.1), shipped by the npm package
# @vexflow-fonts/bravura. At configure time `npm pack` fetches that exact version into the build
# tree and its digest is checked against the integrity committed in Source/Resources/Fonts; a
# failed fetch or another digest stops the configuration. At build time make_dravik12.py (on
# fontTools, run by Debian's python3: python3-fonttools) writes the TrueType face from the
# package's outlines, the mapping table DravikGlyphs.tsv and the glyph table in
# Source/Score/Drawing/DravikFont.h, and rcc compiles it into the target. The face's licence
# text (the OFL with the source face's copyright notice) is copied beside the generated face.

set(VQ_BRAVURA_PACKAGE "@vexflow-fonts/bravura")
set(VQ_BRAVURA_VERSION "1.0.2")

function(vq_add_font_resource target)
  set(fonts_dir ${PROJECT_SOURCE_DIR}/Source/Resources/Fonts)
  set(generator ${fonts_dir}/make_dravik12.py)
  set(integrity ${fonts_dir}/bravura-${VQ_BRAVURA_VERSION}.integrity)
  set(npm_dir ${PROJECT_BINARY_DIR}/npm)
  set(tarball ${npm_dir}/vexflow-fonts-bravura-${VQ_BRAVURA_VERSION}.tgz)
  set(package_dir ${npm_dir}/bravura-${VQ_BRAVURA_VERSION})
  set(out_dir ${PROJECT_BINARY_DIR}/Generated/Fonts)

  # The first python3 on the PATH may be another installation without Debian's modules.
  find_program(VQ_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  execute_process(COMMAND ${VQ_DEBIAN_PYTHON} -c "import fontTools.fontBuilder, fontTools.pens.cu2quPen"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${VQ_DEBIAN_PYTHON} cannot import fontTools: run Tools/install-deps.sh "
      "(Debian package python3-fonttools).")
  endif()
  find_program(VQ_NPM npm REQUIRED)

  file(MAKE_DIRECTORY ${npm_dir})
  if(NOT EXISTS ${tarball})
    message(STATUS "Fetching ${VQ_BRAVURA_PACKAGE}@${VQ_BRAVURA_VERSION}")
    execute_process(COMMAND ${VQ_NPM} pack "${VQ_BRAVURA_PACKAGE}@${VQ_BRAVURA_VERSION}" --silent
      WORKING_DIRECTORY ${npm_dir}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT EXISTS ${tarball})
      file(REMOVE ${tarball})
      message(FATAL_ERROR "npm pack ${VQ_BRAVURA_PACKAGE}@${VQ_BRAVURA_VERSION} failed:\n${output}")
    endif()
  endif()
  execute_process(COMMAND ${VQ_DEBIAN_PYTHON} ${generator} verify ${tarball} ${integrity}
    RESULT_VARIABLE result ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    file(REMOVE ${tarball})
    file(REMOVE_RECURSE ${package_dir})
    message(FATAL_ERROR "The fetched font package is not the one committed:\n${output}")
  endif()
  if(NOT EXISTS ${package_dir}/package/bravura.otf OR NOT EXISTS ${package_dir}/package/metadata.json)
    file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${package_dir}
      PATTERNS package/bravura.otf package/metadata.json)
  endif()

  set(font ${out_dir}/Dravik12.ttf)
  set(licence ${fonts_dir}/OFL.txt)
  set(table ${fonts_dir}/DravikGlyphs.tsv)
  set(header ${PROJECT_SOURCE_DIR}/Source/Score/Drawing/DravikFont.h)
  add_custom_command(
    OUTPUT ${font} ${out_dir}/OFL.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${VQ_DEBIAN_PYTHON} ${generator} build ${package_dir}/package/bravura.otf
      ${package_dir}/package/metadata.json ${table} ${header} ${font}
    COMMAND ${CMAKE_COMMAND} -E copy ${licence} ${out_dir}/OFL.txt
    DEPENDS ${generator} ${table} ${header} ${licence} ${package_dir}/package/bravura.otf
      ${package_dir}/package/metadata.json
    COMMENT "Generating the notation face Dravik12"
    VERBATIM)
  qt_add_resources(${target} vq_notation_font
    PREFIX /fonts
    BASE ${out_dir}
    FILES ${font})
endfunction()
