#!/usr/bin/env bash
# A store written through grindvale-sim reads back with the sqlite3 tool, key by key, and prints
# the same data string again. Usage: sim-store-check.sh GRINDVALE_SIM SQLITE3
set -euo pipefail
sim="$1"
sqlite3="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
store="$dir/grindvale.db"

game='_V_:1:NewUser:0:Coins:1500:CharacterPurchaseStates:0|1|3|1:SelectedCharacter:3:MissionsData:0[14|2|70|0[1[3|1|5|0:0001x001:98765:_T_:3725:'
printf '%s\n' "$game" | "$sim" --store "$store" --load-data-string game
printf '%s\n' '_V_:1:Music:0:Notifications:1:' | "$sim" --store "$store" --load-data-string settings

expect_row() {
  local row
  row="$("$sqlite3" -separator ' ' "$store" "select key, kind, value from prefs where key = '$1'")"
  if [ "$row" != "$1 $2 $3" ]; then
    echo "row of $1: expected '$1 $2 $3', got '$row'" >&2
    exit 1
  fi
}
expect_row Coins int 1500
expect_row NewUser int 0
expect_row CharacterPurchaseStates string '0|1|3|1'
expect_row SelectedCharacter string 3
expect_row MissionsData string '0[14|2|70|0[1[3|1|5|0'
expect_row 0001x001 int 98765
expect_row _T_ int 3725
expect_row Music int 0
expect_row Notifications int 1

# The settings stamp is not stored, so the game's stays; untouched keys are not written at all.
rows="$("$sqlite3" "$store" 'select count(*) from prefs')"
[ "$rows" = 9 ] || { echo "expected 9 saved rows, got $rows" >&2; exit 1; }

printed="$("$sim" --store "$store" --print-data-string game)"
case "$printed" in
  _V_:1:NewUser:0:Coins:1500:*:CharacterPurchaseStates:0\|1\|3\|1:SelectedCharacter:3:*:0001x001:98765:*:_T_:3725:) ;;
  *) echo "printed game data string is not the stored one: $printed" >&2; exit 1 ;;
esac
settings="$("$sim" --store "$store" --print-data-string settings)"
[ "$settings" = '_V_:1:Sound:1:Music:0:Notifications:1:ShouldVerifyAnalyticsForNewUser:1:UsePersonalizedAds:1:SkipICloudVersion:0:SoundVolume:1:MusicVolume:1:TextSize:100:HighContrastHud:0:ColourSafePalette:0:ReducedMotion:-1:SoundCaptions:0:InputBindings:Jump=Space,KeyJ,A;Grab=KeyK,,B;SwipeLock=KeyU,,X;Drop=KeyI,,Y;Pause=Escape,Backspace,Back;Confirm=Enter,,Start;Left=KeyA,ArrowLeft,;Right=KeyD,ArrowRight,;Up=KeyW,ArrowUp,;Down=KeyS,ArrowDown,:SteeringSensitivity:100:SwipeThreshold:100:LeftHandedHud:0:_T_:0:' ] \
  || { echo "printed settings data string: $settings" >&2; exit 1; }
echo "store rows and data strings read back"
