#!/usr/bin/env bash
# Writes the small JPEG pictures the picture tests read. Their files are
# committed; run this again (ImageMagick) only to change them.
set -euo pipefail
cd "$(dirname "$0")"

# Quality 100 without chroma subsampling keeps each pixel's colour within a
# few steps, so a test can name the colours it expects.
# The last argument names the file.
jpeg() { convert "${@:1:$#-1}" -strip -quality 100 -sampling-factor 1x1 "${!#}"; }

# Rows top to bottom: red green blue / white black yellow.
printf 'P3 3 2 255\n255 0 0  0 255 0  0 0 255\n255 255 255  0 0 0  255 255 0\n' |
    jpeg ppm:- colour3x2.jpg
# Four pixels a row: 12 bytes, no padding. Black white red green / blue cyan magenta grey.
printf 'P3 4 2 255\n0 0 0  255 255 255  255 0 0  0 255 0\n0 0 255  0 255 255  255 0 255  128 128 128\n' |
    jpeg ppm:- colour4x2.jpg
# One component: 0 85 170 255 / 255 170 85 0.
printf 'P2 4 2 255\n0 85 170 255\n255 170 85 0\n' | jpeg pgm:- -type Grayscale grey4x2.jpg
# Four components, which the reader refuses.
printf 'P3 4 2 255\n0 0 0  255 255 255  255 0 0  0 255 0\n0 0 255  0 255 255  255 0 255  128 128 128\n' |
    jpeg ppm:- -colorspace CMYK cmyk4x2.jpg
# Enough scan data to cut in the middle, once baseline and once progressive.
jpeg -size 64x48 -seed 7 plasma: plasma64x48.jpg
jpeg -size 64x48 -seed 7 plasma: -interlace JPEG plasma64x48-progressive.jpg
