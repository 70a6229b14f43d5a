#!/usr/bin/env bash
# probe_sample_pack.sh FOLDER OUTPUT
#
# One line per FLAC file of FOLDER: its name, then its sample rate, channel count and duration as
# ffprobe gives them, so that tests under Wine can compare with what the module reports.
set -euo pipefail
folder=$1
output=$2
for file in "$folder"/*.flac; do
  probed=$(ffprobe -v error -select_streams a -show_entries stream=sample_rate,channels,duration \
    -of default=nw=1:nk=1 "$file" | tr '\n' ' ')
  echo "$(basename "$file") $probed"
done >"$output.partial"
mv "$output.partial" "$output"
