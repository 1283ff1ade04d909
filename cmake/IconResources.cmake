# The image and cursor files that the bitmap table names, made at build time by
# Tools/ResourceGen from the committed manifests in Source/Resources/Icons and compiled by rcc
# into one binary resource file beside the programs, which registers it at start
# (QResource::registerResource), so the artwork can be replaced without a rebuild.
#
# The cursors and the images are composed from the notation face Dravik12 (built by FontResource.cmake) and
# Liberation Serif (Debian package fonts-liberation2); the interface pictures of tool bars, task
# window and dialogs are recoloured from the breeze icon theme (Debian package breeze-icon-theme,
# LGPL-3+), whose licence texts and notice are copied beside the resource file.

set(VQ_ICONS_DIR ${PROJECT_BINARY_DIR}/Generated/Icons)
set(VQ_ICONS_RCC ${PROJECT_BINARY_DIR}/vq_icons.rcc)
set(VQ_LIBERATION_DIR /usr/share/fonts/truetype/liberation2)
if(NOT EXISTS ${VQ_LIBERATION_DIR}/LiberationSerif-Regular.ttf)
  message(FATAL_ERROR "Liberation Serif is missing: run Tools/install-deps.sh (Debian package fonts-liberation2).")
endif()
set(VQ_ICON_THEME_DIR /usr/share/icons/breeze)
if(NOT EXISTS ${VQ_ICON_THEME_DIR}/actions/22/edit-copy.svg)
  message(FATAL_ERROR "The breeze icon theme is missing: run Tools/install-deps.sh (Debian package breeze-icon-theme).")
endif()
set(VQ_ICON_LICENCES
  ${PROJECT_SOURCE_DIR}/Source/Resources/Icons/Licences/BREEZE-NOTICE.txt
  ${PROJECT_SOURCE_DIR}/Source/Resources/Icons/Licences/LGPL-3.txt
  ${PROJECT_SOURCE_DIR}/Source/Resources/Icons/Licences/GPL-3.txt)

add_executable(vq_resource_gen ${PROJECT_SOURCE_DIR}/Tools/ResourceGen/ResourceGen.cpp)
target_link_libraries(vq_resource_gen PRIVATE Qt6::Gui Qt6::Svg)

# Written by the notation face's rule (FontResource.cmake). The face is compiled into a resource
# object of its own, which the score library's users link, so building the score library does
# not make it: the icon rule names the file.
set(notation_face ${PROJECT_BINARY_DIR}/Generated/Fonts/Dravik12.ttf)
set(manifest ${PROJECT_SOURCE_DIR}/Source/Resources/Icons/Cursors.tsv)
set(image_manifest ${PROJECT_SOURCE_DIR}/Source/Resources/Icons/PaletteImages.tsv)
set(state_manifest ${PROJECT_SOURCE_DIR}/Source/Resources/Icons/StateImages.tsv)
add_custom_command(
  OUTPUT ${VQ_ICONS_RCC}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VQ_ICONS_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_ICONS_DIR}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:vq_resource_gen> ${manifest} ${image_manifest} ${state_manifest}
    ${notation_face}
    ${VQ_LIBERATION_DIR}/LiberationSerif-Regular.ttf ${VQ_LIBERATION_DIR}/LiberationSerif-BoldItalic.ttf
    ${VQ_ICON_THEME_DIR} ${VQ_ICONS_DIR}
  COMMAND Qt6::rcc --binary --no-compress ${VQ_ICONS_DIR}/icons.qrc -o ${VQ_ICONS_RCC}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/vq_icons_licences
  COMMAND ${CMAKE_COMMAND} -E copy ${VQ_ICON_LICENCES} ${PROJECT_BINARY_DIR}/vq_icons_licences
  DEPENDS vq_resource_gen ${notation_face} ${manifest} ${image_manifest} ${state_manifest} ${VQ_ICON_LICENCES}
  COMMENT "Generating the icon and cursor resources"
  VERBATIM)
add_custom_target(vq_icons ALL DEPENDS ${VQ_ICONS_RCC})

# The test programs register the file at start, as the application will.
foreach(test_main vq_test_main_gui vq_test_main_widgets vq_test_main_ui)
  if(TARGET ${test_main})
    target_compile_definitions(${test_main} PRIVATE VQ_ICONS_RCC="${VQ_ICONS_RCC}")
    add_dependencies(${test_main} vq_icons)
  endif()
endforeach()
