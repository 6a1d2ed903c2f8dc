#!/usr/bin/env bash
# The desk band under Wine: QuaveroDeskBand.dll registered with regsvr32 and loaded by
# quavero-bandhost exactly as the shell loads a band. Its answers, its bad calls, the band
# showing and driving the stand-in, its menu entries, and a band's showskin opening a skin of
# the running program.
source "$(dirname "$0")/e2e_lib.bash"
begin_checks
register_standin
bandhost="$build/tools/band-host/quavero-bandhost.exe"
dll="$app/QuaveroDeskBand.dll"
band_key='HKCU\Software\VB and VBA Program Settings\QuaveroDeskband\Options'
clsid='{054C4812-1E87-4624-AF3E-6BAADB87C771}'
calls() { journal_count "$1"; }
report() { timeout 60 wine "$bandhost" --report 2>/dev/null | tr -d '\r'; }
band_skin() { wine reg add "$band_key" /v CurrentDeskBandSkin /t REG_SZ /d "$1" /f >/dev/null 2>&1; }
registered() { wine reg query "$1" >/dev/null 2>&1; }

cp -r skins/DeskBand "$app/DeskBand"
cp "$build/src/deskband/win32/QuaveroDeskBand.dll" "$app/"
mkdir -p "$app/DeskBand/Fixed" "$app/DeskBand/Shows/Small"
printf '%s\r\n' "noresizex=200" "noresizey=24" "label=0;0;200;24;[Title]" > "$app/DeskBand/Fixed/skin.ini"
printf '%s\r\n' "image=0;0;20;20;showskin=Small|10|0;NONE" "backgroundcolor=&H808080" \
  > "$app/DeskBand/Shows/skin.ini"
printf '%s\r\n' "skinname=Small" "width=60" "height=30" > "$app/DeskBand/Shows/Small/skin.ini"

echo "registration"
wine regsvr32 /s "$(win_path "$dll")"
check "regsvr32 registers the band" equals "$?" 0
check "its class" registered "HKCR\\CLSID\\$clsid\\InprocServer32"
check "its programmatic identifier" registered 'HKCR\QuaveroDeskband.Deskbar\CLSID'
check "in the desk band category" \
  registered "HKCR\\CLSID\\$clsid\\Implemented Categories\\{00021492-0000-0000-C000-000000000046}"
check "and its type library" registered 'HKCR\TypeLib\{E245316F-367D-47DC-9CF9-9CF0FF63615F}'
wine regsvr32 /s /u "$(win_path "$dll")"
check "regsvr32 /u removes the class" bash -c "! wine reg query 'HKCR\\CLSID\\$clsid' >/dev/null 2>&1"
check "the programmatic identifier" bash -c "! wine reg query 'HKCR\\QuaveroDeskband.Deskbar' >/dev/null 2>&1"
check "and the type library" \
  bash -c "! wine reg query 'HKCR\\TypeLib\\{E245316F-367D-47DC-9CF9-9CF0FF63615F}' >/dev/null 2>&1"
wine regsvr32 /s "$(win_path "$dll")"

echo "what the band answers"
start_standin
out=$(report)
echo "$out" | sed 's/^/    /'
check "its sizes, title and mode" equals "$(echo "$out" | head -n 1)" \
  "minSize=20x20 maxSize=-1x-1 integral=1x1 actual=150x20 title=Quavero modeFlags=8"
check "the background colour is left alone" grep -qx 'background untouched: yes' <<<"$out"
check "a null info pointer is answered" grep -q '^GetBandInfo(null) -> 0x00000000' <<<"$out"
check "a site without IOleWindow is refused" grep -q '^SetSite(without IOleWindow) -> 0x80004002' <<<"$out"
check "the band becomes a child of the site's window" grep -qx 'band window child of the site: yes' <<<"$out"
check "the two menu entries at index 3, code 2" \
  grep -qx 'QueryContextMenu -> 0x00000002, code 2: 100=Quavero Configuration, 101=Load Deskbar Quavero' <<<"$out"
check "a verb given as text does nothing" grep -q '^InvokeCommand("open") -> 0x00000000' <<<"$out"
check "null pointers are errors" \
  bash -c "grep -q '^InvokeCommand(null) -> 0x80004003' <<<\"\$1\" && grep -q '^GetWindow(null) -> 0x80004003' <<<\"\$1\"" _ "$out"
check "five methods are not implemented" equals "$(grep -c ' -> 0x80004001' <<<"$out")" 5
check "ShowDW hides and shows" \
  bash -c "grep -qx 'after ShowDW(FALSE) visible: no' <<<\"\$1\" && grep -qx 'after ShowDW(TRUE) visible: yes' <<<\"\$1\"" _ "$out"
check "LoadDBSkin through the type library" grep -q '^LoadDBSkin by name -> 0x00000000.*, 0x00000000' <<<"$out"
check "an unknown mask changes nothing" grep -q '^GetBandInfo(unknown mask) -> 0x00000000.*untouched: yes' <<<"$out"
check "the server stays while a band lives" grep -qx 'DllCanUnloadNow while a band lives -> 0x00000001' <<<"$out"
check "and may go once it has gone" grep -q '^DllCanUnloadNow after -> 0x00000000' <<<"$out"
check "the host closes the band" grep -qx 'closed' <<<"$out"
band_skin Fixed
check "a fixed skin gives its size as both sizes" \
  equals "$(report | head -n 1)" "minSize=200x24 maxSize=200x24 integral=1x1 actual=150x20 title=Quavero modeFlags=8"
band_skin Default

echo "the band in the host"
WINEDEBUG=-all,+msgbox wine "$bandhost" --window >/dev/null 2>"$build/e2e-band-msgbox.log" &
host_pid=$!
check "the band shows the playing track" wait_until 20 journal_has 'Track.Name get'
sleep 2
import -window root "$build/e2e-deskband.png" 2>/dev/null || true
# The strip stands at 200,200 with a border; the band begins after the 8-pixel grip.
xdotool mousemove 233 210 click 1
check "a click on play/pause reaches iTunes" wait_until 10 journal_has 'Application.PlayPause call'
send quit
wait_until 15 standin_gone || true
played=$(calls 'Application.PlayPause call')
xdotool mousemove 233 210 click 1
sleep 2
check "after iTunes quits, a click does nothing" equals "$(calls 'Application.PlayPause call')" "$played"
check "and shows nothing" bash -c "! grep -q 'MSGBOX_OnInit' '$build/e2e-band-msgbox.log'"
kill "$host_pid" 2>/dev/null || true
kill_in_prefix 'quavero-bandhost'
wait "$host_pid" 2>/dev/null || true

echo "a band whose newsong code pauses and plays"
# iTunes answers the code with a play event; were it news, the band would pause and play iTunes
# for as long as it is in the taskbar.
mkdir -p "$app/DeskBand/Echo"
printf '%s\r\n' "label=0;0;200;20;[Title]" "event=newsong;{pause}{play}" > "$app/DeskBand/Echo/skin.ini"
band_skin Echo
start_standin
wine "$bandhost" --window >/dev/null 2>&1 &
host_pid=$!
check "the band hears the stand-in's events" wait_until 20 journal_has 'Events.Advise call -> [0-9]'
newsong_once_per_press
kill_in_prefix 'quavero-bandhost'
wait "$host_pid" 2>/dev/null || true
band_skin Default

echo "the docked strip"
start_standin
wine "$probe" --taskbar 16 >"$build/e2e-taskbar.log" 2>/dev/null &
taskbar_pid=$!
wait_until 10 grep -q 'at the bottom' "$build/e2e-taskbar.log" || true
wine "$bandhost" --dock >/dev/null 2>&1 &
host_pid=$!
strip_y() {
  local w
  w=$(xdotool search --onlyvisible --name '^Quavero Band$' 2>/dev/null | head -n 1)
  [ -n "$w" ] && xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); print p[2] }'
}
check "the strip sits on the taskbar's edge" wait_until 10 bash -c "[ \"\$($(declare -f strip_y); strip_y)\" = 708 ]"
sleep 1
import -window root "$build/e2e-deskband-docked.png" 2>/dev/null || true
check "and follows the taskbar to the top of the screen" \
  wait_until 15 bash -c "[ \"\$($(declare -f strip_y); strip_y)\" = 40 ]"
kill_in_prefix 'quavero-bandhost'
wait "$host_pid" "$taskbar_pid" 2>/dev/null || true

echo "the band's menu"
WINEDEBUG=-all,+msgbox wine "$bandhost" --window --invoke 0 >/dev/null 2>"$build/e2e-band-msgbox.log" &
host_pid=$!
check "Quavero Configuration shows its message" \
  wait_until 20 grep -q 'not yet available for DeskBar' "$build/e2e-band-msgbox.log"
wine "$probe" --answer "No Configuration Available" ok >/dev/null 2>&1 || true
# A band host whose band carries out its menu's second entry, Load Deskbar Quavero.
kill_in_prefix 'quavero-bandhost'
wait "$host_pid" 2>/dev/null || true
wine "$bandhost" --window --invoke 1 >/dev/null 2>&1 &
host_pid=$!
picker() { xdotool search --onlyvisible --name '^Please pick a new skin...$' 2>/dev/null | head -n 1; }
picker_shown() { [ -n "$(picker)" ]; }
check "Load Deskbar Quavero opens the skin picker" wait_until 20 picker_shown
band_choice() { wine reg query "$band_key" /v CurrentDeskBandSkin 2>/dev/null | tr -d '\r' | awk '$1 == "CurrentDeskBandSkin" { print $3 }'; }
fixed_kept() { [ "$(band_choice)" = Fixed ]; }
# The probe selects Fixed in the list as a click does (folders come in the order the file
# system gives them) and presses Load Skin. Keys sent with xdotool were lost on CI's screen
# when the picker had no focus yet, so the list is driven through its own messages.
pick_fixed() {
  wine "$probe" --pick 'Please pick a new skin...' Fixed >/dev/null 2>&1 || return 1
  wait_until 10 fixed_kept && return 0
  echo "    the band keeps '$(band_choice)'" >&2
  return 1
}
check "picking a skin switches the band and keeps the choice" pick_fixed
kill_in_prefix 'quavero-bandhost'
wait "$host_pid" 2>/dev/null || true
band_skin Default

echo "showskin from the band"
WINEDEBUG=-all,+msgbox wine "$app/Quavero.exe" "$(win_path "$app/Skins/Default")\\|10410|600" \
  >/dev/null 2>"$build/e2e-msgbox.log" &
quavero_pid=$!
check "the program publishes its window" wait_until 20 test -s "$app/communicate.hwnd"
band_skin Shows
wine "$bandhost" --window >/dev/null 2>&1 &
host_pid=$!
sleep 5
xdotool mousemove 214 206 click 1
check "a band's showskin opens the skin in the running program, beside the band" \
  wait_until 15 bash -c "wine '$probe' | tr -d '\r' | grep -q 'left=219 top=201 width=60 height=30'"
kill_in_prefix 'quavero-bandhost'
wait "$host_pid" 2>/dev/null || true
close_windows
check "the program removes its handle file when it ends" wait_until 15 bash -c "! test -e '$app/communicate.hwnd'"
band_skin Default
send quit
