#!/usr/bin/env bash
# Makes sure every Debian package the build, the tests and the instructions of README.md and
# docs/architecture.md use is installed. As root it installs what is missing; otherwise it
# prints the one command that would.
# A package joins this list with the code that uses it, and nothing is installed for later.
set -euo pipefail

packages=(
  # The build: compiler, generator, cache and linker; Qt's CMake packages find some of their
  # third-party libraries through pkg-config.
  g++ cmake ninja-build ccache lld pkg-config
  # Qt: widgets, SVG and lrelease for the German catalogue.
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-l10n-tools
  # Scanned page images are read with libtiff; its tools check the pages the writer makes.
  libtiff-dev libtiff-tools
  # The tests: GoogleTest, the benchmarks, pdftotext to read printed pages back, the German
  # locale made by localedef, and the Format check.
  libgtest-dev libbenchmark-dev poppler-utils locales clang-format
  # The MIDI file benchmark compares the reader with libsmf's; nothing else links it.
  libsmf-dev
  # The fuzz targets are built with clang and its libFuzzer runtime.
  clang libclang-rt-14-dev
  # The notation face is built by fontTools; the pictures use Liberation and the breeze icons.
  python3-fonttools fonts-liberation2 breeze-icon-theme
  # MIDI files are checked against mido (reads what the writer writes, agrees on what the reader
  # reads) and abcmidi (score to MIDI).
  python3-mido abcmidi
  # The classifier nets' forward pass is checked against one written with numpy.
  python3-numpy
  # The screenshots docs/architecture.md describes run under xvfb-run; the test of the program
  # on a real X server closes its About box with xdotool and takes the screen with ImageMagick's
  # import.
  xvfb xauth xdotool imagemagick
  # The program's German interface takes Qt's own catalogues; its window icon is a TIFF.
  qt6-translations-l10n qt6-image-formats-plugins
  # MIDI ports go through RtMidi (ALSA or JACK); libjack's own messages are routed into the log,
  # and the port tests run a JACK server on its dummy driver and read it back with jack_midi_dump.
  librtmidi-dev libjack-jackd2-dev jackd2
  # The software sound devices are FluidSynth synthesisers playing the program's soundfont
  # (FluidR3_GM); the sound tests play the small TimGM6mb soundfont and read what JACK recorded
  # with sox; the console's sound test renders its reference with FluidSynth's own program.
  libfluidsynth-dev fluid-soundfont-gm timgm6mb-soundfont sox fluidsynth
  # The first Play after start-up is heard through a PulseAudio server of the test's own, a null
  # sink recorded with parec.
  pulseaudio pulseaudio-utils
  # The audio export encodes MP3 with LAME; its tests decode what it wrote with lame and compare
  # the rendered files with what FluidSynth's own program renders.
  libmp3lame-dev lame
  # The MusicXML export is read back by xmllint and by two outside readers, MuseScore 3 and
  # LilyPond (its musicxml2ly); LilyPond's own transposition checks the spelling of ours. The
  # import reads MusicXML with expat.
  libxml2-utils musescore3 lilypond libexpat1-dev
  # Scanners are reached over SANE; its tests scan with the "test" back end (libsane1) and
  # compare with scanimage.
  libsane-dev sane-utils
  # PDF pages are rasterised to TIFF with Poppler's Qt 6 binding; its tests lock a PDF with
  # Ghostscript.
  libpoppler-qt6-dev ghostscript
)
# The notation face is derived from an npm package at configure time; any npm will do.
command -v npm >/dev/null 2>&1 || packages+=(npm)

# One query for every name (a query a package made the check most of a second); apt runs only
# when something is missing. Names dpkg has never heard of are not listed, so count as missing.
declare -A installed=()
while read -r name status; do
  [ "$status" = ii ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

# fontTools depends on "scipy or munkres" and "ufoLib2 or defcon"; apt takes the first of each
# unless another is named, and scipy alone is about 370 MiB that the build never imports.
for p in "${missing[@]}"; do
  [ "$p" = python3-fonttools ] && missing=(python3-munkres python3-ufolib2 "${missing[@]}")
done

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
