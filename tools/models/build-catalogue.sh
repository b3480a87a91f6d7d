#!/usr/bin/env bash
# Regenerates the catalogue from the layered descriptions in this folder: each model file
# (content/Models/<id>.json), the catalogue entries (LocalConfigs/ModelsLocalConfig,
# AssetsConfig/Models, ScriptableConfigs/ItemsVisualParameters), the lobby icons
# (content/ItemsIcons/<id>.png) and the contact sheet (docs/catalogue.png).
#   tools/models/build-catalogue.sh            everything
#   tools/models/build-catalogue.sh --no-pictures   models and entries only (no GPU needed)
# A description's file name starts with the model's id: 60002-duck.txt.
set -e
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
tool="$root/tools/model-tool"
descriptions=("$here"/[0-9]*.txt)
for description in "${descriptions[@]}"; do
  id="$(basename "$description" | cut -d- -f1)"
  "$tool" new "$description" --out "$root/content/Models/$id.json"
done
"$tool" catalogue "${descriptions[@]}" --content "$root/content"
# The tool reads the catalogue from the content copy beside it: the next call refreshes that copy.
"$tool" validate "$root"/content/Models/*.json
[ "$1" = "--no-pictures" ] && exit 0
for description in "${descriptions[@]}"; do
  id="$(basename "$description" | cut -d- -f1)"
  "$tool" icon "$root/content/Models/$id.json" --out "$root/content/ItemsIcons/$id.png" --size 256
done
"$tool" contact-sheet --out "$root/docs/catalogue.png" --tile 240 --columns 6
