# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The checks of tests/desktop/run under a nested Wayland compositor (compositors.sh), for
# the program on native Wayland and on XWayland. The main window starts maximised at the
# top left of the compositor's screen, which lies at the top left of the Xvfb screen, so a
# point of the screen is a point of Xvfb's. Sourced by tests/desktop/run.

program_log=""
# The number of lines the log had when the button went down.
press_line=0
# The number of lines the compositor's log had before the dialog checked opened.
dialog_from=0
# The top left of the main window's client area on the screen.
origin=(0 0)

# Where the main window's client area starts on native Wayland: kwin frames the window
# itself (here without a decoration plugin, so with no frame at all); mutter leaves the
# frame to Qt, which draws a border of 3 pixels and a title bar of 30.
native_origin() {
  case $compositor_name in
    mutter) origin=(3 30) ;;
    *) origin=(0 0) ;;
  esac
}

# Faults seen and not mended yet, each "COMPOSITOR PLATFORM": their checks still run and
# say what they saw, as KNOWN instead of FAIL, so that the suite stays usable meanwhile.
known_faults=()

# report, but a failing check of a known fault is told as such, and a check the compositor
# could not be driven through (it never showed the pointer where it was sent) is told as
# skipped, with its reason: report_unless_known RESULT TEXT
report_unless_known() {
  if [ "$1" = fail ] && [ -f "$desktop_dir/unreached" ]; then
    echo "desktop: skip  $2 ($(cat "$desktop_dir/unreached"); the compositor did not pass the pointer on)"
    rm -f "$desktop_dir/unreached"
    skipped+=("a check under $compositor_name")
    return
  fi
  local fault="$compositor_name $platform ${2#*: the }"
  fault=${fault%% has the keyboard*}
  fault=${fault/About dialog/about}
  fault=${fault/error box/box}
  local entry
  for entry in "${known_faults[@]}"; do
    if [ "$fault" = "$entry" ] && [ "$1" = fail ]; then
      echo "desktop: KNOWN $2"
      known+=("$entry")
      return
    fi
  done
  report "$@"
}

# Runs a command as a client of the compositor's XWayland.
on_xwayland() { DISPLAY=$xwayland_display XAUTHORITY=$xwayland_authority "$@"; }

main_has_keyboard() {
  local toplevel surface
  read -r toplevel surface <<<"$(toplevel_titled "$program_log" 'Квенто')"
  [ -n "$surface" ] && keyboard_is_on "$program_log" "$surface"
}

# The program as a native Wayland client, its protocol traffic logged; waits until its
# main window has the keyboard.
start_native_program() {
  program_log=$desktop_dir/$compositor_name-wayland-$(now_us).log
  env -u DISPLAY WAYLAND_DISPLAY="$wayland_socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$program" >"$program_log" 2>&1 &
  program_pid=$!
  native_origin
  await 10 main_has_keyboard
}

no_window_titled() { ! managed_window_titled "$1" >/dev/null; }

# The program as an X11 client of the compositor's XWayland; waits until its main window is
# active and takes its client area's place from XWayland.
start_xwayland_program() {
  program_log=""
  # The last program's window may still be listed a moment after it ended.
  on_xwayland await 5 no_window_titled 'Квенто' || return 1
  DISPLAY=$xwayland_display XAUTHORITY=$xwayland_authority QT_QPA_PLATFORM=xcb \
    env -u WAYLAND_DISPLAY "$program" >>"$desktop_dir/program.log" 2>&1 &
  program_pid=$!
  main=$(on_xwayland await_window 'Квенто') || return 1
  on_xwayland await 10 active_window_is "$main" || return 1
  xwayland_origin
}

# xwininfo's absolute place of the window (xdotool counts a frame's offset twice).
xwayland_origin() {
  local x y
  x=$(on_xwayland xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left X: *\([0-9-]*\)$/\1/p')
  y=$(on_xwayland xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left Y: *\([0-9-]*\)$/\1/p')
  origin=("$x" "$y")
  [ -n "$x" ] && [ -n "$y" ]
}

# Whether the program asked for the activation of a surface since the press.
activation_asked_since_press() { activation_asked "$program_log" "$press_line" "$1"; }

# Moves the pointer to a point of the screen and waits until the client sees it there: a
# native client in its log (its maximised window's surface starts at the screen's top
# left, and another surface is told of the point on it given), an XWayland one where
# XWayland has it.
# mutter nested may tell a surface that the pointer entered at the place it last knew,
# and follows the pointer only after a relative move: the pointer moves again, a pixel
# at a time, every 200 ms, for 5 s at most. move_pointer_to X Y [SURFACE_X SURFACE_Y]
move_pointer_to() {
  local attempt poll
  for ((attempt = 0; attempt < 25; attempt++)); do
    xdotool mousemove "$(($1 - 1))" "$2"
    xdotool mousemove_relative -- "$((attempt % 2 ? -1 : 1))" 0
    xdotool mousemove "$1" "$2"
    xdotool mousemove_relative 0 0
    for ((poll = 0; poll < 10; poll++)); do
      if [ -n "$program_log" ]; then
        pointer_seen_at "$program_log" "${3:-$1}" "${4:-$2}" && return 0
      else
        [ "$(on_xwayland xdotool getmouselocation | sed 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/')" = "$1 $2" ] && return 0
      fi
      sleep 0.02
    done
  done
  return 1
}

# A click at a point of the main window's client area, as a hand makes it: the pointer
# moves there and, once the window has seen it come, presses the button and holds it
# until the command given succeeds, for 5 s at most: press_at X Y [COMMAND...]. mutter
# grants an activation only while the button that asked for it is down.
press_at() {
  # An X11 window's place is read afresh: the compositor may move it as it maximises it.
  [ -n "$program_log" ] || xwayland_origin
  local x=$((origin[0] + $1)) y=$((origin[1] + $2))
  shift 2
  if ! move_pointer_to "$x" "$y"; then
    echo "the pointer never reached $x, $y" >"$desktop_dir/unreached"
    return 1
  fi
  press_line=$(line_count "$program_log")
  xdotool mousedown 1
  (($# == 0)) || await 5 "$@"
  xdotool mouseup 1
}

# mutter gives a window beneath a modal dialog no pointer input at all, so the program is
# never told of a click there: the click is made as a hand makes it, then the pointer is
# brought onto the dialog (to the middle of the place mutter gave it), which the program is
# told of only once mutter has handled the click. click_beneath_modal_dialog X Y SURFACE
click_beneath_modal_dialog() {
  local place x y width height attempt poll from
  place=$(placed_by_mutter "$compositor_log" "$dialog_from")
  read -r x y width height <<<"$place"
  [ -n "$height" ] || return 1
  xdotool mousemove "$((origin[0] + $1))" "$((origin[1] + $2))"
  xdotool mousedown 1
  xdotool mouseup 1
  from=$(line_count "$program_log")
  for ((attempt = 0; attempt < 25; attempt++)); do
    xdotool mousemove "$((x + width / 2))" "$((y + height / 2))"
    xdotool mousemove_relative -- "$((attempt % 2 ? -1 : 1))" 0
    for ((poll = 0; poll < 10; poll++)); do
      pointer_entered "$program_log" "$from" "$3" && return 0
      sleep 0.02
    done
  done
  return 1
}

# Opens the window that a press on the main window brings (the About dialog, or the error
# box after a failed solve), clicks the main window's bare surface and presses Enter,
# which closes the dialog only if the keyboard is with it. Native Wayland: the compositor
# must have given the dialog's surface the keyboard. dialog_keeps_keyboard_native TITLE
dialog_keeps_keyboard_native() {
  local title=$1 toplevel surface main_surface
  read -r _ main_surface <<<"$(toplevel_titled "$program_log" 'Квенто')"
  await 10 wayland_window_shown "$program_log" "$title" || { echo "no window \"$title\""; return 1; }
  read -r toplevel surface <<<"$(toplevel_titled "$program_log" "$title")"
  await 5 keyboard_is_on "$program_log" "$surface" || { echo "\"$title\" never had the keyboard"; return 1; }
  local seen="dialog wl_surface@$surface, main wl_surface@$main_surface"
  if [ "$compositor_name" = mutter ] && marked_modal "$program_log" "$title"; then
    if ! click_beneath_modal_dialog "${bare_surface[@]}" "$surface"; then
      echo "the pointer never came onto the dialog after the click ($seen)"
      return 1
    fi
    seen+=", the main window beneath a modal dialog"
  else
    press_at "${bare_surface[@]}" activation_asked_since_press "$surface"
  fi
  if ! await 5 keyboard_is_on "$program_log" "$surface"; then
    echo "the keyboard is on $(keyboard_surface "$program_log") after the click ($seen)"
    return 1
  fi
  xdotool key Return
  if await 5 wayland_window_gone "$program_log" "$title"; then
    echo "the keyboard on the dialog after the click, which Enter closed ($seen)"
  else
    echo "the keyboard on the dialog after the click, still shown after Enter ($seen)"
    return 1
  fi
}

x_window_gone() { ! root_windows _NET_CLIENT_LIST | grep -qx "$1"; }

dialog_keeps_keyboard_xwayland() {
  local title=$1 dialog
  dialog=$(on_xwayland await_window "$title") || { echo "no window \"$title\""; return 1; }
  on_xwayland await 5 active_window_is "$dialog" || { echo "\"$title\" never active"; return 1; }
  # The button is held as long as a hand holds it: the program's request for the dialog's
  # activation reaches the compositor while the button is down, as after a person's click.
  press_at "${bare_surface[@]}" sleep 0.2
  if ! on_xwayland await 5 active_window_is "$dialog"; then
    echo "active $(on_xwayland root_windows _NET_ACTIVE_WINDOW) after the click (dialog $dialog, main $main)"
    return 1
  fi
  xdotool key Return
  if on_xwayland await 5 x_window_gone "$dialog"; then
    echo "the dialog $dialog active after the click, closed by Enter (main $main)"
  else
    echo "the dialog $dialog active after the click, still shown after Enter (main $main)"
    return 1
  fi
}

# Starts the program and opens a dialog, the About dialog or the error box of a failed
# solve, and sees whether it keeps the keyboard after a click on the main window: prints
# what it saw, fails if it did not. dialog_check PLATFORM about|box
dialog_check() {
  local platform=$1 kind=$2
  if ! start_${platform}_program; then
    echo "no main window"
    return 1
  fi
  # Where the compositor's log stood before the dialog was placed.
  dialog_from=$(line_count "$compositor_log")
  if [ "$kind" = about ]; then
    press_at "${about_button[@]}"
    dialog_keeps_keyboard_"$platform" 'О программе'
  else
    xdotool type 1
    press_at "${set_up_button[@]}"
    press_at "${solve_button[@]}"
    dialog_keeps_keyboard_"$platform" "$box_title"
  fi
}

# Where Qt draws a window's frame itself, its decoration of Qt 6.4 has a border of 3
# pixels and a title bar of 30, with buttons of 18 pixels, 5 apart and 8 from the right
# edge; maximise is the second from the right, and a click on it maximises the window
# whatever its flags say. The middle of that button, from the surface's top right corner.
qt_maximise_from_right=40
qt_maximise_from_top=15

# The middles of the largest regions that differ between two grabs of the screen, largest
# first, "X Y" a line: where a window that has just come up may be. changed_regions BEFORE AFTER
changed_regions() {
  convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 0 \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk '$NF ~ /^(gray\(255\)|srgb\(255,255,255\))$/ { split($3, c, ","); printf "%d %d %d\n", $4, c[1], c[2] }' |
    sort -rn | head -5 | cut -d' ' -f2-
}

# Sends the pointer to a point of the screen and prints where the client is then told it
# is, "SURFACE X Y". pointer_probe X Y
pointer_probe() {
  local mark poll
  mark=$(line_count "$program_log")
  xdotool mousemove "$(($1 - 1))" "$2"
  xdotool mousemove_relative -- 1 0
  for ((poll = 0; poll < 25; poll++)); do
    if tail -n +"$((mark + 1))" "$program_log" | grep -qE 'wl_pointer@[0-9]+\.(enter|motion)\('; then
      sleep 0.05
      pointer_state "$program_log"
      return 0
    fi
    sleep 0.02
  done
  return 1
}

# Grabs the screen into PICTURE until it shows something else than EARLIER and the same
# twice in a row: what the compositor shows once the client's last change is on the
# screen. settled_grab EARLIER PICTURE
settled_grab() {
  local grab=$desktop_dir/grab.ppm
  "$desktop_folder/grab-screen" "$grab" || return 1
  if [ -f "$2" ] && cmp -s "$grab" "$2" && ! cmp -s "$grab" "$1"; then
    return 0
  fi
  mv "$grab" "$2"
  return 1
}

# No client can tell where the compositor put its window: the pointer is sent to the
# regions that changed between the grabs BEFORE and AFTER until the client is told it is
# on the dialog's surface, at a point of it that gives the surface's place on the screen.
# Sets surface_origin. locate_surface SURFACE BEFORE AFTER
surface_origin=()
locate_surface() {
  local after=$3 x y seen_surface seen_x seen_y
  while read -r x y; do
    read -r seen_surface seen_x seen_y <<<"$(pointer_probe "$x" "$y")"
    if [ "$seen_surface" = "$1" ]; then
      surface_origin=($((x - seen_x)) $((y - seen_y)))
      return 0
    fi
  done < <(changed_regions "$2" "$after")
  return 1
}

# Opens the About dialog, or the error box that "Ввести" brings with the size field empty,
# on native Wayland, and clicks where Qt's frame would have its maximise button; the
# program must never ask for the dialog's maximisation. Enter then closes the dialog, so
# the click has been handled once it is gone. Prints what it saw, fails if it was
# maximised. dialog_offers_no_maximise PLATFORM about|box
dialog_offers_no_maximise() {
  local kind=$2 title=$box_title button=("${set_up_button[@]}")
  local empty=$desktop_dir/empty.ppm before=$desktop_dir/before.ppm after=$desktop_dir/after.ppm
  if [ "$kind" = about ]; then
    title='О программе'
    button=("${about_button[@]}")
  fi
  rm -f "$before" "$after"
  # The screen without the program, once the last one's windows have gone from it; the
  # same for every check under this compositor.
  if [ ! -f "$empty" ] && ! await 5 settled_grab /dev/null "$empty"; then
    rm -f "$empty"
    echo "the screen never settled without the program"
    return 1
  fi
  start_native_program || { echo "no main window"; return 1; }
  await 5 settled_grab "$empty" "$before" || { echo "the main window never settled on the screen"; return 1; }
  press_at "${button[@]}"
  await 10 wayland_window_shown "$program_log" "$title" || { echo "no window \"$title\""; return 1; }
  local toplevel surface left top width height
  read -r toplevel surface <<<"$(toplevel_titled "$program_log" "$title")"
  await 5 keyboard_is_on "$program_log" "$surface" || { echo "\"$title\" never had the keyboard"; return 1; }
  read -r left top width height <<<"$(window_geometry "$program_log" "$toplevel")"
  [ -n "$height" ] || { echo "\"$title\" was given no window geometry"; return 1; }
  await 5 settled_grab "$before" "$after" || { echo "\"$title\" never settled on the screen"; return 1; }
  if ! locate_surface "$surface" "$before" "$after"; then
    echo "the pointer never reached \"$title\" (wl_surface@$surface) in the regions the screen changed in" >"$desktop_dir/unreached"
    return 1
  fi
  local x=$((left + width - qt_maximise_from_right)) y=$((top + qt_maximise_from_top))
  local at="$x, $y of its surface (${width}x$height at ${surface_origin[0]}, ${surface_origin[1]})"
  if ! move_pointer_to $((surface_origin[0] + x)) $((surface_origin[1] + y)) "$x" "$y"; then
    echo "the pointer never reached $at" >"$desktop_dir/unreached"
    return 1
  fi
  press_line=$(line_count "$program_log")
  xdotool mousedown 1
  # A press on the program's own title strip asks the compositor to move the window.
  await 2 asked_of_toplevel "$program_log" "$press_line" "$toplevel" move
  xdotool mouseup 1
  local moved="no move asked"
  asked_of_toplevel "$program_log" "$press_line" "$toplevel" move && moved="a move asked"
  xdotool key Return
  if ! await 5 wayland_window_gone "$program_log" "$title"; then
    echo "still shown after a click at $at ($moved) and Enter"
    return 1
  fi
  if asked_of_toplevel "$program_log" 0 "$toplevel" set_maximized; then
    echo "maximised (xdg_toplevel@$toplevel.set_maximized) by a click at $at, where Qt's frame has its maximise button"
    return 1
  fi
  echo "no maximise asked after a click at $at, where Qt's frame has its maximise button ($moved); closed by Enter"
}

# A synthetic click on a loaded machine now and then reaches a nested compositor before it
# has taken in the window's last change; a check that fails runs once more from a fresh
# start and says what the first try saw, so a fault that stays fails both.
# checked_dialog PLATFORM KIND TEXT [CHECK]
checked_dialog() {
  local platform=$1 kind=$2 text=$3 check=${4:-dialog_check} seen first status
  # In this shell, not a subshell: the program started is the one stop_program ends.
  "$check" "$platform" "$kind" >"$desktop_dir/seen"
  status=$?
  seen=$(cat "$desktop_dir/seen")
  if [ "$status" != 0 ] && [ ! -f "$desktop_dir/unreached" ]; then
    first=$seen
    stop_program
    "$check" "$platform" "$kind" >"$desktop_dir/seen"
    status=$?
    seen="$(cat "$desktop_dir/seen"); on a second try, the first saw: $first"
  fi
  report_unless_known "$(outcome [ "$status" = 0 ])" "$where: $text: $seen"
}

# On native Wayland and on XWayland: the About dialog, then the error box of a failed solve.
check_keyboard_stays_with_dialogs() {
  local platform=$1
  rm -f "$desktop_dir/unreached"
  local where="$compositor_name, ${platform/native/native Wayland}"
  where=${where/xwayland/XWayland}
  checked_dialog "$platform" about "the About dialog has the keyboard after a click on the main window"
  stop_program
  checked_dialog "$platform" box "the error box has the keyboard after a click on the main window"
  # The desktop entry's name, which the compositor, its task bar and docks match the window by.
  if [ "$platform" = native ] && [ -n "$program_log" ]; then
    local toplevel app_id
    read -r toplevel _ <<<"$(toplevel_titled "$program_log" 'Квенто')"
    app_id=$(sed -n "s/.*-> xdg_toplevel@$toplevel\.set_app_id(\"\(.*\)\")/\1/p" "$program_log" | tail -1)
    report "$(outcome [ "$app_id" = org.example.kvento ])" "$where: the main window's app id is \"$app_id\" (org.example.kvento wanted)"
  fi
  stop_program
}

# Where Qt draws the frames (mutter frames no Wayland client), the About dialog and the
# error box offer no maximise.
check_dialogs_offer_no_maximise() {
  rm -f "$desktop_dir/unreached"
  local where="$compositor_name, native Wayland"
  checked_dialog native about "the About dialog offers no maximise where Qt draws the frames" dialog_offers_no_maximise
  stop_program
  checked_dialog native box "the error box offers no maximise where Qt draws the frames" dialog_offers_no_maximise
  stop_program
}

# mutter's rule for a dialog over its parent: centred across it, its top a third of the
# way down the height the parent leaves free; within a few pixels, since mutter reckons
# with the frame the client drew. The main window is maximised: its frame is the screen.
# centred_over_main X Y WIDTH HEIGHT
centred_over_main() {
  local across=$(($1 + $3 / 2 - compositor_size[0] / 2)) down=$(($2 - (compositor_size[1] - $4) / 3))
  ((across * across <= 100 && down * down <= 225))
}

# Opens one dialog in a fresh program and prints where mutter placed it; fails unless it
# is centred over the main window: placement_check PLATFORM about|box
placement_check() {
  local kind=$2 title from place
  case $kind in
    about) title='О программе' ;;
    box) title=$box_title ;;
  esac
  if ! start_native_program; then
    echo "no main window"
    return 1
  fi
  from=$(line_count "$compositor_log")
  case $kind in
    about) press_at "${about_button[@]}" ;;
    box)
      xdotool type 1
      press_at "${set_up_button[@]}"
      press_at "${solve_button[@]}"
      ;;
  esac
  if ! await 10 wayland_window_shown "$program_log" "$title"; then
    echo "no \"$title\" shown"
    return 1
  fi
  if ! await 10 placed_by_mutter_since "$compositor_log" "$from"; then
    echo "\"$title\" shown, and no placement of it in mutter's log"
    return 1
  fi
  place=$(placed_by_mutter "$compositor_log" "$from")
  echo "at ${place// /, } (x, y, width, height) on a screen of ${compositor_size[0]} x ${compositor_size[1]}; $(modal_marking "$program_log" "$title")"
  # shellcheck disable=SC2086 # the place's four numbers
  centred_over_main $place
}

# Under mutter on native Wayland, the About dialog and the error box of a failed solve are
# placed as mutter places a modal dialog, centred over the main window, and not by its
# rule for other windows, the first place free from the screen's top left, which is the
# main window's top left. What mutter says in its log is read, so the frame's look counts
# for nothing. Each in a fresh program; a check that fails runs once more.
check_dialogs_placed_over_main_window() {
  rm -f "$desktop_dir/unreached"
  local where="$compositor_name, native Wayland"
  checked_dialog native about "the About dialog is placed centred over the main window" placement_check
  stop_program
  checked_dialog native box "the error box is placed centred over the main window" placement_check
  stop_program
}

# Runs the checks under one compositor, nested in an Xvfb display of its own, or says why
# it cannot: under_compositor NAME. What the program wrote is kept in program_output.
under_compositor() {
  local name=$1 began
  began=$(now_us)
  if ! start_display 1024 768; then
    skipped+=("$name")
    return
  fi
  if "start_$name" 1000 740; then
    check_keyboard_stays_with_dialogs native
    check_keyboard_stays_with_dialogs xwayland
    [ "$name" != mutter ] || check_dialogs_placed_over_main_window
    [ "$name" != mutter ] || check_dialogs_offer_no_maximise
    timings+=("$name (native Wayland and XWayland) $((($(now_us) - began) / 1000)) ms")
  else
    echo "desktop: skip  $name could not start, so its checks did not run: $(if [ -f "$compositor_log" ]; then tail -3 "$compositor_log" | tr '\n' ' '; else echo "$compositor_log"; fi)"
    skipped+=("$name")
  fi
  stop_program
  stop_compositor
  program_output+=$(cat "$desktop_dir/program.log" 2>/dev/null)
  stop_desktop
}
