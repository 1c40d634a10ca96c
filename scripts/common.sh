# Shared by run.sh, test.sh, bench/game_frame.sh and tools/screens/make_screens.sh:
# install what is missing, configure and build, start a private X server.
# Sourcing it only sets the variables and functions below (no shell options).

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
ASAN_BUILD_DIR="${ASAN_BUILD_DIR:-$ROOT/build-asan}"
TSAN_BUILD_DIR="${TSAN_BUILD_DIR:-$ROOT/build-tsan}"

# Debian packages the game, its tools and its tests need.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev libgl-dev libgl1-mesa-dri libx11-dev libxrandr-dev
  libpugixml-dev libzip-dev zlib1g-dev libstb-dev
  libvorbis-dev librsvg2-bin fonts-dejavu-core locales
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool python3
  openbox icewm metacity twm x11-xserver-utils x11-xkb-utils x11-utils libxtst6
  clang-14 libclang-rt-14-dev
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

build() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" "$@"
}

# The sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer): the test
# programs and the game, with the game data of the normal build (build first).
# With clang it also builds the fuzz harnesses of tests/fuzz.
build_sanitized() {
  local compilers=()
  if command -v clang++-14 >/dev/null 2>&1; then
    compilers=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
  fi
  cmake -S "$ROOT" -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DJIGSAW_SANITIZE=ON -DJIGSAW_GAME_DATA_FROM="$BUILD_DIR" "${compilers[@]}" >/dev/null
  cmake --build "$ASAN_BUILD_DIR" "$@"
}

# The thread sanitizer build (ThreadSanitizer, clang only): the test programs
# that run the loader thread beside the main thread, with the game data of the
# normal build (build first). Needs clang++-14.
TSAN_TEST_PROGRAMS=(engine_tests game_tests platform_tests)
build_thread_sanitized() {
  cmake -S "$ROOT" -B "$TSAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DJIGSAW_SANITIZE_THREAD=ON -DJIGSAW_GAME_DATA_FROM="$BUILD_DIR" \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build "$TSAN_BUILD_DIR" --target "${TSAN_TEST_PROGRAMS[@]}" "$@"
}

# How the sanitizers report: every error ends the program; leaks in system
# libraries (the GL driver and what it loads) are suppressed by the list in
# tests/sanitizers/, never our own code. Leaks are checked at the end of every
# test except those that open a real window: those (label "window") turn the
# check off themselves (WINDOW_TEST_PROPERTIES in cmake/GameTargets.cmake).
# ThreadSanitizer's list holds only the GL driver's own frames.
sanitizer_environment() {
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_init_order=1"
  export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$ROOT/tests/sanitizers/tsan.supp:print_suppressions=0"
}

# The build folders a benchmark runs, in BUILDS: those named (each must hold
# the built program and its game folder), made absolute, since the program
# is started from its game folder's copy; with none named, the default build,
# built first.
#   builds_to_run [BUILD_DIR...]
builds_to_run() {
  BUILDS=("$@")
  if [ ${#BUILDS[@]} -eq 0 ]; then
    install_missing
    build --target jigsaw game_data
    BUILDS=("$BUILD_DIR")
  fi
  local i b
  for i in "${!BUILDS[@]}"; do
    b="${BUILDS[$i]}"
    if [ ! -x "$b/src/main/jigsaw" ] || [ ! -f "$b/game/pzls.xml" ]; then
      echo "$b: no built program and game folder" >&2
      exit 1
    fi
    BUILDS[$i]="$(cd "$b" && pwd)"
  done
}

# Starts a private X server (Xvfb) on the first free display number from
# <first> to <last>, with one screen of <geometry> (e.g. 1920x1080x24), waits
# until it takes connections and exports DISPLAY; XVFB_PID is its process, for
# the caller to end. A number another server took at the same moment is left
# for the next one.
#   start_xvfb <first> <last> <geometry>
XVFB_PID=""
start_xvfb() {
  local n
  for n in $(seq "$1" "$2"); do
    if [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; then continue; fi
    Xvfb ":$n" -screen 0 "$3" -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    # Ready once its socket is there and the display's lock file names it.
    for _ in $(seq 300); do
      if [ -e "/tmp/.X11-unix/X${n}" ] &&
        [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X${n}-lock")" = "$XVFB_PID" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$XVFB_PID" 2>/dev/null; then
      kill "$XVFB_PID" 2>/dev/null || true
      XVFB_PID=""
      echo "Xvfb on :$n did not come up" >&2
      return 1
    fi
    XVFB_PID=""
  done
  echo "no free display number from :$1 to :$2" >&2
  return 1
}
