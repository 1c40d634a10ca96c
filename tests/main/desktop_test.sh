#!/usr/bin/env bash
# desktop_test.sh <jigsaw program> <game folder>
# The real program on the desktops players run, each on an X server of its
# own (Xvfb) started here, driven with X events:
#   1. openbox that does not focus new windows, another program in front: the
#      first start stays on screen, reaches the menu and runs on; given the
#      focus it takes input;
#   2. openbox that focuses new windows: the first start stays on screen;
#      minimised with no other window the game pauses (next to no processor
#      time) and goes on when restored; after a mode switch the focus moved
#      to another program pauses the game and iconifies it, and coming back
#      resumes it; the window is centred on the screen;
#   3. a bare X server, another program in front: the game reaches the menu,
#      and given the focus it goes on;
#   4. icewm: full screen covers the taskbar; minimised, the game pauses and
#      goes on when restored; a window shows the taskbar again, and full
#      screen covers it once more (each switch confirmed); both switches
#      again with icewm held up (stopped) for 5 s and for 10 s from the click
#      that sets the mode, as on a busy machine: each switch completes while
#      the manager is held, the game takes input then and after, and the
#      window lands where it should;
#   5. openbox, then metacity, on two monitors side by side (one X screen of
#      3840x1080, the right one primary): full screen is 1920x1080 at the
#      primary monitor's corner (the desktop size the game reads) and full
#      screen for the window manager; a window is centred on the primary
#      monitor; a window and back, each confirmed;
#   6. metacity: full screen is full screen for the window manager;
#      minimised, the game pauses and goes on when restored; a window is
#      centred on the screen;
#   7. a bare X server with a Russian layout, keys typed as on-screen
#      keyboards and auto-type tools type what the layout lacks (a spare key
#      code mapped for the press, unmapped before the release): such a key
#      repeats while held and not after its release, and "Bob" typed so into
#      a new player's name box makes the player "Bob";
#   8. a bare X server: a held key repeats as the desktop's settings say
#      (xset r rate, r off, -r <key>), timed from its press; Shift held and
#      a tap of Caps Lock give one key-down each;
#   9. twm, which has no full-screen state and keeps its frame: full screen
#      covers the whole screen with no frame on it; a window has its frame
#      back, centred; full screen again covers the screen.
# Every mode switch is confirmed on the timed question, which must then be
# gone; the question's time is made long in the game's copy, so that a slow
# machine never sees the countdown put the old mode back before the click.
# JIGSAW_DESKTOP_DISPLAYS="<first> <last>" sets the display numbers its X
# servers take (200 to 260 unless told).
set -u
PROGRAM="$1"
GAME_DIR="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=game_driver.sh
source "$HERE/game_driver.sh"
# shellcheck source=../../scripts/common.sh
source "$HERE/../../scripts/common.sh"

for tool in Xvfb xdotool xprop xwininfo xrandr xmessage openbox icewm metacity twm xmodmap setxkbmap python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing (scripts/common.sh installs it)"; exit 1; }
done
[ -f "$GAME_DIR/pzls.xml" ] || { echo "FAIL: no game data in $GAME_DIR"; exit 1; }

DISPLAYS="${JIGSAW_DESKTOP_DISPLAYS:-200 260}"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-desktop-XXXXXX")"
WM_PID=""
WM_NAME=""
OTHER_PID=""
OTHER_WINDOW=""
DESKTOP_HOME=""
unset DISPLAY

desktop_stop() {
  drv_stop
  local p
  for p in $OTHER_PID $WM_PID $XVFB_PID; do
    # A window manager held up by a step is let go first, so that it can end.
    kill -CONT "$p" 2>/dev/null
    kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
  done
  OTHER_PID=""
  WM_PID=""
  WM_NAME=""
  XVFB_PID=""
}

# On a failure, what the desktop was like: which of its programs still ran,
# what the window manager and the other program printed, and the windows.
alive_or_ended() { if [ -z "$1" ]; then echo "not started"; elif kill -0 "$1" 2>/dev/null; then echo "running"; else echo "ended"; fi; }
drv_fail_details() {
  echo "---- the desktop ----"
  echo "X server ${DISPLAY:-}: $(alive_or_ended "$XVFB_PID")"
  echo "window manager ${WM_NAME:-none}: $(alive_or_ended "$WM_PID")"
  echo "other program: $(alive_or_ended "$OTHER_PID")"
  local f
  for f in wm.log other.log; do
    [ -s "$DESKTOP_HOME/$f" ] || continue
    echo "-- $f"
    tail -20 "$DESKTOP_HOME/$f"
  done
  echo "-- the named windows"
  timeout 10 xwininfo -root -tree 2>&1 | grep '"' | head -40
  local id
  for id in $(timeout 10 xdotool search --class Xmessage 2>/dev/null); do
    echo "the other program's window $id: $(timeout 10 xwininfo -id "$id" 2>&1 | grep "Map State")"
  done
}
trap 'desktop_stop; [ -n "${JIGSAW_KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT

step() { echo "---- $* (${SECONDS} s in)"; }

# Which of the desktop's X server and window manager has ended; nothing
# while both run.
desktop_ended() {
  kill -0 "$XVFB_PID" 2>/dev/null || { echo "the X server"; return; }
  [ -z "$WM_PID" ] || kill -0 "$WM_PID" 2>/dev/null || echo "the window manager $WM_NAME"
}
# A wait on the desktop fails at once when the desktop ended.
desktop_up() {
  local ended
  ended="$(desktop_ended)"
  [ -z "$ended" ] || drv_fail "$ended ended"
}
# The window manager has taken the screen.
wm_running() {
  desktop_up
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# twm, which speaks no EWMH, has taken the screen: its icon manager is up.
twm_running() {
  desktop_up
  xwininfo -root -tree 2>/dev/null | grep -q '"TWM Icon Manager"'
}

# start_wm <window manager: openbox-focus-new|openbox-no-focus-new|icewm|metacity|twm>
# The window manager on the desktop's X server, once it has taken the screen.
start_wm() {
  local home="$DESKTOP_HOME"
  WM_NAME="$1"
  case "$1" in
    openbox-*)
      local focus_new=yes
      [ "$1" = openbox-no-focus-new ] && focus_new=no
      sed "s#<focusNew>yes</focusNew>#<focusNew>$focus_new</focusNew>#" /etc/xdg/openbox/rc.xml >"$home/rc.xml"
      grep -q "<focusNew>$focus_new</focusNew>" "$home/rc.xml" || { echo "FAIL: openbox's rc.xml not as expected"; exit 1; }
      HOME="$home" XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" \
        openbox --config-file "$home/rc.xml" >"$home/wm.log" 2>&1 &
      WM_PID=$!
      ;;
    icewm)
      HOME="$home" icewm >"$home/wm.log" 2>&1 &
      WM_PID=$!
      ;;
    metacity)
      HOME="$home" XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" XDG_DATA_HOME="$home" \
        metacity >"$home/wm.log" 2>&1 &
      WM_PID=$!
      ;;
    twm)
      HOME="$home" twm >"$home/wm.log" 2>&1 &
      WM_PID=$!
      drv_wait 30 "twm" twm_running
      return
      ;;
  esac
  drv_wait 30 "the window manager" wm_running
}

# The key tool runs on the interpreter itself, found once: a version
# manager's python3 wrapper takes many seconds to start on a loaded machine,
# and a key held until its release is sent repeats all that while.
PYTHON="$(python3 -c 'import sys; print(sys.executable)')" || { echo "FAIL: python3 does not run"; exit 1; }
x_keys() { "$PYTHON" "$HERE/x_keys.py" "$@" || drv_fail "x_keys.py $*"; }
# key_code_of <keysym>: the first key code the desktop's layout gives it.
key_code_of() { xmodmap -pke | awk -v k="$1" '$4 == k { print $2; exit }'; }
# repeat_of <on|off> <keysym or key code>...: the desktop's repeat of those
# keys (xset r / -r <code>). A key that a tool presses and releases may stay
# down longer than the desktop's repeat delay on a loaded machine (the tool
# is slow to send the release, or the release waits for a sync); a step that
# is not about repeat turns the repeat of the keys it types off, so that each
# stroke gives one key-down however long the tool takes.
repeat_of() {
  local flag=r key code
  [ "$1" = off ] && flag=-r
  shift
  for key in "$@"; do
    code="$key"
    [[ "$key" =~ ^[0-9]+$ ]] || code="$(key_code_of "$key")"
    [ -n "$code" ] || drv_fail "$key has no key code"
    xset "$flag" "$code" || drv_fail "xset $flag $code"
  done
}

# desktop <name> <geometry> <window manager: none or as start_wm>
# A new X server with that window manager, and a fresh copy of the game.
# Insert, the sync key every step sends, never repeats there: a late
# repeat of one sync would answer the next before the game took it in.
desktop() {
  desktop_stop
  start_xvfb $DISPLAYS "$2" || { echo "FAIL: no X server"; exit 1; }
  repeat_of off Insert
  local home="$WORK/$1/home"
  mkdir -p "$home"
  DESKTOP_HOME="$home"
  drv_init "$PROGRAM" "$GAME_DIR" "$WORK/$1"
  sed -i 's#<time_for_reset_video_mode var="[^"]*"#<time_for_reset_video_mode var="600"#' "$DRV_GAME/config.xml"
  grep -q '<time_for_reset_video_mode var="600"' "$DRV_GAME/config.xml" ||
    { echo "FAIL: the question's time is not in the game's config.xml as expected"; exit 1; }
  [ "$3" = none ] || start_wm "$3"
}

other_shown() {
  OTHER_WINDOW="$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -1)"
  [ -n "$OTHER_WINDOW" ]
}
other_visible() {
  desktop_up
  kill -0 "$OTHER_PID" 2>/dev/null || drv_fail "the other program ended"
  other_shown
}
start_other_program() {
  xmessage -geometry +40+40 "another program" >"$DESKTOP_HOME/other.log" 2>&1 &
  OTHER_PID=$!
}
# Another program's window, in front with the focus.
other_program() {
  start_other_program
  drv_wait 60 "the other program's window" other_visible
  give_focus "$OTHER_WINDOW"
}
# desktop_with_other_program <desktop's arguments>: a new desktop, another
# program's window in front with the focus, the game not yet started. A
# desktop whose X server, window manager or xmessage failed to show that
# window is built once more (what was seen is printed): it failed before the
# game ran, so nothing of the game's is passed over.
desktop_with_other_program() {
  local attempt deadline
  for attempt in 1 2; do
    desktop "$@"
    start_other_program
    deadline=$((SECONDS + 60 * DRV_SLOW))
    until other_shown; do
      [ "$SECONDS" -lt "$deadline" ] && kill -0 "$OTHER_PID" 2>/dev/null && [ -z "$(desktop_ended)" ] || break
      sleep 0.05
    done
    if [ -n "$OTHER_WINDOW" ]; then
      give_focus "$OTHER_WINDOW"
      return 0
    fi
    echo "the other program's window did not show (desktop $attempt of 2)"
    drv_fail_details
  done
  drv_fail "the other program's window did not show on two desktops"
}

focused_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(printf '%d' "$1")" ]; }
# As a user's click would: raised and focused (a window manager is asked).
give_focus() {
  if [ -n "$WM_PID" ]; then xdotool windowactivate "$1" 2>/dev/null; else xdotool windowfocus "$1" 2>/dev/null; fi
  drv_wait 30 "the focus on $1" focused_on "$1"
}

wm_state() { xprop -id "$DRV_WINDOW" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }
iconic() { [ "$(wm_state)" = Iconic ]; }
normal() { [ "$(wm_state)" = Normal ]; }
full_screen_state() { xprop -id "$DRV_WINDOW" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }

# The game's window (the SDL window) without giving it the focus.
game_window() {
  drv_wait 60 "the game window" drv_find_window
}

# A sync sent to the game's window without giving it the focus: answered
# only while the game runs its passes (a paused game reads no keys).
send_unfocused() { xdotool key --window "$DRV_WINDOW" Insert; }
sync_unfocused() { drv_sync_by send_unfocused; }

# The game runs on for well past the settle time of its last mode switch
# (the focus question is asked in the first pass after it): every sync in
# that time is answered, and the window stays on screen.
runs_on_unfocused() {
  local until_ms=$(($(date +%s%3N) + 1500))
  while [ "$(date +%s%3N)" -lt "$until_ms" ]; do
    sync_unfocused
    normal || drv_fail "the game's window is $(wm_state), not on screen"
  done
  sync_unfocused
  normal || drv_fail "the game's window is $(wm_state), not on screen"
}

# Where a window lies on the screen: x y width height.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}
# The child of the root window that holds a window: its frame, or itself.
top_level() {
  local w="$1" line
  while :; do
    line="$(xwininfo -id "$w" -children 2>/dev/null | grep "Parent window id:")" || return 1
    case "$line" in *"(the root window)"*) echo "$w"; return 0 ;; esac
    w="$(sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$line")"
  done
}
# The shown top-level windows above a top-level window that overlap it.
covering() {
  local top="$1" x y w h id ox oy ow oh
  read -r x y w h <<<"$(geometry_of "$top")"
  # xwininfo lists the root's children topmost first.
  for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    [ "$((id))" -eq "$((top))" ] && return 0
    # Drawn windows only: an input-only one (a window manager's screen-edge
    # sensor) shows nothing.
    xwininfo -id "$id" | grep -q "Map State: IsViewable" || continue
    xwininfo -id "$id" | grep -q "Class: InputOutput" || continue
    read -r ox oy ow oh <<<"$(geometry_of "$id")"
    if [ "$ox" -lt $((x + w)) ] && [ $((ox + ow)) -gt "$x" ] && [ "$oy" -lt $((y + h)) ] && [ $((oy + oh)) -gt "$y" ]; then
      echo "$id"
    fi
  done
}
# icewm's taskbar: its frame along the bottom edge, all across.
TASKBAR=""
find_taskbar() {
  local id x y w h
  TASKBAR=""
  for id in $(xdotool search --onlyvisible --class TaskBar 2>/dev/null); do
    read -r x y w h <<<"$(geometry_of "$id")"
    if [ "$w" -eq 1920 ] && [ $((y + h)) -eq 1080 ] && [ "$h" -lt 100 ]; then
      TASKBAR="$(top_level "$id")"
      return 0
    fi
  done
  return 1
}

# The game lays its screens out for the design size of its mode, the last
# "System reset <width> <height>": 1024x768 is scaled up to fill a larger
# window, a larger size is drawn unscaled. The main menu's buttons keep to
# its bottom edge and its dialogs to its centre, so a point of the 1024x768
# layout moves by the difference in size (along the bottom, or half of it).
design_size() {
  local line
  line="$(grep -E "^System reset [0-9]+ [0-9]+$" "$DRV_LOG" | tail -1)"
  [ -n "$line" ] || drv_fail "no \"System reset\" traced"
  read -r _ _ DRV_DESIGN_W DRV_DESIGN_H <<<"$line"
}
at_centre() { echo "$(($1 + (DRV_DESIGN_W - 1024) / 2)) $(($2 + (DRV_DESIGN_H - 768) / 2))"; }
at_bottom() { echo "$(($1 + (DRV_DESIGN_W - 1024) / 2)) $(($2 + DRV_DESIGN_H - 768))"; }
click_centred() {
  local p
  p="$(at_centre "$1" "$2")"
  # shellcheck disable=SC2086  # two numbers
  drv_click $p
}

# The video-mode chooser from the main menu: "window" (1024x768 in a
# window) or "full" (the desktop's size, full screen), then OK. Returns once
# the new mode is set; the question to confirm it is then up. With
# "wm-held <seconds>" the window manager is held up as the mode is set.
SWITCH_MARK=0
switch_mode() {
  design_size
  local p
  p="$(at_bottom 722 713)"
  # shellcheck disable=SC2086  # two numbers
  drv_click $p
  click_centred 421 538
  # The chooser opens over a few passes before its boxes take clicks.
  drv_game_time 1
  if [ "$1" = window ]; then
    click_centred 612 404
    click_centred 262 474
    # Full screen off takes effect at once: the window may have changed.
    drv_window
  else
    click_centred 612 474
  fi
  drv_mark
  if [ "${2:-}" = wm-held ]; then
    click_with_wm_held "$(at_centre 489 662)" "$3"
  else
    click_centred 489 662
    drv_wait_trace "System reset complete" 60
  fi
  SWITCH_MARK=$(wc -l <"$DRV_LOG")
  design_size
}
# click_with_wm_held "<x> <y>" <seconds>: a click whose release sets a new
# video mode, the window manager held up (stopped) from the release for that
# long, longer than any wait of the game's: the switch completes and the game
# takes input while the manager is held.
click_with_wm_held() {
  local x y
  read -r x y <<<"$1"
  drv_move "$x" "$y"
  drv_sync
  xdotool mousedown 1
  DRV_BUTTON_DOWN=1
  drv_sync
  kill -STOP "$WM_PID"
  xdotool mouseup 1
  DRV_BUTTON_DOWN=0
  local until_ms=$(($(date +%s%3N) + $2 * 1000))
  until drv_seen "System reset complete"; do
    drv_alive || drv_fail "the game ended"
    [ "$(date +%s%3N)" -lt "$until_ms" ] ||
      drv_fail "the mode switch did not complete within the $2 s the window manager was held up"
    sleep 0.05
  done
  drv_sync
  while [ "$(date +%s%3N)" -lt "$until_ms" ]; do sleep 0.05; done
  kill -CONT "$WM_PID"
  echo "the switch completed and the game took input with the window manager held up for $2 s"
}
# The question's OK, then the settings' OK: the mode set by the switch
# stands until the click (the countdown did not put the old one back), and
# the question is gone after it (the settings' OK closes the settings).
confirm_mode() {
  drv_window
  design_size
  click_centred 491 533
  tail -n +"$((SWITCH_MARK + 1))" "$DRV_LOG" | grep -q "^System reset " &&
    drv_fail "the old mode was put back before the question was answered"
  drv_mark
  click_centred 533 662
  local deadline=$((SECONDS + 10 * DRV_SLOW))
  until drv_seen "Settings off ok"; do
    [ "$SECONDS" -lt "$deadline" ] || drv_fail "the timed question is still up after its OK was clicked"
    sleep 0.05
  done
}

expect_geometry() {
  local got
  got="$(geometry_of "$DRV_WINDOW")"
  [ "$got" = "$1" ] || drv_fail "$2: the game's window is at $got, not $1 (x y width height)"
}

# expect_centred_window <monitor: x y width height>: the game's 1024x768
# window lies inside the monitor, centred on it with its frame (within 2
# pixels; the frame as the window manager tells it, else its frame window).
# frame_of: the frame around the game's window, x y width height.
frame_of() {
  local x y w h l r t b top
  read -r x y w h <<<"$(geometry_of "$DRV_WINDOW")"
  read -r l r t b <<<"$(xprop -id "$DRV_WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')"
  if [ -n "${b:-}" ]; then
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
  else
    # Its frame window, its X border included (xwininfo's corner is the
    # border's, its size the inside's).
    top="$(top_level "$DRV_WINDOW")" || return 1
    read -r x y w h <<<"$(geometry_of "$top")"
    b="$(xwininfo -id "$top" | awk '/Border width:/ { print $NF }')"
    echo "$x $y $((w + 2 * b)) $((h + 2 * b))"
  fi
}
# centred_problem <monitor>: what is wrong with the window's place, if anything.
centred_problem() {
  local mx my mw mh x y w h fx fy fw fh dx dy
  read -r mx my mw mh <<<"$1"
  read -r x y w h <<<"$(geometry_of "$DRV_WINDOW")"
  read -r fx fy fw fh <<<"$(frame_of)"
  if [ "$w $h" != "1024 768" ]; then
    echo "a window is ${w}x$h, not 1024x768"
  elif [ "$x" -lt "$mx" ] || [ $((x + w)) -gt $((mx + mw)) ] || [ "$y" -lt "$my" ] || [ $((y + h)) -gt $((my + mh)) ]; then
    echo "the window at $x $y is not inside the monitor at $1 (x y width height)"
  else
    # Twice the frame's centre less the monitor's: whole numbers.
    dx=$((2 * fx + fw - 2 * mx - mw))
    dy=$((2 * fy + fh - 2 * my - mh))
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] ||
      echo "the window at $x $y, its frame at $fx $fy ${fw}x$fh, is not centred on the monitor at $1 (off by $((dx / 2)) $((dy / 2)))"
  fi
}
# The same once a window manager that was held up has worked through what
# it was asked meanwhile.
window_centred() { [ -z "$(centred_problem "$1")" ]; }
centred_window_settles() { drv_wait 30 "$2: $(centred_problem "$1")" window_centred "$1"; }
# A window is moved once the window manager has framed it: centred soon.
expect_centred_window() { centred_window_settles "$1" "a window"; }
window_at() { [ "$(geometry_of "$DRV_WINDOW")" = "$1" ]; }
geometry_settles() { drv_wait 30 "$2: the game's window at $1 (x y width height)" window_at "$1"; }

# The game's processor time so far (all its threads), in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$DRV_PID/stat"; }
CPU_PERCENT=""
# The share of one core the game took over the next 2 s, in per cent.
measure_cpu() {
  local t0 t1 w0 w1
  t0="$(cpu_ticks)"
  w0="$(date +%s%3N)"
  sleep 2
  t1="$(cpu_ticks)"
  w1="$(date +%s%3N)"
  CPU_PERCENT=$(((t1 - t0) * 100000 / $(getconf CLK_TCK) / (w1 - w0)))
}
paused() {
  measure_cpu
  echo "minimised: $CPU_PERCENT % of a core"
  [ "$CPU_PERCENT" -le 5 ]
}

# Minimised as a player does it, the game pauses: it takes next to no
# processor time (a running game draws on hidden). Restored, it has the
# focus again; that it goes on the next clicks show.
minimised_pauses() {
  xdotool windowminimize "$DRV_WINDOW"
  drv_wait 30 "the game minimised" iconic
  drv_wait 20 "the minimised game paused" paused
  give_focus "$DRV_WINDOW"
  drv_wait 30 "the game restored" normal
  drv_sync
}

# ---- 1.
step "openbox that does not focus new windows, another program in front"
desktop_with_other_program no-focus-new 1920x1080x24 openbox-no-focus-new
drv_start
drv_wait_trace "Settings off ok" 120
game_window
runs_on_unfocused
give_focus "$DRV_WINDOW"
drv_sync
normal || drv_fail "the game's window is $(wm_state) with the focus"

# ---- 2.
step "openbox that focuses new windows: a mode switch, the focus away and back"
desktop focus-new 1920x1080x24 openbox-focus-new
drv_start
drv_wait_trace "Settings off ok" 120
game_window
runs_on_unfocused
drv_menu_ready
minimised_pauses
other_program
give_focus "$DRV_WINDOW"
drv_sync
switch_mode window
# At once, within the settle time of the switch where the machine allows.
give_focus "$OTHER_WINDOW"
# The same X window as before the switch (SDL keeps its outer window).
drv_wait 30 "the game iconified on losing the focus" iconic
give_focus "$DRV_WINDOW"
drv_wait 30 "the game back on screen" normal
drv_sync
confirm_mode
expect_centred_window "0 0 1920 1080"
full_screen_state && drv_fail "a window is still full screen for the window manager"

# ---- 3.
step "a bare X server, another program in front"
desktop_with_other_program bare 1920x1080x24 none
drv_start
drv_wait_trace "Settings off ok" 120
game_window
focused_on "$OTHER_WINDOW" || drv_fail "the focus left the other program by itself (to $(xdotool getwindowfocus getwindowname 2>&1))"
sync_unfocused
give_focus "$DRV_WINDOW"
drv_sync
drv_game_time 1
give_focus "$OTHER_WINDOW"
give_focus "$DRV_WINDOW"
drv_sync

# ---- 4.
step "icewm: full screen over the taskbar, a window below it"
desktop icewm 1920x1080x24 icewm
drv_wait 30 "icewm's taskbar" find_taskbar
drv_start
drv_menu_ready
expect_geometry "0 0 1920 1080" "full screen"
GAME_TOP="$(top_level "$DRV_WINDOW")"
[ -z "$(covering "$GAME_TOP")" ] || drv_fail "full screen is covered by $(covering "$GAME_TOP")"
minimised_pauses
expect_geometry "0 0 1920 1080" "full screen restored"
switch_mode window
confirm_mode
[ -n "$(covering "$TASKBAR")" ] && drv_fail "in a window the taskbar is covered by $(covering "$TASKBAR")"
full_screen_state && drv_fail "a window is still full screen for the window manager"
switch_mode full
confirm_mode
expect_geometry "0 0 1920 1080" "full screen again"
GAME_TOP="$(top_level "$DRV_WINDOW")"
[ -z "$(covering "$GAME_TOP")" ] || drv_fail "full screen again is covered by $(covering "$GAME_TOP")"
# Both switches once more with icewm held up at each, for 5 s and for 10 s
# (longer than any wait of the game's): each completes, the game takes input
# while icewm is held and after, and the window lands where it should.
for hold in 5 10; do
  switch_mode window wm-held "$hold"
  confirm_mode
  centred_window_settles "0 0 1920 1080" "a window after icewm was held up $hold s"
  full_screen_state && drv_fail "a window after icewm was held up $hold s is still full screen for the window manager"
  switch_mode full wm-held "$hold"
  confirm_mode
  geometry_settles "0 0 1920 1080" "full screen after icewm was held up $hold s"
  full_screen_state || drv_fail "full screen after icewm was held up $hold s is not full screen for the window manager"
  GAME_TOP="$(top_level "$DRV_WINDOW")"
  [ -z "$(covering "$GAME_TOP")" ] || drv_fail "full screen after icewm was held up $hold s is covered by $(covering "$GAME_TOP")"
done

# ---- 5.
# two_monitors <window manager, as start_wm>: one X screen of 3840x1080, two
# monitors side by side, the right one primary; the window manager starts
# after the monitors are set, as on a desktop that has them from the start.
two_monitors() {
  step "$1 on two monitors, the right one primary"
  desktop "monitors-$1" 3840x1080x24 none
  xrandr --setmonitor L 1920/508x1080/286+0+0 screen >/dev/null &&
    xrandr --setmonitor '*R' 1920/508x1080/286+1920+0 none >/dev/null ||
    drv_fail "the monitors could not be set"
  start_wm "$1"
  drv_start
  drv_menu_ready
  drv_seen "System reset 1920 1080" || drv_fail "the desktop size read is not the primary monitor's"
  expect_geometry "1920 0 1920 1080" "full screen"
  full_screen_state || drv_fail "full screen is not full screen for the window manager"
  switch_mode window
  confirm_mode
  expect_centred_window "1920 0 1920 1080"
  full_screen_state && drv_fail "a window is still full screen for the window manager"
  switch_mode full
  confirm_mode
  expect_geometry "1920 0 1920 1080" "full screen again"
  full_screen_state || drv_fail "full screen again is not full screen for the window manager"
}
two_monitors openbox-focus-new
two_monitors metacity

# ---- 6.
step "metacity: full screen, minimised and restored, a window"
desktop metacity 1920x1080x24 metacity
drv_start
drv_menu_ready
expect_geometry "0 0 1920 1080" "full screen"
full_screen_state || drv_fail "full screen is not full screen for the window manager"
minimised_pauses
switch_mode window
confirm_mode
expect_centred_window "0 0 1920 1080"

# ---- 7.
step "a Russian layout, keys typed through a borrowed key code"
desktop borrowed 1024x768x24 none
setxkbmap ru || drv_fail "the Russian layout could not be set"
repeat_of off Insert
# A key code the layout leaves without symbols.
SPARE="$(xmodmap -pke | awk '$3 == "=" && NF == 3 { print $2; exit }')"
[ -n "$SPARE" ] || drv_fail "the layout leaves no key code spare"
# A key pressed through the spare code mapped to <keysym> <keysym>: returns
# once the game has taken the press in, the code still mapped.
borrowed_press() {
  x_keys map "$SPARE" "$@" down "$SPARE"
  drv_sync
}
# Its release, the code unmapped first.
borrowed_release() { x_keys unmap "$SPARE" up "$SPARE"; }
# A text typed so, letter by letter; capitals with Shift held.
type_borrowed() {
  local text="$1" i c
  for ((i = 0; i < ${#text}; i++)); do
    c="${text:i:1}"
    [ "$c" = "${c,,}" ] || xdotool keydown shift
    borrowed_press "${c,,}" "${c^^}"
    borrowed_release
    [ "$c" = "${c,,}" ] || xdotool keyup shift
  done
  drv_sync
}
drv_start
drv_menu_ready
give_focus "$DRV_WINDOW"
drv_sync
# End, a key the game traces at each key-down, with no other key after it:
# held, it repeats; once released, it is read no more (a release is not
# always taken in at once when the machine is loaded; a second later it has
# been).
drv_mark
x_keys map "$SPARE" End down "$SPARE"
end_repeated() { [ "$(tail -n +"$((DRV_MARK + 1))" "$DRV_LOG" | grep -c "isSystemKey: 35")" -ge 2 ]; }
drv_wait 30 "End held through its borrowed key code to repeat" end_repeated
borrowed_release
sleep 1
drv_mark
sleep 1
drv_seen "isSystemKey: 35" && drv_fail "End, released through its borrowed key code, still repeats"
# The name is typed with each key held until the game has taken its press
# in, however long that takes: the spare code's repeat and Return's are off
# meanwhile (that a released borrowed key repeats no more End showed).
repeat_of off "$SPARE" Return
drv_click 512 28  # the player dialog
drv_click 729 259 # a new player
type_borrowed Bob
drv_key Return
repeat_of on "$SPARE" Return
drv_mark
drv_click 491 683 # OK
drv_wait_trace "name lengh" 30
NAME="$(cat "$DRV_USER/LC.pzl" 2>/dev/null)"
[ "$NAME" = Bob ] || drv_fail "\"Bob\" typed through a borrowed key code made the player \"$NAME\""

# ---- 8.
step "a bare X server: keys repeat as the desktop sets them"
desktop repeat 1024x768x24 none
drv_start
drv_menu_ready
give_focus "$DRV_WINDOW"
drv_sync
# hold_key <keysym> <code the game traces> <seconds>: holds the key that
# long; then KEY_DOWNS is how many key-downs of it the game took in, and the
# key was held at least HELD_LEAST ms and at most HELD_MOST ms by the X
# server's clock, the one its key events carry (between the server's time
# just after the press and just before the release, and just before the
# press and just after the release): however late a loaded machine lets the
# key tool send them, the count is judged against the hold X saw.
KEY_DOWNS=0
HELD_LEAST=0
HELD_MOST=0
hold_key() {
  local times t0 t1 t2 t3
  drv_mark
  times="$(x_keys time down "$1" time sleep "$3" time up "$1" time)"
  read -r t0 t1 t2 t3 <<<"$(tr '\n' ' ' <<<"$times")"
  [ -n "$t3" ] || drv_fail "no X times of the hold of $1: $times"
  drv_sync
  HELD_LEAST=$((t2 - t1))
  HELD_MOST=$((t3 - t0))
  KEY_DOWNS="$(tail -n +"$((DRV_MARK + 1))" "$DRV_LOG" | grep -c "isSystemKey: $2\$")"
}
# The key-downs of a key held <ms> at a delay and interval: the press, and
# a repeat at the delay and at every interval after it.
key_downs_for() { if [ "$3" -lt "$1" ]; then echo 1; else echo $((2 + ($3 - $1) / $2)); fi; }
# expect_repeat <what> <delay ms> <interval ms>: the last hold gave about as
# many key-downs as the desktop's repeat makes in it: no more than in the
# longest it was held and a few passes more, and most of those made in the
# shortest.
expect_repeat() {
  local most least
  most=$(($(key_downs_for "$2" "$3" "$HELD_MOST") + 3))
  least=$(($(key_downs_for "$2" "$3" $((HELD_LEAST - 50))) * 8 / 10))
  echo "$1: $KEY_DOWNS key-downs, held $HELD_LEAST to $HELD_MOST ms"
  [ "$KEY_DOWNS" -ge "$least" ] && [ "$KEY_DOWNS" -le "$most" ] ||
    drv_fail "$1: $KEY_DOWNS key-downs held $HELD_LEAST to $HELD_MOST ms, not $least to $most (a delay of $2 ms, then every $3 ms)"
}
expect_one() {
  echo "$1: $KEY_DOWNS key-downs"
  [ "$KEY_DOWNS" -eq 1 ] || drv_fail "$1: $KEY_DOWNS key-downs, not one"
}
xset r rate 200 50
hold_key End 35 2
expect_repeat "End held 2 s, xset r rate 200 50" 200 20
xset r rate 3000 50
hold_key End 35 1
expect_repeat "End held 1 s, xset r rate 3000 50" 3000 20
xset r rate 200 50
xset r off
hold_key End 35 1
expect_one "End held 1 s, xset r off"
xset r on
END_CODE="$(xmodmap -pke | awk '$4 == "End" { print $2; exit }')"
[ -n "$END_CODE" ] || drv_fail "End has no key code"
xset -r "$END_CODE"
hold_key End 35 1
expect_one "End held 1 s, its repeat off"
hold_key Home 36 1
expect_repeat "Home held 1 s, End's repeat off" 200 20
xset r "$END_CODE"
hold_key Shift_L 16 2
expect_one "Shift held 2 s"
# Caps Lock tapped: its lock on, and the key up again; then tapped once more
# to turn the lock off.
drv_mark
xdotool key Caps_Lock
sleep 2
drv_sync
xdotool key Caps_Lock
drv_sync
KEY_DOWNS="$(tail -n +"$((DRV_MARK + 1))" "$DRV_LOG" | grep -c "isSystemKey: 20\$")"
expect_one "Caps Lock tapped twice, 2 s apart"
# ---- 9.
step "twm, which has no full-screen state: full screen covers the screen, no frame on it"
desktop twm 1920x1080x24 twm
drv_start
drv_menu_ready
expect_geometry "0 0 1920 1080" "full screen"
GAME_TOP="$(top_level "$DRV_WINDOW")"
[ -z "$(covering "$GAME_TOP")" ] || drv_fail "full screen is covered by $(covering "$GAME_TOP")"
switch_mode window
confirm_mode
centred_window_settles "0 0 1920 1080" "a window under twm"
[ "$(frame_of)" != "$(geometry_of "$DRV_WINDOW")" ] || drv_fail "a window under twm has no frame"
switch_mode full
confirm_mode
geometry_settles "0 0 1920 1080" "full screen again"
GAME_TOP="$(top_level "$DRV_WINDOW")"
[ -z "$(covering "$GAME_TOP")" ] || drv_fail "full screen again is covered by $(covering "$GAME_TOP")"

echo "OK"
exit 0
