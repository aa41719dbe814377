#!/usr/bin/env bash
# Checks that the README's two commands pass on a fresh Debian 12 machine: builds a minimal
# Debian 12 root with debootstrap, and for each command copies it, clones the current commit
# into it and runs the command there as root, printing its status and time. Each root runs in
# a network namespace of its own (reaching the mirror through NAT), so that the database
# servers it starts do not meet those of this machine. Needs root; not part of CI.
#
#   scripts/fresh-check.sh [WORKDIR]     (default /var/tmp/vantor-fresh; the roots stay there
#                                         for a look afterwards and are replaced by the next run)
# VK_FRESH_MIRROR overrides the Debian mirror (default http://deb.debian.org/debian).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
work=${1:-/var/tmp/vantor-fresh}
mirror=${VK_FRESH_MIRROR:-http://deb.debian.org/debian}
commit=$(git rev-parse HEAD)

[ "$(id -u)" = 0 ] || { echo "fresh-check: run as root (debootstrap, chroot, network namespaces)" >&2; exit 2; }
need=()
command -v debootstrap >/dev/null || need+=(debootstrap)
command -v iptables >/dev/null || need+=(iptables)
command -v ip >/dev/null || need+=(iproute2)
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "fresh-check: uncommitted changes are not checked, only commit ${commit:0:12}" >&2
fi

mkdir -p "$work"
base="$work/base.tar"
if [ ! -s "$base" ]; then
  echo "fresh-check: debootstrap bookworm (minbase) from $mirror"
  rm -rf "$work/base"
  debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; echo "fresh-check: debootstrap failed ($work/debootstrap.log)" >&2; exit 1; }
  tar -C "$work/base" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$work/base"
fi

mounted=()
namespaces=()
nat_rules=()
# The forwarding switch is put back as it was found, also when the run fails or is stopped.
ip_forward_before=$(cat /proc/sys/net/ipv4/ip_forward)
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  for ns in "${namespaces[@]}"; do
    ip netns pids "$ns" 2>/dev/null | xargs -r kill 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
  done
  for rule in "${nat_rules[@]}"; do
    iptables -t nat -D POSTROUTING -s "$rule" -j MASQUERADE 2>/dev/null || true
  done
  echo "$ip_forward_before" >/proc/sys/net/ipv4/ip_forward 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# A network namespace with a veth pair to this machine and NAT to the outside.
make_namespace() {
  local ns=$1 index=$2
  local host_if="vkfr${index}a" ns_if="vkfr${index}b" net="10.213.$((40 + index))"
  ip netns del "$ns" 2>/dev/null || true
  ip link del "$host_if" 2>/dev/null || true
  ip netns add "$ns"
  namespaces+=("$ns")
  ip link add "$host_if" type veth peer name "$ns_if"
  ip link set "$ns_if" netns "$ns"
  ip addr add "$net.1/30" dev "$host_if"
  ip link set "$host_if" up
  ip netns exec "$ns" ip addr add "$net.2/30" dev "$ns_if"
  ip netns exec "$ns" ip link set "$ns_if" up
  ip netns exec "$ns" ip link set lo up
  ip netns exec "$ns" ip route add default via "$net.1"
  echo 1 >/proc/sys/net/ipv4/ip_forward
  iptables -t nat -A POSTROUTING -s "$net.0/30" -j MASQUERADE
  nat_rules+=("$net.0/30")
}

bind_mount() {
  mount --bind "$1" "$2"
  mounted+=("$2")
}

# run_fresh NAME INDEX COMMAND: a new root, the clone, the command; prints status and time.
declare -A statuses times
run_fresh() {
  local name=$1 index=$2 command=$3
  local root="$work/$name"
  rm -rf "$root"
  mkdir -p "$root"
  tar -C "$root" -xf "$base"
  # A machine's root is a mount of its own (the device facts read it from the mount table).
  bind_mount "$root" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # Only what a new machine has: no policy that stops services from starting.
  rm -f "$root/usr/sbin/policy-rc.d"
  bind_mount /dev "$root/dev"
  bind_mount /dev/pts "$root/dev/pts"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")
  mount -t tmpfs -o mode=755 tmpfs "$root/run" && mounted+=("$root/run")
  git clone --quiet --no-local "$repo" "$root/root/vantor"
  git -C "$root/root/vantor" checkout --quiet "$commit"
  make_namespace "vkfresh-$name" "$index"
  echo "fresh-check: $name: $command (log: $root/root/fresh-check.log)"
  local start end status=0
  start=$(date +%s)
  # proc and sysfs are mounted inside the namespace, in the mount namespace `ip netns exec` makes
  # (they go with it): /sys/class/net then lists the namespace's interfaces, as the tool sees them.
  ip netns exec "vkfresh-$name" /bin/bash -c 'mount -t proc proc "$1/proc" &&
    mount -t sysfs sysfs "$1/sys" && shift && exec chroot "$@"' fresh "$root" "$root" \
    /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/vantor && $command" >"$root/root/fresh-check.log" 2>&1 || status=$?
  end=$(date +%s)
  statuses[$name]=$status
  times[$name]=$((end - start))
  if [ "$status" -ne 0 ]; then
    tail -30 "$root/root/fresh-check.log"
  fi
  # The root's own servers end with its namespace.
  ip netns pids "vkfresh-$name" 2>/dev/null | xargs -r kill 2>/dev/null || true
  sleep 2
}

run_fresh sample 1 "bash scripts/run-sample.sh"
run_fresh tests 2 "bash scripts/test.sh"

echo
echo "fresh-check: commit ${commit:0:12} on a new Debian 12 root ($(nproc) cores)"
overall=0
for name in sample tests; do
  printf '  %-8s status %s  %dm%02ds\n' "$name" "${statuses[$name]}" $((times[$name] / 60)) $((times[$name] % 60))
  [ "${statuses[$name]}" -eq 0 ] || overall=1
done
exit "$overall"
