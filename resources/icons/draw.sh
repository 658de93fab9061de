#!/bin/sh
# Redraws the program's icons (32 and 16 pixels) with ImageMagick.
set -e
cd "$(dirname "$0")"
mk() { eval "convert -size 32x32 xc:none $2 -define icon:auto-resize=32,16 $1.ico"; }
# the program: a stump with its rings and a young tree
mk korvane "-fill '#8B5A2B' -draw 'rectangle 6,14 26,28' -fill '#D2A679' -draw 'ellipse 16,14 10,5 0,360' -fill none -stroke '#8B5A2B' -draw 'ellipse 16,14 6,3 0,360' -draw 'ellipse 16,14 2,1 0,360' -stroke '#2E7D32' -fill '#43A047' -draw 'polygon 16,1 22,10 10,10'"
# open a case: a folder
mk open "-fill '#E0B040' -stroke '#806010' -draw 'polygon 2,8 12,8 14,11 30,11 30,27 2,27' -fill '#F5D060' -draw 'polygon 5,14 31,14 28,27 2,27'"
# reports: a page of lines
mk reports "-fill white -stroke '#404040' -draw 'rectangle 6,2 26,30' -stroke '#2050A0' -draw 'line 9,8 23,8' -draw 'line 9,12 23,12' -draw 'line 9,16 23,16' -draw 'line 9,20 19,20' -draw 'line 9,24 21,24'"
# data management: a table
mk data "-fill white -stroke '#404040' -draw 'rectangle 3,5 29,27' -fill '#90B0E0' -draw 'rectangle 3,5 29,10' -draw 'line 12,5 12,27' -draw 'line 21,5 21,27' -draw 'line 3,16 29,16' -draw 'line 3,22 29,22'"
# regression: points and a fitted curve
mk regression "-fill none -stroke '#404040' -draw 'line 4,28 30,28' -draw 'line 4,28 4,3' -stroke '#C03030' -strokewidth 2 -draw 'bezier 5,26 14,20 20,12 29,5' -stroke none -fill '#2050A0' -draw 'circle 9,22 10,22' -draw 'circle 15,20 16,20' -draw 'circle 19,13 20,13' -draw 'circle 25,9 26,9' -draw 'circle 12,25 13,25'"
# new case: a page with a plus
mk new "-fill white -stroke '#404040' -draw 'polygon 6,2 20,2 26,8 26,30 6,30' -fill '#43A047' -stroke '#2E7D32' -draw 'rectangle 13,12 17,26' -draw 'rectangle 8,17 22,21'"
