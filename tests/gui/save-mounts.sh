#!/usr/bin/env bash
# The file systems of the save tests (kelo_save_tests), set up and taken down
# by CTest's fixture kelo_save_mounts:
#
#   save-mounts.sh mount DIR     DIR/full: a tmpfs of 28 KiB, which the test
#                                fills with a file that nearly fills it;
#                                DIR/read-only: a read-only view of
#                                DIR/writable, where the test puts its file
#   save-mounts.sh unmount DIR
#
# Mounting needs root, as on CI; elsewhere the tests skip. Either way the
# script succeeds and leaves its verdict in DIR/status ("ok", or why not),
# for the tests to read: a failed fixture would count as failed tests.
set -u

[ $# -eq 2 ] || { echo "usage: $0 mount|unmount DIR" >&2; exit 2; }
cmd=$1
dir=$2

unmount_all() {
    local m
    for m in "$dir/read-only" "$dir/full"; do
        if mountpoint -q "$m" 2>/dev/null; then
            # A Wine process that still has its current directory there
            # would keep a plain unmount from finishing.
            umount "$m" 2>/dev/null || umount -l "$m"
        fi
    done
}

case $cmd in
    mount)
        mkdir -p "$dir"
        unmount_all
        rm -rf "$dir/full" "$dir/read-only" "$dir/writable" "$dir/status"
        mkdir -p "$dir/full" "$dir/read-only" "$dir/writable"
        if [ "$(id -u)" -ne 0 ]; then
            echo "mounting a tmpfs needs root; this runs as $(id -un)" >"$dir/status"
            exit 0
        fi
        if ! error=$(mount -t tmpfs -o size=28k,mode=0777 kelo-full "$dir/full" 2>&1); then
            echo "mount -t tmpfs failed: $error" >"$dir/status"
            exit 0
        fi
        if ! error=$({ mount --bind "$dir/writable" "$dir/read-only" &&
                       mount -o remount,bind,ro "$dir/read-only"; } 2>&1); then
            unmount_all
            echo "a read-only bind mount failed: $error" >"$dir/status"
            exit 0
        fi
        echo ok >"$dir/status"
        ;;
    unmount)
        unmount_all
        rm -f "$dir/status"
        ;;
    *)
        echo "usage: $0 mount|unmount DIR" >&2
        exit 2
        ;;
esac
