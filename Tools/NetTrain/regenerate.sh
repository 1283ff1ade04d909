#!/usr/bin/env bash
# Trains the 21 classifier nets' weights into Source/Resources/Recognition/Weights, each net in a
# process of its own, and writes the manifest beside them (settings, seeds, the faces' and the
# table's digests, each file's SHA-256, the wall time). The same compiler gives the same bytes.
#
#   Tools/NetTrain/regenerate.sh <build folder> [parallel processes, default 4] [output folder]
#
# An output folder other than the committed one checks a regeneration: compare its MANIFEST.tsv
# digests with the committed manifest's.
#
# The build folder has vq_nettrain built (cmake --build <folder> --target vq_nettrain) and the
# notation face generated (Generated/Fonts/Dravik12.ttf, made with the score library).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: regenerate.sh <build folder> [processes]}" && pwd)
jobs=${2:-4}
trainer=$build/vq_nettrain
table=$root/Tools/NetTrain/Renders.tsv
face=$build/Generated/Fonts/Dravik12.ttf
liberation=/usr/share/fonts/truetype/liberation2
out=${3:-$root/Source/Resources/Recognition/Weights}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# File name, seed, epochs, samples of each output an epoch, learning rate, its decay an epoch.
settings="all 101 16 160 0.004 0.9
dotNet 102 10 400 0.004 0.85
flagNet 103 10 400 0.004 0.85
musicalSymbolsNet 104 8 120 0.004 0.85
noteheadsNet 105 10 400 0.004 0.85
digitRecognitionNet 106 10 400 0.004 0.85
timeSignNumbersNet 107 10 400 0.004 0.85
TrillNet 108 10 400 0.004 0.85
restsNet 109 10 400 0.004 0.85
semicircleTimeSignNet 110 10 400 0.004 0.85
shortTieNet 111 10 400 0.004 0.85
SimileMarkNet 112 10 400 0.004 0.85
SingleDigitsNet 113 10 400 0.004 0.85
solidNoteheadsNet 114 10 400 0.004 0.85
stemMiddlesNet 115 10 400 0.004 0.85
stemNotesLinesNet 116 10 400 0.004 0.85
stemNotesSpacesNet 117 10 400 0.004 0.85
pedalsNet 118 10 400 0.004 0.85
wholeNotesOnLinesNet 119 10 400 0.004 0.85
wholeNotesOnSpacesNet 120 10 400 0.004 0.85
wholeNotesNet 121 10 400 0.004 0.85"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export trainer table face liberation out logs

train() {
  QT_QPA_PLATFORM=offscreen "$trainer" "$table" "$face" "$liberation" "$1" "$out/$1.f32" --seed "$2" --epochs "$3" \
    --samples "$4" --rate "$5" --decay "$6" 2>"$logs/$1.log" || { cat "$logs/$1.log" >&2; return 255; }
  grep validation "$logs/$1.log" >&2
}
export -f train

start=$(date +%s)
echo "$settings" | xargs -P "$jobs" -L 1 bash -c 'train "$@"' _
wall=$(( $(date +%s) - start ))

digest() { sha256sum "$1" | cut -d' ' -f1; }
{
  echo "# Classifier weights written by Tools/NetTrain/regenerate.sh; regenerate with it (docs/architecture.md)."
  echo "# Every file: little-endian float32, the net's array as it loads it."
  echo "compiler	$(c++ --version | head -n 1)"
  echo "wall seconds	$wall ($jobs processes)"
  echo "table	Tools/NetTrain/Renders.tsv	$(digest "$table")"
  echo "face	Dravik12.ttf	$(digest "$face")"
  for f in "$liberation"/Liberation{Serif,Sans}-{Regular,Bold,Italic,BoldItalic}.ttf; do
    echo "face	$(basename "$f")	$(digest "$f")"
  done
  echo "# file, seed (weights; sample order seed + 1000, variations seed + 2000), epochs, samples of each"
  echo "# output an epoch, learning rate, decay an epoch, SHA-256"
  echo "$settings" | while read -r name seed epochs samples rate decay; do
    echo "$name.f32	$seed	$epochs	$samples	$rate	$decay	$(digest "$out/$name.f32")"
  done
} >"$out/MANIFEST.tsv"
echo "wrote $out (${wall} s)"
