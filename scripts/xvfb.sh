# Sourced by scripts that need an X server of their own and the program's window in it.
#
# start_xvfb: makes a scratch folder $tmp (removed on exit, together with Xvfb and the program
# whose pid is in $program), starts Xvfb at 24 bits per pixel (so that every colour reads back
# exactly), logging to $tmp/xvfb.log; exports DISPLAY and a private XDG_RUNTIME_DIR under $tmp,
# and clears the settings that would send Qt elsewhere. With -noreset: otherwise the server
# resets when its last client disconnects and refuses connections meanwhile, so that a program
# started right after a short-lived client (xdotool, import) could fail to connect.
#
# wait_for_window: waits up to 20 s for the window of the program started as $program (its
# output in $tmp/program.log) and sets $window; when none appears it says why, shows the
# program's output and fails.

xvfb_cleanup() {
  [ -z "${program:-}" ] || kill "$program" 2>/dev/null || true
  [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}

start_xvfb() {
  tmp=$(mktemp -d)
  xvfb=
  program=
  trap xvfb_cleanup EXIT
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
  done
  [ -s "$tmp/display" ] || { echo "Xvfb did not start:"; cat "$tmp/xvfb.log"; return 1; }
  DISPLAY=:$(head -n1 "$tmp/display")
  export DISPLAY
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR=$tmp/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

wait_for_window() {
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Veranschaulichung Tamvorik' 2>/dev/null | head -n1) || true
    # Wait on while there is no window and the program still runs.
    [ -z "$window" ] && kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  [ -z "$window" ] || return 0
  if kill -0 "$program" 2>/dev/null; then
    echo "no window titled \"Veranschaulichung Tamvorik ...\" within 20 s; the program said:"
  else
    local code=0
    wait "$program" || code=$?
    program=
    echo "the program ended with status $code before showing its window; it said:"
  fi
  cat "$tmp/program.log"
  return 1
}
