#!/usr/bin/env bash
# Sourced by ./play: one sandbox serves a store folder however many game windows play on it, so that two
# profiles (`./play --profile DIR`) meet on one server. The first window starts the sandbox and writes its
# address beside the store; later windows play against that address; the sandbox stops once the last
# window using it has closed.
#   torv_sandbox_open DATA LOG PROGRAM [ARGUMENTS...]   sets torv_sandbox_address
#   torv_sandbox_close                                  when this window is done
# Two locks in DATA keep it exact: "sandbox.setup.lock" lets one ./play at a time start, join or stop the
# sandbox, and every window holds "sandbox.users.lock" shared while it plays, so that an exclusive hold
# means nobody plays on the recorded sandbox any more.

torv_sandbox_address=""
torv_sandbox_pid=""

torv_sandbox_open() {
  local data=$1 log=$2
  shift 2
  mkdir -p "$data"
  exec {torv_sandbox_setup}>"$data/sandbox.setup.lock" {torv_sandbox_users}>"$data/sandbox.users.lock"
  torv_sandbox_data=$data
  flock "$torv_sandbox_setup"
  if ! flock -n -x "$torv_sandbox_users"; then
    # Another window plays on the sandbox it recorded: play there too.
    read -r torv_sandbox_address <"$data/sandbox.address"
    flock -s "$torv_sandbox_users"
    flock -u "$torv_sandbox_setup"
    return 0
  fi
  flock -s "$torv_sandbox_users"
  rm -f "$data/sandbox.address"
  # The sandbox and its log reader must not hold the locks: they are this window's alone.
  coproc TORV_SANDBOX {
    exec {torv_sandbox_setup}>&- {torv_sandbox_users}>&-
    exec "$@" 2>>"$log"
  }
  torv_sandbox_pid=$TORV_SANDBOX_PID
  if ! read -r -t 10 torv_sandbox_address <&"${TORV_SANDBOX[0]}"; then
    kill "$torv_sandbox_pid" 2>/dev/null
    flock -u "$torv_sandbox_users"
    flock -u "$torv_sandbox_setup"
    echo "The sandbox server did not start; see $log" >&2
    return 1
  fi
  echo "$torv_sandbox_address" >"$data/sandbox.address.new" && mv "$data/sandbox.address.new" "$data/sandbox.address"
  # Whatever else the sandbox prints goes to its log, so that a full pipe never stalls it.
  # A background job does not see the coprocess's descriptors, so it reads a copy.
  exec {torv_sandbox_out}<&"${TORV_SANDBOX[0]}"
  { exec {torv_sandbox_setup}>&- {torv_sandbox_users}>&-; cat <&"$torv_sandbox_out" >>"$log"; } &
  flock -u "$torv_sandbox_setup"
}

torv_sandbox_close() {
  [ -n "${torv_sandbox_users:-}" ] || return 0
  flock -u "$torv_sandbox_users"
  if [ -z "$torv_sandbox_pid" ]; then
    return 0
  fi
  local told=""
  while :; do
    flock "$torv_sandbox_setup"
    if flock -n -x "$torv_sandbox_users"; then
      kill "$torv_sandbox_pid" 2>/dev/null
      wait "$torv_sandbox_pid" 2>/dev/null
      rm -f "$torv_sandbox_data/sandbox.address"
      flock -u "$torv_sandbox_users"
      flock -u "$torv_sandbox_setup"
      torv_sandbox_pid=""
      return 0
    fi
    flock -u "$torv_sandbox_setup"
    if [ -z "$told" ]; then
      echo "Another game window still plays on this sandbox; it stops when that window closes."
      told=yes
    fi
    # Wait until every other window has let go, then look again under the set-up lock.
    flock -x "$torv_sandbox_users"
    flock -u "$torv_sandbox_users"
  done
}
