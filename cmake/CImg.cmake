# The CImg image library (one header) of the recognition engine's image.
#
# vq_add_cimg(<target>)
#
# Debian's cimg-dev carries the header, but installing it pulls in more than 160 packages for one
# file. So the configure step fetches the package file alone with `apt-get download` into the
# build tree, checks its SHA-256 against the digest committed in Source/Recognition and extracts
# CImg.h with `dpkg-deb -x`; a failed download or another digest stops the configuration. The
# package's copyright file (CImg's licence) is copied beside the build's generated resources.
# The header is included only by the engine image's sources, without display and through libtiff
# (so that it never runs outside converters).

set(VQ_CIMG_DEB cimg-dev_3.2.1+dfsg-1_all.deb)
set(VQ_CIMG_VERSION 3.2.1+dfsg-1)

function(vq_add_cimg target)
  set(cimg_dir ${PROJECT_BINARY_DIR}/cimg)
  set(deb ${cimg_dir}/${VQ_CIMG_DEB})
  set(tree ${cimg_dir}/tree)
  set(apt_line "apt-get download cimg-dev=${VQ_CIMG_VERSION} (in ${cimg_dir})")
  file(STRINGS ${PROJECT_SOURCE_DIR}/Source/Recognition/cimg-dev.sha256 digest_line LIMIT_COUNT 1)
  string(REGEX MATCH "^[0-9a-f]+" expected "${digest_line}")

  file(MAKE_DIRECTORY ${cimg_dir})
  if(NOT EXISTS ${deb})
    find_program(VQ_APT_GET apt-get REQUIRED)
    message(STATUS "Fetching cimg-dev ${VQ_CIMG_VERSION}")
    execute_process(COMMAND ${VQ_APT_GET} download cimg-dev=${VQ_CIMG_VERSION}
      WORKING_DIRECTORY ${cimg_dir}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT EXISTS ${deb})
      file(REMOVE ${deb})
      message(FATAL_ERROR "Fetching the CImg header failed; run ${apt_line}:\n${output}")
    endif()
  endif()
  file(SHA256 ${deb} actual)
  if(NOT actual STREQUAL expected)
    file(REMOVE ${deb})
    file(REMOVE_RECURSE ${tree})
    message(FATAL_ERROR "The fetched ${VQ_CIMG_DEB} has the digest ${actual}, not the committed "
      "${expected}; run ${apt_line}.")
  endif()
  if(NOT EXISTS ${tree}/usr/include/CImg.h)
    find_program(VQ_DPKG_DEB dpkg-deb REQUIRED)
    execute_process(COMMAND ${VQ_DPKG_DEB} -x ${deb} ${tree} RESULT_VARIABLE result ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT EXISTS ${tree}/usr/include/CImg.h)
      file(REMOVE_RECURSE ${tree})
      message(FATAL_ERROR "dpkg-deb could not extract ${deb}:\n${output}")
    endif()
    # Only the header and its licence are used.
    file(REMOVE_RECURSE ${tree}/usr/include/plugins)
  endif()
  configure_file(${tree}/usr/share/doc/cimg-dev/copyright ${PROJECT_BINARY_DIR}/Generated/CImg/copyright COPYONLY)

  # The plugins are removed above, so the header is alone in its folder.
  target_include_directories(${target} SYSTEM PRIVATE ${tree}/usr/include)
endfunction()
