#!/usr/bin/env bash
# Builds Throne Archer's debug APK (android/, laid out as SDL2's android-project) where the Android
# tools are installed, and says clearly what is missing where they are not. Nothing is fetched:
# every tool and source tree comes from the machine.
#
#   tools/android/build-apk.sh                 stage data/, fonts and icons, then Gradle's assembleDebug
#   tools/android/build-apk.sh --stage-only DIR  only stage into DIR (what the APK packs; no Android tools)
#   tools/android/build-apk.sh --help
#
# What it needs (environment variables):
#   ANDROID_SDK_ROOT (or ANDROID_HOME)  the SDK, with platforms;android-33, build-tools and cmake;3.22.1
#   ANDROID_NDK_HOME                    the NDK (r26 or later: C++20); default: the newest in $ANDROID_SDK_ROOT/ndk
#   GRADLE                              Gradle 7.5 or later (default: gradle on PATH), run with a JDK 11+
#   SDL2_SOURCE_DIR                     SDL2 2.26 sources: its android-project gives the Java activity
#   SDL2_IMAGE_SOURCE_DIR, SDL2_TTF_SOURCE_DIR (a release, with external/freetype),
#   SDL2_MIXER_SOURCE_DIR, BOX2D_SOURCE_DIR   their sources, built for each ABI
#   NLOHMANN_JSON_INCLUDE_DIR           a folder holding nlohmann/json.hpp (default: /usr/include's)
#   FONTS_DIR                           DejaVuSans.ttf and DejaVuSans-Bold.ttf (default: fonts-dejavu-core's)
#   THRONE_ABIS                         ABIs to build (default: armeabi-v7a,arm64-v8a,x86,x86_64)
#   THRONE_RASTERISE                    the icon rasteriser (default: build/throne-rasterise, else rsvg-convert)
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$(pwd)

usage() { sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'; }

STAGE_ONLY=""
case "${1:-}" in
  --help|-h) usage; exit 0 ;;
  --stage-only)
    [ -n "${2:-}" ] || { echo "build-apk: --stage-only needs a folder" >&2; exit 2; }
    STAGE_ONLY=$2 ;;
  "") ;;
  *) echo "build-apk: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac

missing=()
need() { missing+=("$1"); }

# ---- what staging needs (a desktop machine has it all: ./test installs it) -----------------------
FONTS_DIR=${FONTS_DIR:-/usr/share/fonts/truetype/dejavu}
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  [ -f "$FONTS_DIR/$font" ] || need "the font $font: not in FONTS_DIR=$FONTS_DIR (Debian: apt-get install fonts-dejavu-core)"
done
command -v cmake >/dev/null || need "cmake on PATH (it writes data/index.txt; Debian: apt-get install cmake)"
RASTERISE=${THRONE_RASTERISE:-}
if [ -n "$RASTERISE" ]; then
  [ -x "$RASTERISE" ] || need "THRONE_RASTERISE=$RASTERISE is no program"
elif [ -x build/throne-rasterise ] || { [ -f build/build.ninja ] && cmake --build build --target throne-rasterise >/dev/null; }; then
  RASTERISE="build/throne-rasterise"
elif command -v rsvg-convert >/dev/null; then
  RASTERISE="rsvg"
else
  need "a rasteriser for the launcher icons: build the desktop game once (tools/build.sh makes build/throne-rasterise)"
fi
NLOHMANN_JSON_INCLUDE_DIR=${NLOHMANN_JSON_INCLUDE_DIR:-}
JSON_FROM=""
if [ -n "$NLOHMANN_JSON_INCLUDE_DIR" ]; then
  [ -f "$NLOHMANN_JSON_INCLUDE_DIR/nlohmann/json.hpp" ] || need "nlohmann/json.hpp in NLOHMANN_JSON_INCLUDE_DIR=$NLOHMANN_JSON_INCLUDE_DIR"
elif [ -f /usr/include/nlohmann/json.hpp ]; then
  JSON_FROM=/usr/include/nlohmann   # header-only: copied on its own, never the host's whole include folder
else
  need "nlohmann/json.hpp: set NLOHMANN_JSON_INCLUDE_DIR (Debian: apt-get install nlohmann-json3-dev)"
fi

# ---- what the Android build needs ------------------------------------------------------------------
if [ -z "$STAGE_ONLY" ]; then
  SDK=${ANDROID_SDK_ROOT:-${ANDROID_HOME:-}}
  if [ -z "$SDK" ] || [ ! -d "$SDK" ]; then
    need "the Android SDK: set ANDROID_SDK_ROOT (or ANDROID_HOME) to it"
  else
    [ -d "$SDK/platforms/android-33" ] || need "the SDK platform 33: sdkmanager \"platforms;android-33\" (in $SDK)"
    compgen -G "$SDK/build-tools/*" >/dev/null || need "the SDK build tools: sdkmanager \"build-tools;33.0.2\" (in $SDK)"
    [ -x "$SDK/cmake/${ANDROID_CMAKE_VERSION:-3.22.1}/bin/cmake" ] ||
      need "the SDK's CMake ${ANDROID_CMAKE_VERSION:-3.22.1}: sdkmanager \"cmake;${ANDROID_CMAKE_VERSION:-3.22.1}\" (in $SDK)"
  fi
  NDK=${ANDROID_NDK_HOME:-}
  if [ -z "$NDK" ] && [ -n "$SDK" ] && compgen -G "$SDK/ndk/*" >/dev/null; then
    NDK=$(ls -d "$SDK"/ndk/* | sort -V | tail -1)
  fi
  if [ -z "$NDK" ] || [ ! -f "$NDK/build/cmake/android.toolchain.cmake" ]; then
    need "the Android NDK (r26 or later): set ANDROID_NDK_HOME, or sdkmanager \"ndk;26.1.10909125\""
  fi
  GRADLE=${GRADLE:-gradle}
  command -v "$GRADLE" >/dev/null || need "Gradle 7.5 or later: set GRADLE or put gradle on PATH"
  command -v java >/dev/null && command -v javac >/dev/null || need "a JDK 11 or later (java and javac on PATH, or JAVA_HOME)"
  check_tree() {  # NAME, a file the tree must hold, what it is
    local dir=${!1:-}
    if [ -z "$dir" ]; then need "$1: the folder of $3"
    elif [ ! -f "$dir/$2" ]; then need "$1=$dir holds no $2: not $3"
    fi
  }
  check_tree SDL2_SOURCE_DIR android-project/app/src/main/java/org/libsdl/app/SDLActivity.java "SDL2 2.26's sources (SDL's Java activity)"
  check_tree SDL2_IMAGE_SOURCE_DIR SDL_image.h "SDL2_image 2.6's sources"
  check_tree SDL2_TTF_SOURCE_DIR external/freetype/CMakeLists.txt "an SDL2_ttf 2.20 release (with external/freetype)"
  check_tree SDL2_MIXER_SOURCE_DIR SDL_mixer.h "SDL2_mixer 2.6's sources"
  check_tree BOX2D_SOURCE_DIR include/box2d/box2d.h "Box2D 2.4's sources"
fi

if ((${#missing[@]})); then
  echo "build-apk: cannot build the APK; missing:" >&2
  for m in "${missing[@]}"; do echo "  - $m" >&2; done
  echo "None of these can be fetched here; install them and run again. Nothing was built." >&2
  exit 1
fi

# ---- staging: what the APK packs besides the code --------------------------------------------------
STAGE=${STAGE_ONLY:-android/app/build/generated/throne}
if [ -n "$STAGE_ONLY" ] && [ -e "$STAGE" ] && [ -n "$(ls -A "$STAGE" 2>/dev/null)" ]; then
  echo "build-apk: --stage-only $STAGE: the folder is not empty; give a new or empty one" >&2
  exit 2
fi
echo "[apk] staging data/, fonts and icons in $STAGE"
rm -rf "$STAGE"
mkdir -p "$STAGE/assets/fonts" "$STAGE/include"
cmake -DDATA_DIR="$ROOT/data" -P cmake/WriteDataIndex.cmake
cp -R data "$STAGE/assets/data"
cp "$FONTS_DIR/DejaVuSans.ttf" "$FONTS_DIR/DejaVuSans-Bold.ttf" "$STAGE/assets/fonts/"
if [ -n "$JSON_FROM" ]; then
  cp -R "$JSON_FROM" "$STAGE/include/nlohmann"
  NLOHMANN_JSON_INCLUDE_DIR=$STAGE/include
fi
for density in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
  dir="$STAGE/res/mipmap-${density%%:*}"
  size=${density##*:}
  mkdir -p "$dir"
  if [ "$RASTERISE" = rsvg ]; then
    rsvg-convert -w "$size" -h "$size" -o "$dir/ic_launcher.png" data/art/app_icon.svg
  else
    "$RASTERISE" data/art/app_icon.svg "$dir/ic_launcher.png" "$size"
  fi
done
[ -n "$STAGE_ONLY" ] && { echo "[apk] staged in $STAGE"; exit 0; }

# ---- the APK -----------------------------------------------------------------------------------------
printf 'sdk.dir=%s\n' "$SDK" > android/local.properties
export SDL2_SOURCE_DIR SDL2_IMAGE_SOURCE_DIR SDL2_TTF_SOURCE_DIR SDL2_MIXER_SOURCE_DIR BOX2D_SOURCE_DIR
export NLOHMANN_JSON_INCLUDE_DIR ANDROID_NDK_HOME=$NDK
echo "[apk] building with $GRADLE (NDK $NDK)"
"$GRADLE" -p android --no-daemon assembleDebug
APK=android/app/build/outputs/apk/debug/app-debug.apk
[ -f "$APK" ] || { echo "build-apk: Gradle finished without $APK" >&2; exit 1; }
echo "[apk] $APK (install: adb install -r $APK)"
