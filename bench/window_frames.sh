#!/bin/sh
# The window benchmark on a virtual display: runs bench_window under Xvfb at 1280 x 1024 x 24
# on display :NUMBER (full screen, the 1024 x 768 picture scaled 1.25 times), with the
# options that follow.
#   bench/window_frames.sh [build folder] [display number] [bench_window options]...
set -eu
build=${1:-build}
display=${2:-91}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
exec xvfb-run -n "$display" -s "-screen 0 1280x1024x24" "$build/bench_window" "$@"
