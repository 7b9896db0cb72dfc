#!/usr/bin/env bash
# Tries the Debian package the way a lab machine would get it: on a fresh
# Debian 12 made by debootstrap (kept in build-package/bookworm-minbase.tar.gz
# for the next run), `apt-get install ./tscsim_*.deb`, start tscsim from the
# Exec line of its installed desktop entry on a virtual X server, run the
# installed tscsim-cli, read both manual pages, then purge the package and its
# dependencies and check that the system is as it was before.
#
#   scripts/check-package.sh [DEB]      (as root: debootstrap and chroot need it)
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls build-package/package/tscsim_*.deb 2>/dev/null | head -n1)}
[ -f "$deb" ] || { echo "no package: run scripts/package.sh first" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh must run as root" >&2; exit 2; }
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

base=build-package/bookworm-minbase.tar.gz
if [ ! -f "$base" ]; then
    echo "== debootstrap bookworm (once)"
    tmp=$(mktemp -d)
    debootstrap --variant=minbase bookworm "$tmp" "$mirror" >/dev/null
    tar -C "$tmp" -czf "$base.part" . && mv "$base.part" "$base"
    rm -rf "$tmp"
fi

root=$(mktemp -d)
notes=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    for m in tmp/.X11-unix dev/pts dev proc; do
        mountpoint -q "$root/$m" && umount -l "$root/$m"
    done
    rm -rf --one-file-system "$root" "$notes"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tar -C "$root" -xzf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

# Everything on the system but what apt, logs and caches change anyway.
snapshot() {
    in_root find / -xdev \( -path /proc -o -path /dev -o -path /tmp -o -path /run \
        -o -path /var/lib/apt -o -path /var/cache -o -path /var/log \
        -o -path /var/lib/dpkg -o -path /root \) -prune -o -print | sort
}

echo "== apt-get install ./$(basename "$deb") on a fresh Debian 12"
in_root apt-get update -qq
# The reader's manual viewer is part of the machine, not of the package.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq man-db >/dev/null 2>&1
in_root dpkg-query -W -f '${Package} ${Status}\n' | sort >"$notes/packages-before"
snapshot >"$notes/before"
cp "$deb" "$root/tmp/"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" \
    >"$root/tmp/install.log" 2>&1 || fail "apt-get install: $(tail -n 20 "$root/tmp/install.log")"
in_root dpkg -L tscsim >"$root/tmp/files"

echo "== the installed tscsim-cli"
in_root tscsim-cli --precision 4 >"$notes/listing" || fail "tscsim-cli"
head -n 3 "$notes/listing"
in_root sh -c 'tscsim-cli --format csv --precision 20 >/tmp/curve.csv &&
               tscsim-cli fit /tmp/curve.csv --peaks 1' >"$notes/fit" ||
    fail "tscsim-cli fit on its own curve: $(cat "$notes/fit")"
head -n 5 "$notes/fit"

echo "== the manual pages"
for page in tscsim-cli tscsim; do
    in_root env MANWIDTH=80 man --warnings "$page" \
        >"$root/tmp/$page.txt" 2>"$root/tmp/$page.warnings" || fail "man $page"
    [ -s "$root/tmp/$page.warnings" ] && fail "man $page warns: $(cat "$root/tmp/$page.warnings")"
    echo "man $page: $(wc -l <"$root/tmp/$page.txt") lines, no warnings"
done

echo "== tscsim from the desktop entry's Exec line"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tscsim.desktop")
# The desktop hands over the file opened with tscsim: the curve made above.
command=${exec_line//%F//tmp/curve.csv}
mkdir -p "$root/tmp/.X11-unix"
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
display=":$(head -n1 "$display_file")"
rm -f "$display_file"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$display" \
    XDG_RUNTIME_DIR=/tmp/runtime sh -c "mkdir -m 700 -p /tmp/runtime; exec timeout 60 $command" \
    >"$root/tmp/app.log" 2>&1 &
app_pid=$!
window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) || true
[ -n "$window" ] || fail "no window from '$exec_line': $(cat "$root/tmp/app.log")"
sleep 2
# A curve that could not be opened would show the error box, titled tscsim.
[ -z "$(DISPLAY=$display xdotool search --onlyvisible --name '^tscsim$' 2>/dev/null)" ] ||
    fail "tscsim showed an error box for the curve given by Exec"
DISPLAY=$display import -window root "build-package/installed-window.png" 2>/dev/null || true
echo "window $window from '$exec_line' (picture: build-package/installed-window.png)"
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
umount -l "$root/tmp/.X11-unix"

echo "== apt-get purge tscsim; apt-get autoremove --purge"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tscsim >/dev/null 2>&1
in_root env DEBIAN_FRONTEND=noninteractive apt-get autoremove --purge -y -qq >/dev/null 2>&1
while read -r f; do
    [ -f "$root$f" ] && fail "left behind: $f"
done <"$root/tmp/files"
in_root dpkg-query -W -f '${Package} ${Status}\n' | sort >"$notes/packages-after"
diff "$notes/packages-before" "$notes/packages-after" >&2 || fail "packages differ after removal"
snapshot >"$notes/after"
# Purging systemd, which the Qt libraries' dependencies bring in, leaves its
# machine id, its state folders and the password files' backups behind; that
# is systemd's doing, on any Debian, and is the only difference allowed.
systemd_leftovers='^(/etc/(gshadow-|shadow-|machine-id|mtab)|/var/lib/private|/var/lib/systemd(/.*)?)$'
left=$(comm -13 "$notes/before" "$notes/after" | grep -Ev "$systemd_leftovers" || true)
gone=$(comm -23 "$notes/before" "$notes/after")
[ -z "$left$gone" ] || fail "the system differs after removal:
${left:+added: $left}
${gone:+missing: $gone}"
if grep -q "Setting up systemd " "$root/tmp/install.log"; then
    echo "(systemd came and went with the dependencies; its own leftovers are allowed:"
    comm -13 "$notes/before" "$notes/after" | sed 's/^/   /'
    echo ")"
fi
echo "PASS: installed, ran, read and removed; nothing of the package is left"
