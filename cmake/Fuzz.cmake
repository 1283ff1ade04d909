# libFuzzer targets, built with clang (Debian: clang and libclang-rt-14-dev):
#   cmake -S . -B build/fuzz -G Ninja -DVQ_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
#   cmake --build build/fuzz --target vq_zaz_fuzzer
#   LSAN_OPTIONS=suppressions=Tests/Fuzz/lsan.supp \
#     build/fuzz/vq_zaz_fuzzer -max_total_time=600 <work corpus> Tests/Score/File/Corpus
# (the suppressions keep fontconfig's caches, which live as long as the process, from ending a
# run as a leak when a target that draws text exits).
# -DVQ_FUZZ_SANITIZE=OFF builds the same targets with coverage alone, to measure an entry's own
# speed apart from what the sanitizers add.
# vq_zaz_load_save_fuzzer runs on the same corpus: a load and a save only, without layout.
# The same entry point replays Tests/Score/File/Corpus in the normal test run. Likewise
# vq_settings_fuzzer (the typed settings file, Tests/Mac/MacOthers/System/Corpus) and
# vq_property_block_fuzzer (property blocks, Tests/Mac/MacMFC/Properties/Corpus).
# and vq_setup_fuzzer (drum patterns and the chord library, Tests/Score/Setup/Corpus), one
# target for each other set-up reader (voice-table text, new-score template list, custom
# instrument names, text-style library, staff sizes, palette block, tablature tunings,
# percussion map library, page layouts) on
# Tests/Score/Setup/Corpora/<reader>, vq_midi_buffer_fuzzer (the MIDI file byte buffer,
# Tests/MIDI/Corpus/Buffer), vq_midi_event_fuzzer (the reading and writing of the channel,
# system-exclusive and meta events, Tests/MIDI/Corpus/Events) and vq_midi_file_fuzzer (Standard
# MIDI Files read, written and read again, Tests/MIDI/Corpus/Files), vq_midi2score_fuzzer
# (Standard MIDI Files read, quantised and converted into notation, the same corpus),
# vq_midi_clipboard_fuzzer (Standard MIDI Files copied, cut and pasted through the MIDI clipboard
# by a request of eight bytes before them, and texts given to the event parameters,
# Tests/MIDI/Corpus/Clipboard), vq_zaz1x_fuzzer
# (older-generation score files at every version read, opened as scores without layout, saved,
# opened and saved again, Tests/Score/File/Zaz1x/Corpus), vq_tiff_fuzzer
# (TIFF files read into image sets unchanged and in black and white, written as LZW and read
# again, Tests/ImageEditor/Corpus/Tiff), vq_bmp_fuzzer (BMP files read from memory,
# Tests/ImageEditor/Corpus/Bmp), vq_sound_settings_fuzzer (the sound devices' stored settings
# and short-message words, Tests/Playback/Corpus/SoundSettings), vq_au_plugins_fuzzer (the Audio
# Units plug-in lists and plug-in texts, Tests/Playback/Corpus/AudioUnits), vq_midi_input_fuzzer (MIDI
# input recorded into a small model, Tests/Playback/Corpus/MidiInput), vq_xml_document_fuzzer (XML
# documents as the MusicXML import reads them, Tests/Exchange/Corpus/Xml),
# vq_musicxml_import_fuzzer (MusicXML imported into a new score, saved and loaded again,
# Tests/Exchange/Corpus/MusicXml), vq_docdata_fuzzer (recognised-symbol documents read, saved
# and read again, Tests/Exchange/Corpus/DocData) and vq_engine_tiff_fuzzer (the recognition engine's TIFF
# reader, every page described, read raw and into an image, and its image loader,
# Tests/Recognition/Corpus/Tiff), vq_pdf_fuzzer (PDF files counted and each page rendered in
# grey at 20 dpi, Tests/ImageEditor/Corpus/Pdf), vq_net_weights_fuzzer (bytes loaded as a classifier net's weight
# array and a loaded net run, Tests/Recognition/Corpus/NetWeights), vq_scan_frames_fuzzer (the
# frames a scanner back end hands over, laid into rows and converted into an image record,
# Tests/ImageEditor/Scanning/Corpus/Frames), vq_expression_list_fuzzer (the expression dialog's
# dictionary of terms, Tests/UI/Dialogs/Symbols/Corpus/ExpressionList). The image readers
# allocate up to 2 GiB for a page before they
# decode it, untouched until rows arrive: run them with -malloc_limit_mb=3000.

macro(vq_fuzz_instrument)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VQ_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Optimised as fuzzing builds are, whatever the build type: unoptimised code under the
  # sanitizers runs a round trip several times slower, with the same checks and asserts.
  if(VQ_FUZZ_SANITIZE)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined -O1)
    add_link_options(-fsanitize=address,undefined)
  else()
    # Coverage alone: how fast an entry runs when no sanitizer checks each access.
    add_compile_options(-fsanitize=fuzzer-no-link -fno-omit-frame-pointer -O1)
    add_link_options(-fsanitize=fuzzer-no-link)
  endif()
endmacro()

function(vq_fuzz_targets)
  add_executable(vq_zaz_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/ZAZLoaderFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Score/File/ZAZFuzzEntry.cpp)
  target_include_directories(vq_zaz_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_zaz_fuzzer PRIVATE vq_score)
  target_compile_options(vq_zaz_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_zaz_fuzzer PRIVATE -fsanitize=fuzzer)

  # Name, main, entry and the libraries it links. The XML document reader of the MusicXML import
  # (Tests/Exchange/Corpus/Xml), and MusicXML files imported into a new score that must save and
  # load again (Tests/Exchange/Corpus/MusicXml).
  foreach(target IN ITEMS
      "vq_settings_fuzzer SettingsFileFuzzer.cpp Mac/MacOthers/System/SettingsFileFuzzEntry.cpp vq_gdi"
      "vq_property_block_fuzzer PropertyBlockFuzzer.cpp Mac/MacMFC/Properties/PropertyBlockFuzzEntry.cpp vq_gdi"
      "vq_xml_document_fuzzer XmlDocumentFuzzer.cpp Exchange/Xml/XmlDocumentFuzzEntry.cpp vq_exchange Qt6::Gui"
      "vq_musicxml_import_fuzzer MusicXmlImportFuzzer.cpp Exchange/MusicXml/MusicXmlImportFuzzEntry.cpp vq_exchange Qt6::Gui"
      "vq_expression_list_fuzzer ExpressionListFuzzer.cpp UI/Dialogs/Symbols/ExpressionListFuzzEntry.cpp vq_ui")
    separate_arguments(parts UNIX_COMMAND "${target}")
    list(GET parts 0 name)
    list(GET parts 1 main)
    list(GET parts 2 entry)
    list(SUBLIST parts 3 -1 libraries)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/Tests/Fuzz/${main} ${PROJECT_SOURCE_DIR}/Tests/${entry})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
    target_link_libraries(${name} PRIVATE ${libraries})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()

  # The recognised-symbol document uses the standard library and the framework's file
  # replacement alone, so its target compiles those directly rather than linking the whole
  # exchange layer (Tests/Exchange/Corpus/DocData).
  add_executable(vq_docdata_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/DocDataFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Exchange/DocData/DocDataFuzzEntry.cpp
    ${PROJECT_SOURCE_DIR}/Source/Exchange/DocData/DocData.cpp
    ${PROJECT_SOURCE_DIR}/Source/Mac/MacMFC/IO/ReplacingFile.cpp
    ${PROJECT_SOURCE_DIR}/Source/Mac/MacMFC/CoreLogging.cpp)
  target_include_directories(vq_docdata_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_docdata_fuzzer PRIVATE Qt6::Gui)
  target_compile_options(vq_docdata_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_docdata_fuzzer PRIVATE -fsanitize=fuzzer)

  # The sound settings stores and the short-message parser (Tests/Playback/Corpus/SoundSettings).
  add_executable(vq_sound_settings_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/SoundSettingsFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Playback/Devices/SoundSettingsFuzzEntry.cpp)
  target_include_directories(vq_sound_settings_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_sound_settings_fuzzer PRIVATE vq_playback)
  target_compile_options(vq_sound_settings_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_sound_settings_fuzzer PRIVATE -fsanitize=fuzzer)

  # The Audio Units plug-in lists and plug-in texts (Tests/Playback/Corpus/AudioUnits).
  add_executable(vq_au_plugins_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/AudioUnitsPluginsFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Playback/AudioUnits/AudioUnitsPluginsFuzzEntry.cpp)
  target_include_directories(vq_au_plugins_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_au_plugins_fuzzer PRIVATE vq_playback)
  target_compile_options(vq_au_plugins_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_au_plugins_fuzzer PRIVATE -fsanitize=fuzzer)

  # MIDI input through the port manager's input procedure and the record callback into a record
  # state over a small model (Tests/Playback/Corpus/MidiInput).
  add_executable(vq_midi_input_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/MidiInputFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Playback/Engine/MidiInputFuzzEntry.cpp)
  target_include_directories(vq_midi_input_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_midi_input_fuzzer PRIVATE vq_playback)
  target_compile_options(vq_midi_input_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_midi_input_fuzzer PRIVATE -fsanitize=fuzzer)

  # Load and save only, without layout: hundreds of inputs a second over the same corpus.
  add_executable(vq_zaz_load_save_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/ZAZLoadSaveFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Score/File/ZAZLoadSaveFuzzEntry.cpp)
  target_include_directories(vq_zaz_load_save_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_zaz_load_save_fuzzer PRIVATE vq_score)
  target_compile_options(vq_zaz_load_save_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_zaz_load_save_fuzzer PRIVATE -fsanitize=fuzzer)

  # The 1.x reader and the whole open of such a file: two bytes of version, then a file from the
  # end of its header on (Tests/Score/File/Zaz1x/Corpus).
  add_executable(vq_zaz1x_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/Zaz1xFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Score/File/Zaz1x/Zaz1xFuzzEntry.cpp)
  target_include_directories(vq_zaz1x_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_zaz1x_fuzzer PRIVATE vq_score)
  target_compile_options(vq_zaz1x_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_zaz1x_fuzzer PRIVATE -fsanitize=fuzzer)

  add_executable(vq_setup_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/SetupFilesFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Score/Setup/SetupFuzzEntry.cpp)
  target_include_directories(vq_setup_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_setup_fuzzer PRIVATE vq_score)
  target_compile_options(vq_setup_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_setup_fuzzer PRIVATE -fsanitize=fuzzer)

  # One target for each reader of the user's set-up files, on its own corpus
  # (Tests/Score/Setup/Corpora/<reader>).
  foreach(target IN ITEMS
      "vq_voice_text_fuzzer FuzzVoiceTemplateText"
      "vq_voice_file_fuzzer FuzzVoiceTableFile"
      "vq_template_list_fuzzer FuzzNewScoreTemplateList"
      "vq_instrument_names_fuzzer FuzzCustomInstrumentNames"
      "vq_text_style_library_fuzzer FuzzTextStyleLibrary"
      "vq_stave_sizes_fuzzer FuzzStaveSizes"
      "vq_palette_block_fuzzer FuzzPaletteBlock"
      "vq_tab_templates_fuzzer FuzzTabTemplates"
      "vq_drumset_templates_fuzzer FuzzDrumSetTemplates"
      "vq_page_layouts_fuzzer FuzzPageLayouts")
    separate_arguments(parts UNIX_COMMAND "${target}")
    list(GET parts 0 name)
    list(GET parts 1 entry)
    add_executable(${name}
      ${PROJECT_SOURCE_DIR}/Tests/Fuzz/SetupReaderFuzzer.cpp
      ${PROJECT_SOURCE_DIR}/Tests/Score/Setup/SetupReadersFuzzEntry.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
    target_compile_definitions(${name} PRIVATE VQ_FUZZ_ENTRY=vq::test::${entry})
    target_link_libraries(${name} PRIVATE vq_score)
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()

  add_executable(vq_midi_buffer_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/MidiBufferFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/MIDI/File/MidiBufferFuzzEntry.cpp)
  target_include_directories(vq_midi_buffer_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_midi_buffer_fuzzer PRIVATE vq_score)
  target_compile_options(vq_midi_buffer_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_midi_buffer_fuzzer PRIVATE -fsanitize=fuzzer)

  add_executable(vq_midi_event_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/MidiEventFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/MIDI/Events/MidiEventFuzzEntry.cpp)
  target_include_directories(vq_midi_event_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_midi_event_fuzzer PRIVATE vq_score)
  target_compile_options(vq_midi_event_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_midi_event_fuzzer PRIVATE -fsanitize=fuzzer)

  # The round trip compares the tests' dumps, whose header names the tests' folder.
  vq_tests_dir_header()
  add_executable(vq_midi_file_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/MidiFileFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/MIDI/File/MidiFileFuzzEntry.cpp)
  target_include_directories(vq_midi_file_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source
                             ${VQ_TESTS_DIR_INCLUDE})
  target_compile_definitions(vq_midi_file_fuzzer PRIVATE VQ_PYTHON3="python3")
  target_link_libraries(vq_midi_file_fuzzer PRIVATE vq_score)
  target_compile_options(vq_midi_file_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_midi_file_fuzzer PRIVATE -fsanitize=fuzzer)

  # Standard MIDI Files copied, cut and pasted by an eight-byte request, and event parameters given
  # texts (Tests/MIDI/Corpus/Clipboard).
  add_executable(vq_midi_clipboard_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/MidiClipboardFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/MIDI/Model/MidiClipboardFuzzEntry.cpp)
  target_include_directories(vq_midi_clipboard_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source
                             ${VQ_TESTS_DIR_INCLUDE})
  target_compile_definitions(vq_midi_clipboard_fuzzer PRIVATE VQ_PYTHON3="python3")
  target_link_libraries(vq_midi_clipboard_fuzzer PRIVATE vq_score)
  target_compile_options(vq_midi_clipboard_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_midi_clipboard_fuzzer PRIVATE -fsanitize=fuzzer)

  add_executable(vq_midi2score_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/Midi2ScoreFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/MIDI/Midi2ScoreFuzzEntry.cpp)
  target_include_directories(vq_midi2score_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_midi2score_fuzzer PRIVATE vq_score)
  target_compile_options(vq_midi2score_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_midi2score_fuzzer PRIVATE -fsanitize=fuzzer)

  foreach(target IN ITEMS "vq_tiff_fuzzer TiffPagesFuzzer.cpp" "vq_bmp_fuzzer BmpFuzzer.cpp")
    separate_arguments(parts UNIX_COMMAND "${target}")
    list(GET parts 0 name)
    list(GET parts 1 main)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/Tests/Fuzz/${main}
      ${PROJECT_SOURCE_DIR}/Tests/ImageEditor/ImageFilesFuzzEntry.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
    target_link_libraries(${name} PRIVATE vq_imaging Qt6::Gui)
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()

  add_executable(vq_scan_frames_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/ScanFramesFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/ImageEditor/Scanning/ScanFramesFuzzEntry.cpp)
  target_include_directories(vq_scan_frames_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_scan_frames_fuzzer PRIVATE vq_scanning)
  target_compile_options(vq_scan_frames_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_scan_frames_fuzzer PRIVATE -fsanitize=fuzzer)

  add_executable(vq_engine_tiff_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/EngineTiffFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Recognition/EngineTiffFuzzEntry.cpp)
  target_include_directories(vq_engine_tiff_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_engine_tiff_fuzzer PRIVATE vq_recognition Qt6::Gui)
  target_compile_options(vq_engine_tiff_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_engine_tiff_fuzzer PRIVATE -fsanitize=fuzzer)

  add_executable(vq_pdf_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/PdfFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/ImageEditor/Pdf/PdfFuzzEntry.cpp)
  target_include_directories(vq_pdf_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source)
  target_link_libraries(vq_pdf_fuzzer PRIVATE vq_pdf Qt6::Gui)
  target_compile_options(vq_pdf_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_pdf_fuzzer PRIVATE -fsanitize=fuzzer)

  add_executable(vq_net_weights_fuzzer
    ${PROJECT_SOURCE_DIR}/Tests/Fuzz/NetWeightsFuzzer.cpp
    ${PROJECT_SOURCE_DIR}/Tests/Recognition/Nets/NetWeightsFuzzEntry.cpp)
  target_include_directories(vq_net_weights_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Tests ${PROJECT_SOURCE_DIR}/Source
    ${PROJECT_SOURCE_DIR}/Tools/NetTrain)
  target_link_libraries(vq_net_weights_fuzzer PRIVATE vq_recognition Qt6::Gui)
  target_compile_options(vq_net_weights_fuzzer PRIVATE -Wall -Wextra)
  target_link_options(vq_net_weights_fuzzer PRIVATE -fsanitize=fuzzer)
endfunction()
