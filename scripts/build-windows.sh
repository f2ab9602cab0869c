#!/usr/bin/env bash
# The configurator for 64-bit Windows, cross-built on Debian 12 from Debian's packages alone:
#
#   1. the MinGW-w64 toolchain, Wine and Debian's Qt host tools (apt-get);
#   2. Qt for Windows, the same version as Debian's Qt, from Debian's source package, built once
#      into a cache folder outside the repository (later runs reuse it);
#   3. the configurator, swz8k20-cli and the tests into build-windows/, and a Linux swz8k20-cli
#      into build-windows/host-cli/ that writes the LANGUAGE folder (the Windows one cannot run
#      here without Wine);
#   4. build-windows/dist/ (programs, Qt and MinGW DLLs, plugins, LANGUAGE/ with English.lng,
#      the translations and their flags), build-windows/swz8k20-windows-x64.zip and the
#      installer build-windows/swz8k20-setup-<version>-x64.exe (NSIS);
#   5. the tests under Wine, with a summary line;
#   6. the installer under Wine (scripts/check-windows-install.sh).
#
# Environment:
#   SWZ_QT_WINDOWS_CACHE  Qt's cache folder (default /var/cache/swz8k20/qt-<version>-mingw-x64
#                         when that folder can be written, else ~/.cache/swz8k20/...)
#   SWZ_JOBS              parallel build jobs (default: the number of cores)
#   SWZ_SKIP_TESTS=1      stop after the installer
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build-windows
jobs=${SWZ_JOBS:-$(nproc)}
triple=x86_64-w64-mingw32

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

declare -a stage_names=() stage_seconds=()
stage_start=0
stage() {
    stage_start=$(date +%s)
    stage_names+=("$1")
    echo "==== $1"
}
stage_done() {
    stage_seconds+=($(( $(date +%s) - stage_start )))
    echo "==== ${stage_names[-1]}: ${stage_seconds[-1]} s"
}

# --- 1. Packages -------------------------------------------------------------------------------
stage "packages"
# fonts-dejavu-core: the tests measure text in the fonts the Linux tests use. g++: the Linux
# swz8k20-cli that writes the LANGUAGE folder. python3: the zip (see stage 4).
# nsis: the installer; icoutils: its check reads the executables' resources (wrestool).
# ccache: the product's objects, kept outside the clone for the next clone (CI's) to reuse.
# qt6-translations-l10n: Qt's own texts (buttons, file dialogs) in the shipped languages; the
# .qm files are the same on every system.
packages=(g++ g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 qt6-base-dev
          qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils python3 fonts-dejavu-core
          nsis icoutils ccache qt6-translations-l10n)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
# Debian 12 has no wine64 on the PATH; "wine" starts 64-bit programs.
command -v wine >/dev/null || { echo "wine is not on the PATH" >&2; exit 1; }
stage_done

# Qt for Windows has to be the very version of the host tools (moc, rcc, uic) it is built with.
qt_package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${qt_package_version%%+*}
qt_version=${qt_version%%-*}
# Outside the clone, so that every clone on the machine (CI's included) reuses it.
cache_root=/var/cache/swz8k20
if ! { mkdir -p "$cache_root" 2>/dev/null && [ -w "$cache_root" ]; }; then
    cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/swz8k20
fi
cache=${SWZ_QT_WINDOWS_CACHE:-$cache_root/qt-$qt_version-mingw-x64}
qt=$cache/install

# Only what the configurator uses; shared libraries so that the zip carries Qt's own DLLs.
qt_configure=(-xplatform win32-g++ -device-option CROSS_COMPILE=$triple-
              -qt-host-path /usr -release -shared -nomake examples -nomake tests
              -no-opengl -no-dbus -no-icu -no-glib -no-feature-sql -no-feature-printsupport
              -no-pkg-config -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz
              -qt-freetype -qt-doubleconversion)
stamp="qt6-base $qt_package_version; $triple; ${qt_configure[*]}; $(sha256sum cmake/mingw-w64-x86_64.cmake | cut -c1-16)"

# --- 2. Qt for Windows -------------------------------------------------------------------------
stage "Qt $qt_version for Windows"
if [ -f "$qt/swz-stamp" ] && [ "$(cat "$qt/swz-stamp")" = "$stamp" ]; then
    echo "reusing $qt"
else
    rm -rf "$cache"
    mkdir -p "$cache/source"

    # apt-get source needs a deb-src entry: the machine's own deb entries of this release.
    if ! apt-get source --print-uris -qq "qt6-base=$qt_package_version" >/dev/null 2>&1; then
        codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
        deb_src=/etc/apt/sources.list.d/swz8k20-deb-src
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            awk -v RS= -v release="$codename" '{
                n = split($0, line, "\n"); types = ""; suites = ""
                for (i = 1; i <= n; i++) {
                    if (line[i] ~ /^Types:/) types = line[i]
                    if (line[i] ~ /^Suites:/) suites = line[i]
                }
                if (types ~ /[ \t]deb([ \t]|$)/ && suites ~ ("[ \t]" release "(-[a-z]+)?([ \t]|$)")) {
                    for (i = 1; i <= n; i++) {
                        if (line[i] ~ /^#/) continue
                        print (line[i] ~ /^Types:/ ? "Types: deb-src" : line[i])
                    }
                    print ""
                }
            }' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$deb_src.sources" >/dev/null
        else
            grep -hE "^deb[[:space:]].*[[:space:]]$codename(-[a-z]+)?[[:space:]]" \
                /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
                | sed 's/^deb\b/deb-src/' | "${sudo[@]}" tee "$deb_src.list" >/dev/null
        fi
        "${sudo[@]}" apt-get update
    fi
    (cd "$cache/source" && apt-get source -qq "qt6-base=$qt_package_version" \
        && apt-get download -qq libwine-dev)
    qtsrc=$(find "$cache/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

    # Debian leaves out the tablet headers (their licence allows no changes). Wine's headers of
    # the same interface (LGPL) take their place, behind the two names the Windows platform
    # plugin includes; only types and constants are used, the DLL is loaded at run time.
    wintab=$qtsrc/src/3rdparty/wintab
    mkdir -p "$cache/source/wine" "$wintab/wine"
    dpkg-deb -x "$cache"/source/libwine-dev_*.deb "$cache/source/wine"
    cp "$cache"/source/wine/usr/include/wine/wine/windows/{wintab.h,pktdef.h} "$wintab/wine/"
    cat >"$wintab/wintab.h" <<'EOF'
/* Wine's wintab.h for the MinGW headers, which lack Wine's A/W helpers. */
#pragma once
#include <windows.h>
#ifndef DECL_WINELIB_TYPE_AW
#  define DECL_WINELIB_TYPE_AW(type) typedef type##W type;
#endif
#ifndef WINELIB_NAME_AW
#  define WINELIB_NAME_AW(name) name##W
#endif
#ifndef API
#  define API WINAPI
#endif
#include "wine/wintab.h"
EOF
    printf '%s\n' '/* Wine'"'"'s pktdef.h, see wintab.h. */' '#include "wine/pktdef.h"' >"$wintab/pktdef.h"

    cp cmake/mingw-w64-x86_64.cmake "$cache/mingw-w64-x86_64.cmake"
    mkdir -p "$cache/build"
    (cd "$cache/build" \
        && "$qtsrc/configure" -prefix "$qt" "${qt_configure[@]}" -- \
               -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
               -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-x86_64.cmake" \
        && cmake --build . --parallel "$jobs" \
        && cmake --install .)

    # The MinGW runtime beside Qt's DLLs, as in any MinGW Qt: Qt's programs and ours then run
    # with Qt's bin folder alone on the PATH.
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        cp "$($triple-g++-posix -print-file-name=$dll)" "$qt/bin/"
    done
    [ -f "$qt/bin/libwinpthread-1.dll" ] || cp /usr/$triple/lib/libwinpthread-1.dll "$qt/bin/"
    echo "$stamp" >"$qt/swz-stamp"
    # Sources and objects are not needed again.
    rm -rf "$cache/build" "$cache/source"
fi
du -sh "$qt"
stage_done

# --- 3. The configurator -----------------------------------------------------------------------
stage "product build"
# ccache, when the machine has it, for the product (not for Qt, whose cache is the folder).
# Paths relative to the clone in its hashes, so that another clone (CI's) finds the objects too.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=$root
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
      -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DSWZ_BENCHMARKS=OFF
cmake --build "$build" --parallel "$jobs"
# The same sources built for this machine, swz8k20-cli alone: its "texts --install" writes the
# LANGUAGE folder of the package (English.lng from the built-in table, the translations and the
# flags built into it), exactly as the program puts them in place at its first start.
host=$build/host-cli
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSWZ_BENCHMARKS=OFF -DBUILD_TESTING=OFF \
      "${launcher[@]}"
cmake --build "$host" --parallel "$jobs" --target swz8k20-cli
stage_done

# --- 4. dist/ and the zip ----------------------------------------------------------------------
stage "dist and zip"
dist=$build/dist
rm -rf "$dist" "$build/swz8k20-windows-x64.zip"
mkdir -p "$dist/platforms" "$dist/styles" "$dist/translations"
cp "$build/bin/swz8k20.exe" "$build/bin/swz8k20-cli.exe" "$dist/"
"$host/bin/swz8k20-cli" texts --install "$dist/LANGUAGE"
# English and the five translations, each with its flag, and DefaultFlag.bmp.
[ "$(find "$dist/LANGUAGE" -maxdepth 1 -name '*.lng' | wc -l)" -ge 6 ] \
    && [ "$(find "$dist/LANGUAGE" -maxdepth 1 -name '*.bmp' | wc -l)" -ge 7 ] \
    && [ -f "$dist/LANGUAGE/English.lng" ] && [ -f "$dist/LANGUAGE/DefaultFlag.bmp" ] \
    || { echo "LANGUAGE folder incomplete: $(ls "$dist/LANGUAGE" | tr '\n' ' ')" >&2; exit 1; }
cp "$qt/plugins/platforms/qwindows.dll" "$dist/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dist/styles/"
# Qt's texts for each shipped translation (Deutsch, Français, Italiano, Español, Polski); the
# configurator looks for them in translations\ beside itself.
for code in de fr it es pl; do
    cp "/usr/share/qt6/translations/qtbase_$code.qm" "$dist/translations/"
done
$triple-strip --strip-unneeded "$dist"/*.exe
# Every DLL the programs and plugins import, found in Qt's bin folder (which holds the MinGW
# runtime too); the rest are the system's own.
imports() { $triple-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
pending=("$dist"/*.exe "$dist"/platforms/*.dll "$dist"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    while read -r dll; do
        found=$(find "$qt/bin" -maxdepth 1 -iname "$dll" | head -n 1)
        if [ -n "$found" ] && [ ! -f "$dist/$(basename "$found")" ]; then
            cp "$found" "$dist/"
            pending+=("$dist/$(basename "$found")")
        fi
    done < <(imports "$file")
done
# Without their debug sections (the MinGW runtime carries some); the cache keeps its own.
$triple-strip --strip-unneeded "$dist"/*.dll "$dist"/*/*.dll
# Python's zip marks the names Español.lng and Français.lng (and their flags) as UTF-8, so that
# Windows unpacks them as they are spelt; Debian's zip stores the bytes without that mark and
# Windows would read them in its DOS code page.
(cd "$build" && rm -rf swz8k20-windows-x64 && cp -r dist swz8k20-windows-x64 \
    && python3 -m zipfile -c swz8k20-windows-x64.zip swz8k20-windows-x64 \
    && rm -rf swz8k20-windows-x64)
ls "$dist" "$dist/platforms" "$dist/styles" "$dist/translations" "$dist/LANGUAGE"
echo "zip: $build/swz8k20-windows-x64.zip ($(du -k "$build/swz8k20-windows-x64.zip" | cut -f1) KiB)"
stage_done

# --- 4b. The installer -------------------------------------------------------------------------
stage "installer"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
IFS=. read -r major minor patch <<<"$version"
version_quad=$((10#$major)).$((10#${minor:-0})).$((10#${patch:-0})).0
setup=$build/swz8k20-setup-$version-x64.exe
# What the installer puts in and the uninstaller takes out: every file of dist/ but the
# LANGUAGE folder, which belongs to the workspace once installed (installer/swz8k20.nsi). The
# uninstaller notes each file or folder it could not remove (RemoveFile, RemoveFolder).
files=$build/installer-files.nsh
unfiles=$build/installer-unfiles.nsh
: >"$files"
: >"$unfiles"
(cd "$dist" && find . -path ./LANGUAGE -prune -o -type d -print | sort) | while read -r folder; do
    folder=${folder#./}
    folder=${folder#.}
    windows_folder=${folder:+\\${folder//\//\\}}
    echo "SetOutPath \"\$INSTDIR$windows_folder\"" >>"$files"
    (cd "$dist/$folder" && find . -maxdepth 1 -type f -printf '%f\n' | sort) | while read -r name; do
        echo "File \"$dist/${folder:+$folder/}$name\"" >>"$files"
        echo "!insertmacro RemoveFile \"\$INSTDIR$windows_folder\\$name\"" >>"$unfiles"
    done
    [ -z "$folder" ] || echo "!insertmacro RemoveFolder \"\$INSTDIR$windows_folder\"" >>"$unfiles"
done
makensis -V2 -NOCD -DVERSION="$version" -DVERSION_QUAD="$version_quad" -DDIST="$dist" \
    -DFILES="$files" -DUNFILES="$unfiles" -DSIZE_KB="$(du -sk "$dist" | cut -f1)" \
    -DICON="$root/resources/icon/swz8k20.ico" -DOUTFILE="$setup" "$root/installer/swz8k20.nsi"
echo "installer: $setup ($(du -k "$setup" | cut -f1) KiB)"
stage_done

# --- 5. Tests under Wine -----------------------------------------------------------------------
if [ "${SWZ_SKIP_TESTS:-0}" != 1 ]; then
    stage "tests under Wine"
    # A Wine prefix of this build alone; no Mono or Gecko prompts.
    export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
    status=0
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" 2>&1 \
        | tee "$build/wine-tests.log" || status=$?
    # What Qt Test skipped, with its reason, from the full output of every test.
    skips=$(grep -h '^SKIP   : ' "$build/Testing/Temporary/LastTest.log" | sed 's/^SKIP   : /  /' | sort -u || true)
    echo "---- skipped under Wine:"
    echo "${skips:-  (none)}"
    stage_done

    stage "installer under Wine"
    install_status=0
    bash "$root/scripts/check-windows-install.sh" "$setup" "$host/bin/swz8k20-cli" \
        "$root/tests/data/image/full" "$qt/plugins" || install_status=$?
    stage_done
fi

echo "---- times"
for i in "${!stage_names[@]}"; do
    printf '  %-24s %5d s\n' "${stage_names[$i]}" "${stage_seconds[$i]}"
done
if [ "${SWZ_SKIP_TESTS:-0}" != 1 ]; then
    counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' \
             "$build/wine-tests.log" | tail -n 1)
    failed=${counts% *}
    total=${counts#* }
    echo "Windows tests under Wine: $(( ${total:-0} - ${failed:-0} )) of ${total:-0} passed," \
         "${failed:-?} failed, $(printf '%s' "$skips" | grep -c . || true) skips"
    echo "Installer under Wine: $([ "$install_status" -eq 0 ] && echo passed || echo FAILED)"
    [ "$status" -eq 0 ] && [ "$install_status" -eq 0 ]
fi
