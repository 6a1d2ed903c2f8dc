#!/usr/bin/env bash
# Codes against the stand-in under Wine: a newsong code that plays does not raise itself for
# ever, nor when it fades, and a group whose first command closes its window still runs the rest.
source "$(dirname "$0")/e2e_lib.bash"
begin_checks
register_standin
calls() { journal_count "$1"; }

# A newsong code that pauses and plays iTunes, run once for each press of the user in iTunes.
# The stand-in waits for each event to be handled before it raises the next, so the answers to
# a code that fades come after its fade.
heard_once_per_press() { # skin code
  echo "event=newsong;$2"
  mkdir -p "$app/Skins/$1"
  printf '%s\r\n' "skinname=$1" "left=10" "top=10" "event=newsong;$2" > "$app/Skins/$1/skin.ini"
  set_setting CurrentSkin "$1"
  start_standin
  start_quavero
  check "the skin window appears" wait_until 20 window_shown
  check "and hears the stand-in's events" wait_until 10 journal_has 'Events.Advise call -> [0-9]'
  newsong_once_per_press
  check "and Quavero is still running" kill -0 "$quavero_pid"
  end_quavero
}
heard_once_per_press Echo "{pause}{play}"
heard_once_per_press FadeEcho "{pause}{play}{fadein}"

echo "a skin of one instance whose three newsong codes play and open it again"
# Each code opens a second instance that closes at once; iTunes's answers reach it as it closes
# and are no news to it, so no instance opens inside another's closing.
mkdir -p "$app/Skins/Once"
again='event=newsong;{pause}{play}showskin=..\Once\'
printf '%s\r\n' "skinname=Once" "left=10" "top=10" "onlyoneinstance=1" "$again" "$again" "$again" \
  > "$app/Skins/Once/skin.ini"
set_setting CurrentSkin Once
start_standin
boxes=$build/e2e-once-msgbox.log
WINEDEBUG=-all,+msgbox wine "$app/Quavero.exe" >/dev/null 2>"$boxes" & quavero_pid=$!
check "the skin window appears" wait_until 20 window_shown
check "and hears the stand-in's events" wait_until 10 journal_has 'Events.Advise call -> [0-9]'
press_pause_and_play
check "the newsong codes run" wait_until 5 journal_has 'Application.Play call'
sleep 5
check "each of the three codes once" equals "$(pauses_and_plays)" "3 3"
check "one window stays" equals "$(probe | grep -c 'visible=1')" 1
check "and no message box came up" equals "$(grep -c 'trace:msgbox' "$boxes")" 0
import -window root "$build/e2e-once.png"
check "Quavero is still running" kill -0 "$quavero_pid"
end_quavero

echo "three skin windows whose newsong codes pause, play and fade in"
# Each window's answers are news to the others, whose codes answer in turn; with the stand-in
# raising each event after the last was handled, each window's echo had passed by the time the
# answers to its codes came, and the three took turns for as long as they were open.
for i in 1 2 3; do
  mkdir -p "$app/Skins/Turn$i"
  next=""
  [ "$i" -lt 3 ] && next="runcode=showskin=..\\Turn$((i + 1))\\"
  printf '%s\r\n' "skinname=Turn$i" "left=$((150 * i - 140))" "top=10" "width=120" "height=40" \
    "backgroundcolor=&H$((i * 30))8040" "event=newsong;{pause}{play}{fadein}" $next \
    > "$app/Skins/Turn$i/skin.ini"
done
set_setting CurrentSkin Turn1
start_standin
start_quavero
windows_shown() { [ "$(probe | grep -c 'visible=1')" = "$1" ]; }
check "the three windows appear" wait_until 20 windows_shown 3
check "and hear the stand-in's events" \
  wait_until 10 windows_advised 3
press_pause_and_play
check "the newsong codes run" wait_until 5 journal_has 'Application.Play call'
sleep 8
check "each window's code once" equals "$(pauses_and_plays)" "3 3"
sleep 4
check "then quiet" equals "$(pauses_and_plays)" "3 3"
import -window root "$build/e2e-turns.png"
press_pause_and_play  # a later press in iTunes is news to each window again
sleep 8
check "a later press runs each once more" equals "$(pauses_and_plays)" "6 6"
check "and Quavero is still running" kill -0 "$quavero_pid"
end_quavero

echo "a window that closes in its newsong code, then plays and opens windows, beside the three"
# Its code goes on after the window has closed: each of its plays reaches the three windows
# whose codes fade. Counted only among the open windows, its later plays were news to them
# again, and they took a turn for each.
printf '%s\r\n' "skinname=Turn3" "left=310" "top=10" "width=120" "height=40" \
  "backgroundcolor=&H908040" "event=newsong;{pause}{play}{fadein}" \
  "runcode=showskin=..\\Launcher\\" > "$app/Skins/Turn3/skin.ini"
mkdir -p "$app/Skins/Launcher" "$app/Skins/Shown"
launch() { echo "event=newsong;{pause}{play}showskin=..\Shown\|$1|0"; }
printf '%s\r\n' "skinname=Launcher" "left=10" "top=70" "width=120" "height=40" \
  "event=newsong;closeskin" "$(launch 0)" "$(launch 70)" "$(launch 140)" "$(launch 210)" \
  > "$app/Skins/Launcher/skin.ini"
printf '%s\r\n' "skinname=Shown" "left=160" "top=70" "width=60" "height=40" \
  "backgroundcolor=&H4080C0" "showaction=fadein" > "$app/Skins/Shown/skin.ini"
set_setting CurrentSkin Turn1
start_standin
start_quavero
check "the three windows and the launcher appear" wait_until 20 windows_shown 4
check "and hear the stand-in's events" \
  wait_until 10 windows_advised 4
press_pause_and_play
check "the newsong codes run" wait_until 5 journal_has 'Application.Play call'
sleep 10
check "the launcher's code once, each window's once" equals "$(pauses_and_plays)" "7 7"
sleep 4
check "then quiet" equals "$(pauses_and_plays)" "7 7"
check "the launcher closed and opened four windows" windows_shown 7
import -window root "$build/e2e-launcher.png"
check "and Quavero is still running" kill -0 "$quavero_pid"
end_quavero

echo "a skin that fades in and, at each new song, closes itself, plays and opens itself again"
# Each new window hears iTunes's answer to the last one's {pause}{play} inside its own fade; the
# windows would take turns without end, or nest inside each other's fades until the stack was
# gone. The answers to a code are no news to the window it opens: one run per press, and one
# such window stays beside the window that opened the first (the last window's closing would
# end the program).
mkdir -p "$app/Skins/Anchor" "$app/Skins/Reopen"
printf '%s\r\n' "skinname=Anchor" "left=10" "top=10" "width=120" "height=40" \
  'runcode=showskin=..\Reopen\' > "$app/Skins/Anchor/skin.ini"
printf '%s\r\n' "skinname=Reopen" "left=160" "top=10" "width=120" "height=40" \
  "backgroundcolor=&H40A040" "showaction=fadein" "event=newsong;closeskin" \
  'event=newsong;{pause}{play}showskin=..\Reopen\' > "$app/Skins/Reopen/skin.ini"
set_setting CurrentSkin Anchor
start_standin
start_quavero
check "the two windows appear" wait_until 20 windows_shown 2
check "and hear the stand-in's events" \
  wait_until 10 windows_advised 2
press_pause_and_play
check "the newsong codes run" wait_until 5 journal_has 'Application.Play call'
sleep 6
check "once: one pause and one play, then quiet" equals "$(pauses_and_plays)" "1 1"
check "two windows stay" windows_shown 2
import -window root "$build/e2e-reopen.png"
press_pause_and_play  # a later press in iTunes is news to the window opened last
sleep 6
check "a later press runs the code once more" equals "$(pauses_and_plays)" "2 2"
check "and two windows stay" windows_shown 2
check "and Quavero is still running" kill -0 "$quavero_pid"
end_quavero

echo "{fadeclose}{quit} from a timer"
mkdir -p "$app/Skins/Fade"
printf '%s\r\n' "skinname=Fade" "left=10" "top=10" "timerevent=3000;{fadeclose}{quit}" \
  > "$app/Skins/Fade/skin.ini"
advised=$(calls 'Events.Advise call -> [0-9]')
# Opened from the command line, Quavero starts no iTunes of its own to race with the stand-in.
start_quavero "$(win_path "$app/Skins/Fade")\\|150|150"
check "the skin window appears" wait_until 20 window_shown
check "and connects before its timer runs" \
  wait_until 10 windows_advised $((advised + 1))
check "the fade closes the window and the rest of the code quits iTunes" \
  wait_until 15 journal_has 'Application.Quit call'
check "without an error box" bash -c "! xdotool search --onlyvisible --name '^Error!\$' >/dev/null 2>&1"
check "Quavero ends" wait_until 10 process_ended "$quavero_pid"
check "and so does the stand-in" wait_until 10 process_ended "$standin_pid"
set_setting CurrentSkin Default
