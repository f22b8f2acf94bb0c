# shellcheck shell=bash
# Sourced by the scripts that run Windows programs (after tools/programs.sh):
# which Wine prefix they use, and the Wine server of a run.
#
# wine_prefix DEFAULT exports WINEPREFIX: the prefix ORV_WINEPREFIX names, else
# DEFAULT, one of the project's own. A WINEPREFIX the caller exported is the
# caller's own for programs of theirs and is not used.
#
# wine_start starts a Wine server for the prefix unless one runs there, and
# Wine's background services, detached: in a session of their own, with no
# file descriptor of ours, so that nobody who waits on our output (ctest, a
# pipe) waits on them. (Wine's desktop process starts with the first program
# that uses a window and keeps that program's descriptors: see wine-run.sh.) It sets ORV_WINE_STARTED when it
# started the server. wine_stop ends the server only if wine_start started it:
# a server that ran before belongs to someone else's programs.

wine_prefix() {
  export WINEPREFIX=${ORV_WINEPREFIX:-$1}
}

# The process id of the Wine server of WINEPREFIX; fails when none runs. The
# server works in a folder named after the prefix's device and inode numbers.
wine_server_pid() {
  local dev ino folder pid
  read -r dev ino < <(stat -L -c '%d %i' "$WINEPREFIX" 2>/dev/null) || return 1
  folder=$(printf 'server-%x-%x' "$dev" "$ino")
  for pid in $(pgrep -u "$(id -u)" -x 'wineserver(64)?' || true); do
    if [[ $(readlink "/proc/$pid/cwd" 2>/dev/null) == */"$folder" ]]; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# Runs a command in a session of its own with every file descriptor of ours
# closed and the standard ones on /dev/null; the command's exit status.
wine_detached() {
  (
    for fd in "/proc/$BASHPID/fd/"*; do
      fd=${fd##*/}
      if ((fd > 2)); then eval "exec $fd>&-" 2>/dev/null || true; fi
    done
    exec setsid -w "$@" </dev/null >/dev/null 2>&1
  )
}

wine_start() {
  ORV_WINE_STARTED=
  wine_server_pid >/dev/null && return 0
  # Persistent: it stays up between the run's programs until wine_stop.
  wine_detached "$ORV_WINESERVER" -p || return 0  # another run started one just now
  local _
  for _ in $(seq 1 100); do
    wine_server_pid >/dev/null && break
    sleep 0.05
  done
  ORV_WINE_STARTED=1
  # The first program of a server starts Wine's services: this one, detached.
  wine_detached "$ORV_WINE" cmd.exe /c exit || true
}

wine_stop() {
  if [[ -n ${ORV_WINE_STARTED:-} ]]; then
    "$ORV_WINESERVER" -k 2>/dev/null || true
    "$ORV_WINESERVER" -w 2>/dev/null || true
    ORV_WINE_STARTED=
  fi
}
