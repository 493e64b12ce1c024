#!/usr/bin/env bash
# Builds TAVO, installs the plug-ins into the user's plug-in folders and starts the Standalone.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$TAVO_ROOT/tools/build.sh"

vst3_dir="$HOME/.vst3"
lv2_dir="$HOME/.lv2"
mkdir -p "$vst3_dir" "$lv2_dir"

for deliverable in TAVO TAVO_MIDI; do
  artefacts="$TAVO_ROOT/build/${deliverable}_artefacts/Release"
  for bundle in "$artefacts"/VST3/*.vst3; do
    rm -rf "$vst3_dir/$(basename "$bundle")"
    cp -R "$bundle" "$vst3_dir/"
  done
  for bundle in "$artefacts"/LV2/*.lv2; do
    rm -rf "$lv2_dir/$(basename "$bundle")"
    cp -R "$bundle" "$lv2_dir/"
  done
done
echo "Installed the VST3 plug-ins into $vst3_dir and the LV2 plug-ins into $lv2_dir."

standalone="$TAVO_ROOT/build/TAVO_artefacts/Release/Standalone/TAVO"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting $standalone"
  exec "$standalone"
else
  echo "No display is available, so the Standalone TAVO was not started."
  echo "It is at $standalone; the plug-ins are in $vst3_dir and $lv2_dir."
fi
