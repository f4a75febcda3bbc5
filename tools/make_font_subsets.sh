#!/usr/bin/env bash
# Cuts the two fonts compiled into the program down to the characters it draws, and renames them so that
# they never shadow a full font of the same design installed on the machine. The build runs it
# (assets/CMakeLists.txt) whenever a caption of the program or a text of a built-in lesson changes, with
# the characters that tools/font_texts.py gathers from them.
#
#   bash make_font_subsets.sh OUT_DIR TEXT_FILE
#
#   "Tarnwick Kai"  from AR PL UKai TW (Debian fonts-arphic-ukai, Arphic Public License)
#   "Tarnwick Hand" from Comic Neue     (Debian fonts-comic-neue, SIL Open Font License 1.1)
#
# Needs Debian's fonts-arphic-ukai, fonts-comic-neue and fonttools. Writes OUT_DIR/TarnwickKai.ttf and
# OUT_DIR/TarnwickHand.otf; the same characters and the same fonts give the same bytes.
set -euo pipefail

ukai_collection=/usr/share/fonts/truetype/arphic/ukai.ttc
ukai_tw_index=2 # the collection holds CN, HK, TW and TW MBE, in that order
comic_neue=/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf

require() {
    local missing=0 path
    for path in "$@"; do
        if [[ ! -e "$path" ]]; then
            echo "missing: $path" >&2
            missing=1
        fi
    done
    if ((missing)); then
        echo "install them with: apt-get install fonts-arphic-ukai fonts-comic-neue fonttools" >&2
        exit 1
    fi
}

# Gives the subset a family name of its own on every platform, in the name table and, for CFF fonts, in
# the CFF top dictionary, and drops the localized names that would still answer to the original family.
rename_font() {
    local font_file="$1" family="$2" source_family="$3"
    /usr/bin/python3 - "$font_file" "$family" "$source_family" <<'EOF'
import sys
from fontTools.ttLib import TTFont

path, family, source_family = sys.argv[1:4]
postscript = family.replace(" ", "") + "-Regular"
font = TTFont(path, recalcTimestamp=False)
names = font["name"]
renamed_ids = {1, 2, 3, 4, 6, 16, 17, 18, 21, 22}
names.names = [record for record in names.names if record.nameID not in renamed_ids]
for name_id, text in (
    (1, family),
    (2, "Regular"),
    (3, f"{postscript}; subset of {source_family}"),
    (4, family),
    (6, postscript),
):
    names.setName(text, name_id, 3, 1, 0x409)
    names.setName(text, name_id, 1, 0, 0)
if "CFF " in font:
    cff = font["CFF "].cff
    cff.fontNames = [postscript]
    top = cff.topDictIndex[0]
    top.FamilyName = family
    top.FullName = family
font.save(path, reorderTables=True)
EOF
}

subset() {
    local source="$1" output="$2" text_file="$3"
    shift 3
    /usr/bin/pyftsubset "$source" "$@" --text-file="$text_file" --output-file="$output" \
        --no-hinting --desubroutinize --no-recalc-timestamp --name-IDs='*' --name-languages='*' \
        --notdef-outline --drop-tables+=FFTM
}

main() {
    (($# == 2)) || {
        echo "usage: make_font_subsets.sh OUT_DIR TEXT_FILE" >&2
        exit 2
    }
    local out_dir="$1" text_file="$2"
    require "$ukai_collection" "$comic_neue" /usr/bin/pyftsubset "$text_file"
    mkdir -p "$out_dir"
    # Written beside and moved into place, so that an interrupted cut leaves no half font behind.
    subset "$ukai_collection" "$out_dir/TarnwickKai.ttf.new" "$text_file" --font-number="$ukai_tw_index"
    rename_font "$out_dir/TarnwickKai.ttf.new" "Tarnwick Kai" "AR PL UKai TW"
    subset "$comic_neue" "$out_dir/TarnwickHand.otf.new" "$text_file"
    rename_font "$out_dir/TarnwickHand.otf.new" "Tarnwick Hand" "Comic Neue"
    mv "$out_dir/TarnwickKai.ttf.new" "$out_dir/TarnwickKai.ttf"
    mv "$out_dir/TarnwickHand.otf.new" "$out_dir/TarnwickHand.otf"
}

main "$@"
