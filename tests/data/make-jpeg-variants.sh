#!/usr/bin/env bash
# Makes the JPEG pictures the blind's tests show, and beside each one that
# gives a picture its 24-bit BMP as ImageMagick reads it (NAME.bmp):
# libjpeg-turbo's own test pictures from its source package, and variants of
# its baseline one written by ImageMagick and jpegtran; and two pictures
# for the configuration sheet's file chooser.
#
#   make-jpeg-variants.sh TESTIMAGES_DIR OUT_DIR
set -euo pipefail
src=${1:?usage: $0 TESTIMAGES_DIR OUT_DIR}
out=${2:?usage: $0 TESTIMAGES_DIR OUT_DIR}
rm -rf "$out"
mkdir -p "$out"
base="$src/testorig.jpg"

# Shown: baseline, arithmetic-coded, made with the integer transform.
cp "$base" "$out/baseline.jpg"
cp "$src/testimgari.jpg" "$out/arithmetic.jpg"
cp "$src/testimgint.jpg" "$out/integer.jpg"
convert "$base" -interlace JPEG "$out/progressive.jpg"
convert "$base" -colorspace Gray "$out/greyscale.jpg"
# A restart marker after every row of blocks.
jpegtran -restart 1 "$base" >"$out/restart.jpg"
# Large enough for the blind to decode it shrunk on a small screen.
convert "$base" -resize '1816x1192!' -quality 95 "$out/large.jpg"
# Two stray bytes before the scan's marker, which libjpeg skips with a
# warning ("2 extraneous bytes before marker"), as cameras and editors
# sometimes leave them.
at=$(LC_ALL=C grep -obUaP '\xFF\xDA' "$base" | head -n 1 | cut -d: -f1)
{ head -c "$at" "$base"; printf '\x12\x34'; tail -c +"$((at + 1))" "$base"; } >"$out/stray.jpg"

for picture in baseline arithmetic integer progressive greyscale restart large; do
    convert "$out/$picture.jpg" -type TrueColor "BMP3:$out/$picture.bmp"
done
# The large one as ImageMagick shrinks it to the tests' screen of 320 x 240.
convert "$out/large.jpg" -resize '320x240!' -type TrueColor "BMP3:$out/large-320x240.bmp"
# The stray bytes change nothing of the picture.
cp "$out/baseline.bmp" "$out/stray.bmp"

# Pictures to choose in the configuration sheet, whose look shows a flip or
# a wrong stretch: a small BMP the blind stretches up, a large JPEG it
# decodes shrunk; and each as ImageMagick resizes it to the bench's screen.
convert -size 200x150 -seed 5 plasma: -type TrueColor "BMP3:$out/chosen.bmp"
convert -size 2400x1800 -seed 5 plasma: -quality 95 "$out/chosen.jpg"
for picture in chosen.bmp chosen.jpg; do
    convert "$out/$picture" -resize '1024x768!' -depth 8 "ppm:$out/$picture-1024x768.ppm"
done
# The large one cut off halfway through its data, as a copy that stopped.
size=$(stat -c %s "$out/chosen.jpg")
head -c "$((size / 2))" "$out/chosen.jpg" >"$out/chosen-cut.jpg"

# Refused: 12 bits a sample, and four colour components.
cp "$src/testorig12.jpg" "$out/twelve-bit.jpg"
convert "$base" -colorspace CMYK "$out/cmyk.jpg"
