#!/usr/bin/env bash
# Sourced by ./play and ./check: installs the missing Debian packages, then configures and builds a preset.
# Usage inside those scripts: torv_install_packages LIST... ; torv_build PRESET [cmake arguments...] ;
# torv_build_targets PRESET TARGET... (only those targets and what they need); torv_gateway_given ARGS...

torv_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

torv_missing_packages() {
  local wanted
  wanted=$(grep -hv '^\s*\(#\|$\)' "$@" | sort -u)
  # One dpkg-query call for the whole list keeps a run with nothing to install well under a second.
  local installed
  installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' $wanted 2>/dev/null | awk '$2 ~ /^ii/ {print $1}')
  comm -23 <(printf '%s\n' $wanted | sort -u) <(printf '%s\n' $installed | sed 's/:.*//' | sort -u)
}

torv_install_packages() {
  local missing
  if ! command -v dpkg-query >/dev/null || ! grep -qs '^ID=debian' /etc/os-release; then
    missing=$(grep -hv '^\s*\(#\|$\)' "$@" | sort -u | tr '\n' ' ')
    echo "This is not Debian. Install the equivalents of these packages, then run the command again:" >&2
    echo "  $missing" >&2
    return 1
  fi
  missing=$(torv_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $(echo $missing)"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing || return 1
}

torv_build() {
  local preset=$1
  shift
  local dir="$torv_root/build/$preset"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" -S "$torv_root" "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" || return 1
}

torv_build_targets() {
  local preset=$1
  shift
  local dir="$torv_root/build/$preset"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" -S "$torv_root" >/dev/null || return 1
  fi
  cmake --build "$dir" --target "$@" || return 1
}

# True when the client's arguments name a gateway of their own (`--gateway X`, `--gateway=X` or
# `--set gateway=X`): ./play then starts no sandbox and passes the address on as it stands.
torv_gateway_given() {
  local previous=""
  for argument in "$@"; do
    case "$argument" in
      --gateway | --gateway=* | --set=gateway=*) return 0 ;;
    esac
    if [ "$previous" = "--set" ]; then
      case "$argument" in gateway=*) return 0 ;; esac
    fi
    previous=$argument
  done
  return 1
}
