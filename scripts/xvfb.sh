# Sourced by scripts that need an X server of their own.
# start_xvfb DIR: starts Xvfb at 24 bits per pixel (so that every colour reads back exactly),
# logging to DIR/xvfb.log; sets $xvfb to its pid, exports DISPLAY and a private XDG_RUNTIME_DIR
# under DIR, and clears the settings that would send Qt elsewhere.
start_xvfb() {
  local dir=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start:"; cat "$dir/xvfb.log"; return 1; }
  DISPLAY=:$(head -n1 "$dir/display")
  export DISPLAY
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR=$dir/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
