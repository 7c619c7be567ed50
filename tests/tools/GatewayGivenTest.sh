#!/usr/bin/env bash
# ./play starts its own sandbox only when the player names no gateway: which argument lists name one.
source "$(dirname "$0")/../../tools/setup.sh"
failed=0
check() {
  local expected=$1
  shift
  local got=no
  torv_gateway_given "$@" && got=yes
  if [ "$got" != "$expected" ]; then
    echo "torv_gateway_given $*: expected $expected, got $got" >&2
    failed=1
  fi
}
check yes --gateway http://10.0.0.2:8400
check yes --profile /tmp/alice --gateway=http://10.0.0.2:8400
check yes --set gateway=http://10.0.0.2:8400
check yes --set=gateway=http://10.0.0.2:8400
check no
check no --profile /tmp/alice --width 960
check no --set page=http://x gateway=nothing  # a value after another option's value names nothing
check no --profile --gateway-like
exit $failed
