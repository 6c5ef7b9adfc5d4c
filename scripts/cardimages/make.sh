#!/bin/sh
# Rebuilds the card pictures under resources/image/functioncars and the
# chosen marks of the card management (src/home/images/home/main/cardchoose).
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -fPIC -O1 -o "$tmp/makecardimages" "$here/makecardimages.cpp" $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$tmp/makecardimages" "$root/resources/image/functioncars" "$root/src/home/images/home/main/cardchoose"
