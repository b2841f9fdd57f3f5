#!/bin/sh
# Draws the banner and the window icon with ImageMagick and renders the desktop's icons from
# their one source, tessaline.svg, with rsvg-convert; run it here after changing a drawing.
#   banner.ppm          278 x 21, 24-bit RGB: the Quindamor, Fendry, Vemra and Orsek logos
#   banner@2x.ppm       the same banner drawn at twice the size, 556 x 42, for scaled screens
#   tessaline.ico       the program file's icon: 32 x 32 and 16 x 16, 16 colours (4 bits per pixel)
#   window-icon-N.ppm   the same two images for the windows, N = 16 and 32
#   icons/tessaline-N.png   tessaline.svg at N x N pixels for the icon theme, N = 16 to 256
# The windows' pictures are binary PPM, which the program reads itself: reading any other
# format, Qt first lists every image plugin installed, at start-up.
# The brand logos are made up: plain shapes and the brand names. The output depends only on
# the drawings and the tools' versions: no time stamps, so a second run gives the same bytes.
set -eu
cd "$(dirname "$0")"

font=/usr/share/wine/fonts/tahomabd.ttf # fonts-wine
[ -r "$font" ] || font=DejaVu-Sans-Bold
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The banner: four logos of 69 or 70 pixels side by side on a light grey strip, drawn from
# the same shapes at 1 (banner.ppm) and at 2 (banner@2x.ppm, 556 x 42, for screens scaled up),
# so that a scaled window shows it drawn, not its pixels doubled.
banner() {
    s=$1
    # A pixel's start, a span's last pixel, a pixel's centre and a length, at scale s.
    at() { awk -v s="$s" -v v="$1" 'BEGIN { print v * s }'; }
    last() { awk -v s="$s" -v v="$1" 'BEGIN { print (v + 1) * s - 1 }'; }
    mid() { awk -v s="$s" -v v="$1" 'BEGIN { print v * s + (s - 1) / 2 }'; }
    rect() { echo "rectangle $(at "$1"),$(at "$2") $(last "$3"),$(last "$4")"; }
    circle() { echo "circle $(mid "$1"),$(mid "$2") $(mid "$3"),$(mid "$4")"; }
    # Wine's bold face draws thin strokes once it is not hinted to the pixel grid: larger
    # than at 1, its letters get an outline of their own colour to keep their weight.
    ink() {
        if [ "$s" = 1 ]; then
            echo "-fill $1 -stroke none"
        else
            echo "-fill $1 -stroke $1 -strokewidth $(awk -v s="$s" 'BEGIN { print (s - 1) * 0.9 }')"
        fi
    }
    points() {
        out=
        while [ $# -gt 1 ]; do out="$out $(mid "$1"),$(mid "$2")"; shift 2; done
        echo "$out"
    }
    convert -size "$(at 278)x$(at 21)" xc:'#d4d4d4' \
        -fill '#1c2f6e' -draw "$(rect 1 1 67 19)" \
        -fill '#f2c230' -draw "$(circle 10 10 10 3)" \
        -fill '#1c2f6e' -draw "$(circle 10 10 10 6)" \
        -stroke '#f2c230' -strokewidth "$(at 2)" -draw "line$(points 12 12 16 17)" -stroke none \
        -font "$font" -pointsize "$(at 8)" $(ink white) -annotate "+$(at 20)+$(at 14)" 'Quindamor' -stroke none \
        -fill white -draw "$(rect 70 1 136 19)" \
        -fill '#c8102e' -draw "polygon$(points 79 2 87 10 79 18 71 10)" \
        -fill white -draw "polygon$(points 79 6 83 10 79 14 75 10)" \
        -font "$font" -pointsize "$(at 10)" $(ink '#c8102e') -annotate "+$(at 90)+$(at 15)" 'Fendry' -stroke none \
        -fill '#0f6b3a' -draw "round$(rect 139 1 206 19) $(at 5),$(at 5)" \
        -fill white -draw "polygon$(points 144 5 148 5 151 13 154 5 158 5 152 17 150 17)" \
        -font "$font" -pointsize "$(at 10)" $(ink white) -annotate "+$(at 162)+$(at 15)" 'Vemra' -stroke none \
        -fill '#222222' -draw "$(rect 209 1 276 19)" \
        -fill '#f07c00' -draw "$(rect 209 15 276 19)" \
        -fill '#f07c00' -draw "$(circle 218 8 218 3)" \
        -fill '#222222' -draw "$(circle 218 8 218 6)" \
        -font "$font" -pointsize "$(at 10)" $(ink white) -annotate "+$(at 227)+$(at 13)" 'ORSEK' -stroke none \
        -alpha off -type TrueColor -define png:color-type=2 -define png:bit-depth=8 -strip \
        "$tmp/banner.png"
    convert "$tmp/banner.png" -depth 8 "ppm:$2"
}
banner 1 banner.ppm
banner 2 banner@2x.ppm

# The icon: four tiles in the brand colours under a magnifying glass, in the 16 colours of
# the classic VGA palette so that every image fits in 4 bits per pixel.
convert -size 1x1 xc:'#000000' xc:'#800000' xc:'#008000' xc:'#808000' xc:'#000080' xc:'#800080' \
    xc:'#008080' xc:'#c0c0c0' xc:'#808080' xc:'#ff0000' xc:'#00ff00' xc:'#ffff00' \
    xc:'#0000ff' xc:'#ff00ff' xc:'#00ffff' xc:'#ffffff' +append "$tmp/palette.png"

convert -size 32x32 xc:'#c0c0c0' \
    -fill '#000080' -draw 'rectangle 1,1 15,15' \
    -fill '#ff0000' -draw 'rectangle 16,1 30,15' \
    -fill '#008000' -draw 'rectangle 1,16 15,30' \
    -fill '#808000' -draw 'rectangle 16,16 30,30' \
    -fill none -stroke '#000000' -strokewidth 1 -draw 'rectangle 0,0 31,31' \
    -stroke '#000000' -strokewidth 3 -draw 'line 19,19 28,28' \
    -fill '#00ffff' -stroke '#ffffff' -strokewidth 2 -draw 'circle 13,13 13,5' \
    +antialias +dither -remap "$tmp/palette.png" -type Palette "$tmp/icon32.png"

convert -size 16x16 xc:'#c0c0c0' \
    -fill '#000080' -draw 'rectangle 1,1 7,7' \
    -fill '#ff0000' -draw 'rectangle 8,1 14,7' \
    -fill '#008000' -draw 'rectangle 1,8 7,14' \
    -fill '#808000' -draw 'rectangle 8,8 14,14' \
    -fill none -stroke '#000000' -strokewidth 1 -draw 'rectangle 0,0 15,15' \
    -draw 'line 10,10 14,14' -draw 'line 10,11 13,14' \
    -fill '#00ffff' -stroke '#ffffff' -draw 'circle 7,7 7,3' \
    +antialias +dither -remap "$tmp/palette.png" -type Palette "$tmp/icon16.png"

convert "$tmp/icon32.png" -alpha off -colors 16 "$tmp/icon32.bmp"
convert "$tmp/icon16.png" -alpha off -colors 16 "$tmp/icon16.bmp"
convert "$tmp/icon32.bmp" "$tmp/icon16.bmp" -compress None tessaline.ico
for size in 16 32; do
    convert "$tmp/icon$size.bmp" -depth 8 "ppm:window-icon-$size.ppm"
done

# The icon theme's sizes, all from the one vector drawing (which is also installed as the
# scalable icon). rsvg-convert writes no time stamp.
mkdir -p icons
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width=$size --height=$size --format=png tessaline.svg >"icons/tessaline-$size.png"
done
