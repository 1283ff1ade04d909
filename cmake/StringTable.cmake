# The string table and its translations, added to vq_core:
# - Source/ResourceTables/Strings.tsv (one "id<TAB>text" row per id; a command's prompt is keyed
#   by its name in Source/ResourceTables/CommandIds.h) becomes a generated source
#   holding the rows as one sorted constant array, every translatable text marked for lupdate;
# - Source/ResourceTables/Translations/*.ts become .qm catalogues through lrelease, embedded as
#   Qt resources under ":/i18n" (for example ":/i18n/VelzaQuorn_de.qm").
# lrelease comes from Debian's qt6-l10n-tools; the Qt LinguistTools CMake package is not needed.

add_executable(vq_string_table_gen ${PROJECT_SOURCE_DIR}/Tools/StringTableGen/StringTableGen.cpp)
vq_target_defaults(vq_string_table_gen)

set(VQ_STRING_ROWS ${PROJECT_SOURCE_DIR}/Source/ResourceTables/Strings.tsv)
set(VQ_COMMAND_IDS ${PROJECT_SOURCE_DIR}/Source/ResourceTables/CommandIds.h)
set(VQ_STRING_TABLE_CPP ${PROJECT_BINARY_DIR}/Generated/ResourceTables/StringTableRows.cpp)
# 64752 is the name of the default sound font, the same in every language.
add_custom_command(
  OUTPUT ${VQ_STRING_TABLE_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/Generated/ResourceTables
  COMMAND vq_string_table_gen ${VQ_STRING_ROWS} ${VQ_STRING_TABLE_CPP} --commands ${VQ_COMMAND_IDS} --untranslated 64752
  DEPENDS vq_string_table_gen ${VQ_STRING_ROWS} ${VQ_COMMAND_IDS}
  COMMENT "Generating the string table"
  VERBATIM)
set_source_files_properties(${VQ_STRING_TABLE_CPP} PROPERTIES SKIP_AUTOGEN ON)
target_sources(vq_core PRIVATE ${VQ_STRING_TABLE_CPP})

find_program(VQ_LRELEASE NAMES lrelease-qt6 lrelease
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin
  REQUIRED)
file(GLOB VQ_TRANSLATION_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Source/ResourceTables/Translations/*.ts)
set(VQ_CATALOGUE_DIR ${PROJECT_BINARY_DIR}/i18n)
set(VQ_CATALOGUES)
foreach(ts IN LISTS VQ_TRANSLATION_SOURCES)
  get_filename_component(base ${ts} NAME_WE)
  set(qm ${VQ_CATALOGUE_DIR}/${base}.qm)
  add_custom_command(
    OUTPUT ${qm}
    COMMAND ${VQ_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Compiling the catalogue ${base}.qm"
    VERBATIM)
  list(APPEND VQ_CATALOGUES ${qm})
endforeach()
# Qt's own German texts (Debian's qt6-translations-l10n): qt_de.qm only names the module
# catalogues, which Qt loads from beside it, so all three are embedded together.
set(VQ_QT_CATALOGUE_DIR /usr/share/qt6/translations)
foreach(base qt_de qtbase_de qtmultimedia_de)
  if(NOT EXISTS ${VQ_QT_CATALOGUE_DIR}/${base}.qm)
    message(FATAL_ERROR "Qt's catalogue ${base}.qm is missing: run Tools/install-deps.sh (Debian package qt6-translations-l10n).")
  endif()
  set(qm ${VQ_CATALOGUE_DIR}/${base}.qm)
  add_custom_command(
    OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E copy ${VQ_QT_CATALOGUE_DIR}/${base}.qm ${qm}
    DEPENDS ${VQ_QT_CATALOGUE_DIR}/${base}.qm
    COMMENT "Taking Qt's catalogue ${base}.qm"
    VERBATIM)
  list(APPEND VQ_CATALOGUES ${qm})
endforeach()
if(VQ_CATALOGUES)
  qt_add_resources(vq_core vq_catalogues
    PREFIX /i18n
    BASE ${VQ_CATALOGUE_DIR}
    FILES ${VQ_CATALOGUES})
endif()

# The catalogue test reads the German source catalogue itself, to check every translated text.
if(TARGET vq_core_tests)
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/Tests/ResourceTables/StringTableTest.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/Tests
    APPEND PROPERTY COMPILE_DEFINITIONS
      "VQ_TRANSLATIONS_DIR=\"${PROJECT_SOURCE_DIR}/Source/ResourceTables/Translations\"")
endif()
