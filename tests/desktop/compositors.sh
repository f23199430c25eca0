# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The Wayland compositors of the desktops, nested in the Xvfb display of session.sh: KDE's
# kwin_wayland and GNOME's mutter, each with its own XWayland. The compositor's window on
# Xvfb takes the keys and clicks that xdotool sends there and hands them to its clients,
# native Wayland and XWayland alike. Sourced by tests/desktop/run after session.sh.

compositor_pid=""
compositor_name=""
compositor_log=""
# The compositor's Wayland socket, under XDG_RUNTIME_DIR, and its XWayland display.
wayland_socket=""
xwayland_display=""
xwayland_authority=""
# The width and height of the compositor's screen.
compositor_size=(0 0)

# Numbers of lines in a file, for reading only what was written after a point.
line_count() { if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi; }

socket_listening() { [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ]; }
x_display_answers() { xprop -display "$1" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The command line of the XWayland server the compositor started, a child of it or of
# its child: its first argument is the display, and -auth names the file of the key its
# clients show, if it asks for one.
xwayland_command() {
  local pid
  for pid in $(pgrep -P "$1"); do
    ps -o args= -p "$pid" | grep -E '^[^ ]*Xwayland :[0-9]+ '
    xwayland_command "$pid"
  done
}

xwayland_known() {
  local command
  command=$(xwayland_command "$compositor_pid" | head -1)
  xwayland_display=$(sed -n 's|^[^ ]*Xwayland \(:[0-9]*\) .*|\1|p' <<<"$command")
  xwayland_authority=$(sed -n 's|.* -auth \([^ ]*\).*|\1|p' <<<"$command")
  [ -n "$xwayland_display" ] && XAUTHORITY=$xwayland_authority x_display_answers "$xwayland_display"
}

# kwin_wayland with its X11 backend on DISPLAY: start_kwin WIDTH HEIGHT. The installed
# binary carries a file capability (to raise its own limits) that a container may refuse
# to execute, so a plain copy runs, under the same name: kwin's own platform plugin
# serves no other program.
start_kwin() {
  local binary
  binary=$(command -v kwin_wayland) || { compositor_log="kwin_wayland is not installed"; return 1; }
  mkdir -p "$desktop_dir/kwin"
  cp "$binary" "$desktop_dir/kwin/kwin_wayland"
  compositor_name=kwin
  wayland_socket=kvento-kwin
  compositor_log=$desktop_dir/kwin.log
  compositor_size=("$1" "$2")
  "$desktop_dir/kwin/kwin_wayland" --xwayland --no-lockscreen --socket "$wayland_socket" \
    --width "$1" --height "$2" >"$compositor_log" 2>&1 &
  compositor_pid=$!
  await 15 socket_listening && await 15 xwayland_known
}

# mutter nested in a window of its own on DISPLAY, with a session bus of its own:
# start_mutter WIDTH HEIGHT. Its log tells where it places each window and why
# (MUTTER_DEBUG's topics; MUTTER_VERBOSE would add every other topic).
start_mutter() {
  command -v mutter >/dev/null || { compositor_log="mutter is not installed"; return 1; }
  command -v dbus-run-session >/dev/null || { compositor_log="dbus-run-session is not installed"; return 1; }
  compositor_name=mutter
  wayland_socket=kvento-mutter
  compositor_log=$desktop_dir/mutter.log
  compositor_size=("$1" "$2")
  MUTTER_DEBUG=placement,geometry MUTTER_DEBUG_DUMMY_MODE_SPECS="${1}x${2}" dbus-run-session -- \
    mutter --nested --wayland --wayland-display "$wayland_socket" >"$compositor_log" 2>&1 &
  compositor_pid=$!
  await 15 socket_listening && await 15 xwayland_known
}

stop_compositor() {
  if [ -n "$compositor_pid" ]; then
    # The session bus and the compositor under it, then XWayland, which they started.
    pkill -TERM -P "$compositor_pid" 2>/dev/null
    kill "$compositor_pid" 2>/dev/null
    wait "$compositor_pid" 2>/dev/null
  fi
  compositor_pid=""
  xwayland_display=""
  wayland_socket=""
}

# What a native Wayland client says and is told, from its WAYLAND_DEBUG=client log.
#
# The toplevel that last got this title and still stands, as "TOPLEVEL SURFACE", or
# nothing: toplevel_titled LOG TITLE.
toplevel_titled() {
  awk -v title="$2" '
    match($0, /-> xdg_wm_base@[0-9]+\.get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+\)/) {
      split(substr($0, RSTART, RLENGTH), ids, /@/)
      xdg = ids[3] + 0; surfaceOf[xdg] = ids[4] + 0
    }
    match($0, /-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+\)/) {
      split(substr($0, RSTART, RLENGTH), ids, /@/)
      xdgOf[ids[3] + 0] = ids[2] + 0
    }
    match($0, /-> xdg_toplevel@[0-9]+\.set_title\(/) {
      split(substr($0, RSTART, RLENGTH), ids, /@/)
      if (index($0, "set_title(\"" title "\")")) { found = ids[2] + 0; standing = 1 }
    }
    match($0, /-> xdg_toplevel@[0-9]+\.destroy\(\)/) {
      split(substr($0, RSTART, RLENGTH), ids, /@/)
      if (ids[2] + 0 == found) standing = 0
    }
    END { if (standing) print found, surfaceOf[xdgOf[found]] }
  ' "$1"
}

wayland_window_shown() { [ -n "$(toplevel_titled "$1" "$2")" ]; }
wayland_window_gone() { [ -z "$(toplevel_titled "$1" "$2")" ]; }

# The surface that has the keyboard now, as "wl_surface@N", or nothing.
keyboard_surface() {
  grep -oE 'wl_keyboard@[0-9]+\.(enter\([0-9]+, wl_surface@[0-9]+|leave)' "$1" | tail -1 | grep -oE 'wl_surface@[0-9]+'
}

keyboard_is_on() { [ "$(keyboard_surface "$1")" = "wl_surface@$2" ]; }

# Whether, past line FROM, the client asked for the activation of a surface: activation_asked
# LOG FROM SURFACE.
activation_asked() {
  tail -n +"$(($2 + 1))" "$1" | grep -qE "xdg_activation_v1@[0-9]+\.activate\(\"[^\"]*\", wl_surface@$3\)"
}

# Whether, past line FROM, the client was told that the pointer entered a surface:
# pointer_entered LOG FROM SURFACE
pointer_entered() {
  tail -n +"$(($2 + 1))" "$1" | grep -qE "wl_pointer@[0-9]+\.enter\([0-9]+, wl_surface@$3,"
}

# Whether the client was last told of the pointer at this point of its surface, within a
# pixel: pointer_seen_at LOG X Y
pointer_seen_at() {
  grep -oE 'wl_pointer@[0-9]+\.(enter\([0-9]+, wl_surface@[0-9]+|motion\([0-9]+), [0-9.-]+, [0-9.-]+\)' "$1" | tail -1 |
    awk -F', ' -v x="$2" -v y="$3" '{ dx = $(NF - 1) - x; dy = $NF + 0 - y; exit !(NF >= 3 && dx * dx <= 1 && dy * dy <= 1) }'
}

# Where mutter placed the first window it placed past line FROM of its log, as "X Y WIDTH
# HEIGHT" of the window's frame on its screen, or nothing: placed_by_mutter LOG FROM. The
# log names the window it places, then the place it holds after each constraint.
placed_by_mutter() {
  tail -n +"$(($2 + 1))" "$1" | awk '
    /PLACEMENT: Placing window / { placing = 1 }
    placing && /info->current is .* after constrain_partially_onscreen/ {
      sub(/.*info->current is /, ""); sub(/ after .*/, ""); gsub(/[,+]/, " ")
      split($0, place, " "); print place[1], place[2], place[3], place[4]; exit
    }'
}

placed_by_mutter_since() { [ -n "$(placed_by_mutter "$1" "$2")" ]; }

# How a native client marked the surface of the toplevel with this title modal through
# gtk_shell1, told against its xdg_toplevel and its first buffer: modal_marking LOG TITLE
modal_marking() {
  local toplevel surface
  read -r toplevel surface <<<"$(toplevel_titled "$1" "$2")"
  [ -n "$surface" ] || { echo "no toplevel \"$2\""; return; }
  awk -v toplevel="$toplevel" -v surface="$surface" '
    index($0, "-> xdg_surface@") && index($0, ".get_toplevel(new id xdg_toplevel@" toplevel ")") { made = NR; mark = ""; marked = 0; drawn = 0 }
    made && !drawn && index($0, "-> wl_surface@" surface ".attach(") { drawn = NR }
    made && index($0, ".get_gtk_surface(new id gtk_surface1@") && index($0, "wl_surface@" surface ")") {
      mark = $0; sub(/.*new id gtk_surface1@/, "", mark); sub(/,.*/, "", mark)
    }
    made && mark != "" && !marked && index($0, "-> gtk_surface1@" mark ".set_modal()") { marked = NR }
    END {
      if (!marked) print "not marked modal"
      else if (drawn && drawn < marked) print "marked modal only after its first buffer"
      else print "marked modal after its toplevel was made, before its first buffer"
    }' "$1"
}

# Whether the compositor was told in time that the toplevel with this title is modal.
marked_modal() { [[ "$(modal_marking "$1" "$2")" == "marked modal after"* ]]; }

# Where the client was last told the pointer is, as "SURFACE X Y" (the surface's number
# and the point on it, in whole pixels), or nothing while it is on none: pointer_state LOG
pointer_state() {
  awk '
    match($0, /wl_pointer@[0-9]+\.enter\([0-9]+, wl_surface@[0-9]+, [0-9.-]+, [0-9.-]+\)/) {
      split(substr($0, RSTART, RLENGTH), part, /[(), @]+/)
      surface = part[5]; x = part[6]; y = part[7]
    }
    match($0, /wl_pointer@[0-9]+\.motion\([0-9]+, [0-9.-]+, [0-9.-]+\)/) {
      split(substr($0, RSTART, RLENGTH), part, /[(), ]+/)
      x = part[3]; y = part[4]
    }
    /wl_pointer@[0-9]+\.leave\(/ { surface = "" }
    END { if (surface != "") printf "%d %d %d\n", surface, x, y }
  ' "$1"
}

# The last window geometry a toplevel's surface was given, "X Y WIDTH HEIGHT" within its
# surface: window_geometry LOG TOPLEVEL
window_geometry() {
  awk -v toplevel="$2" '
    match($0, /-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+\)/) {
      split(substr($0, RSTART, RLENGTH), ids, /@/)
      if (ids[3] + 0 == toplevel) xdg = ids[2] + 0
    }
    match($0, /-> xdg_surface@[0-9]+\.set_window_geometry\([0-9-]+, [0-9-]+, [0-9]+, [0-9]+\)/) {
      split(substr($0, RSTART, RLENGTH), part, /[@.(), ]+/)
      if (part[3] + 0 == xdg) geometry = part[5] " " part[6] " " part[7] " " part[8]
    }
    END { if (geometry != "") print geometry }
  ' "$1"
}

# Whether, past line FROM, the client asked for a request of a toplevel: asked_of_toplevel
# LOG FROM TOPLEVEL REQUEST
asked_of_toplevel() { tail -n +"$(($2 + 1))" "$1" | grep -qE -- "-> xdg_toplevel@$3\.$4\("; }
