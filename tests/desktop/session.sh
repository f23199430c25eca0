# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# A desktop for the desktop tests and the screenshots: Xvfb on a display number it chooses
# itself, openbox with the configuration beside this file, and the means to wait for
# windows and read their properties. Sourced by tests/desktop/run and scripts/screenshot.

desktop_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
desktop_dir=""
xvfb_pid=""
openbox_pid=""

# Microseconds since the epoch.
now_us() { echo "${EPOCHREALTIME/./}"; }

# Runs a command until it succeeds, every 20 ms, for at most SECONDS: await SECONDS COMMAND...
# A desktop taken down meanwhile ends the wait, so that a run interrupted in a command
# substitution leaves no loop behind.
await() {
  local deadline=$(($(now_us) + $1 * 1000000))
  shift
  until "$@"; do
    (($(now_us) < deadline)) && [ -d "$desktop_dir" ] || return 1
    sleep 0.02
  done
}

display_chosen() { [ -s "$desktop_dir/display" ]; }

window_manager_running() { xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts Xvfb alone and exports DISPLAY: start_display WIDTH HEIGHT. A home of its own
# keeps the user's settings out of the window manager, the compositors and the program.
start_display() {
  desktop_dir=$(mktemp -d)
  mkdir -m 700 "$desktop_dir/runtime"
  export HOME=$desktop_dir XDG_CONFIG_HOME=$desktop_dir/config XDG_RUNTIME_DIR=$desktop_dir/runtime
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp 3>"$desktop_dir/display" >"$desktop_dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if ! await 10 display_chosen; then
    echo "desktop: Xvfb did not start" >&2
    cat "$desktop_dir/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(head -1 "$desktop_dir/display")"
  export DISPLAY
}

# Starts Xvfb and openbox and exports DISPLAY: start_desktop WIDTH HEIGHT.
start_desktop() {
  start_display "$@" || return 1
  openbox --sm-disable --config-file "$desktop_folder/openbox.xml" >"$desktop_dir/openbox.log" 2>&1 &
  openbox_pid=$!
  if ! await 10 window_manager_running; then
    echo "desktop: openbox did not start" >&2
    cat "$desktop_dir/openbox.log" >&2
    return 1
  fi
}

stop_desktop() {
  [ -z "$openbox_pid" ] || { kill "$openbox_pid" 2>/dev/null; wait "$openbox_pid" 2>/dev/null; }
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
  openbox_pid=""
  xvfb_pid=""
  [ -z "$desktop_dir" ] || rm -rf "$desktop_dir"
  desktop_dir=""
}

# A window id as xprop writes it (0x and lower-case hex), from any form xdotool gives.
window_id() { printf '0x%x' "$1"; }

# The windows a root window property lists, one a line, bottom to top for the stacking.
root_windows() { xprop -root -notype "$1" | grep -o '0x[0-9a-f]*'; }

# The window a window property names, or nothing.
property_window() { xprop -id "$1" -notype "$2" | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }

# The atoms a property holds, one a line.
property_atoms() { xprop -id "$1" -notype "$2" | sed -n 's/^[^=]*= //p' | tr ',' '\n' | tr -d ' '; }

# Whether a property holds every atom named: holds_atoms WINDOW PROPERTY ATOM...
holds_atoms() {
  local window=$1 property=$2 atom
  shift 2
  for atom; do property_atoms "$window" "$property" | grep -qx "$atom" || return 1; done
}

# A property as xprop shows it, on one line.
property_text() { xprop -id "$1" -notype "$2" | tr -s '\t\n' '  ' | sed 's/ *$//'; }

# The window state of ICCCM: Normal, Iconic or Withdrawn.
window_state() { xprop -id "$1" -notype WM_STATE | sed -n 's/.*window state: //p'; }

# The window manager's window with this title, if it manages one. Qt's hidden leader
# window bears the application's name too, but no window manager manages it.
managed_window_titled() {
  local window
  for window in $(root_windows _NET_CLIENT_LIST); do
    if [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; then
      echo "$window"
      return 0
    fi
  done
  return 1
}

active_window_is() { [ "$(root_windows _NET_ACTIVE_WINDOW)" = "$1" ]; }

# Waits up to ten seconds for a managed window with this title and prints its id.
await_window() {
  if ! await 10 managed_window_titled "$1" >/dev/null; then
    echo "desktop: no window titled '$1' after 10 s" >&2
    return 1
  fi
  managed_window_titled "$1"
}

# Waits until the window manager has handled every request and event sent before:
# openbox handles them in order, and answers a change of the number of desktops by
# setting it on the root window.
desktop_count_is() { [ "$(xprop -root -notype _NET_NUMBER_OF_DESKTOPS | sed -n 's/.*= //p')" = "$1" ]; }
await_window_manager() {
  local count
  count=$(xprop -root -notype _NET_NUMBER_OF_DESKTOPS | sed -n 's/.*= //p')
  xdotool set_num_desktops $((count + 1))
  await 10 desktop_count_is $((count + 1)) || return 1
  xdotool set_num_desktops "$count"
  await 10 desktop_count_is "$count"
}

# The boxes' caption, formed from the executable's name as the program forms it: the name
# up to its first ".", all but its first letter in lower case.
application_title() {
  local name rest
  name=$(basename "$1")
  name=${name%%.*}
  rest=${name:1}
  echo "${name:0:1}${rest,,}"
}

# A click at a point of a window's client area.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
