#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine in a Wine prefix of its own:
#
#   1. the executables carry the icon, the version resource (the project's version, the maker)
#      and the manifest;
#   2. a folder that cannot be written is refused; a silent installation (setup /S) goes per user into %LOCALAPPDATA%\Programs\SWZ8K20,
#      with the Start-menu entry and the "Apps & features" entry (name, version, publisher,
#      uninstaller) read back from the registry;
#   3. the installed swz8k20-cli.exe answers --version and compiles a project whose folder name
#      has a space and non-ASCII letters ("Müller Heizung") into images byte-identical to the
#      Linux build's;
#   4. the installed swz8k20.exe starts (on Qt's offscreen platform, taken from the Qt build, as
#      the package ships only the Windows one) and is still running after a few seconds, having
#      made its workspace folders;
#   5. an installation over the existing one keeps the projects and Corvane.xml;
#   6. a silent uninstallation removes the program, its entries and its shortcut, and leaves
#      PROJECTS/ and Corvane.xml in place.
#
#   check-windows-install.sh SETUP.exe LINUX_SWZ8K20_CLI FIXTURE_PROJECT_FOLDER QT_PLUGIN_FOLDER
set -euo pipefail
setup=$(realpath "$1")
linux_cli=$(realpath "$2")
fixture=$(realpath "$3")
qt_plugins=$(realpath "$4")

work=$(mktemp -d /tmp/swz8k20-install-check.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "installer check FAILED: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

version=$("$linux_cli" --version | sed 's/^swz8k20-cli //')

step "resources of the installer"
command -v wrestool >/dev/null || fail "wrestool (icoutils) is missing"
wrestool -l "$setup" | grep -q -- '--type=14' || fail "setup has no icon"

step "a fresh Wine prefix"
wineboot --init >/dev/null 2>&1 || true
wineserver -w
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\SWZ8K20'
regvalue() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' \
        | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

step "a folder that cannot be written is refused"
# Z:\proc is Linux's /proc, where not even root, as whom Wine runs here, can make a file or a
# folder: an existing folder the user cannot write in, and one that cannot be created. The
# installer refuses both with exit status 5 and installs nothing.
for folder in 'Z:\proc' 'Z:\proc\SWZ8K20'; do
    status=0
    wine "$setup" /S "/D=$folder" >/dev/null 2>&1 || status=$?
    wineserver -w
    [ "$status" -eq 5 ] || fail "setup /S /D=$folder ended with $status, not the refusal's 5"
    [ -z "$(regvalue DisplayName)" ] || fail "setup /S /D=$folder registered the program"
    echo "   $folder refused"
done

step "silent installation"
wine "$setup" /S || fail "setup /S exited with $?"
wineserver -w
location=$(regvalue InstallLocation)
[ -n "$location" ] || fail "no InstallLocation in $key"
case "$location" in
    *\\AppData\\Local\\Programs\\SWZ8K20) ;;
    *) fail "installed into $location, not the user's local programs folder" ;;
esac
dir=$(winepath -u "$location" 2>/dev/null)
dir=${dir%/}
for file in swz8k20.exe swz8k20-cli.exe uninstall.exe Qt6Core.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll translations/qtbase_de.qm LANGUAGE/English.lng \
            LANGUAGE/Deutsch.lng; do
    [ -f "$dir/$file" ] || fail "$file is not installed"
done
[ "$(regvalue DisplayName)" = "SWZ8K20 Configurator" ] || fail "DisplayName: $(regvalue DisplayName)"
[ "$(regvalue DisplayVersion)" = "$version" ] || fail "DisplayVersion: $(regvalue DisplayVersion)"
[ "$(regvalue Publisher)" = "Corvane" ] || fail "Publisher: $(regvalue Publisher)"
[ "$(regvalue UninstallString)" = "\"$location\\uninstall.exe\"" ] \
    || fail "UninstallString: $(regvalue UninstallString)"
shortcut=$(find "$WINEPREFIX/drive_c/users" -path '*Start Menu/Programs/SWZ8K20 Configurator.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu entry"
echo "   $location, version $version, Start menu: ${shortcut#"$WINEPREFIX"/}"

step "resources of the executables"
for exe in swz8k20.exe swz8k20-cli.exe; do
    types=$(wrestool -l "$dir/$exe")
    for type in 14 16 24; do # group icon, version, manifest
        grep -q -- "--type=$type " <<<"$types" || fail "$exe has no resource of type $type"
    done
    strings=$(wrestool -x --raw --type=16 "$dir/$exe" | iconv -f UTF-16LE -t UTF-8 -c | tr '\0' '\n')
    for text in "$version" Corvane "SWZ8K20 Configurator" "$exe"; do
        grep -qF "$text" <<<"$strings" || fail "$exe: the version resource lacks \"$text\""
    done
done

step "swz8k20-cli.exe --version"
[ "$(wine "$dir/swz8k20-cli.exe" --version)" = "swz8k20-cli $version" ] \
    || fail "--version: $(wine "$dir/swz8k20-cli.exe" --version)"

step "compile in a folder with a space and non-ASCII letters"
project="$dir/PROJECTS/Müller Heizung"
# A project as the New-project window makes it: the section files and an empty bin folder.
mkdir -p "$project/bin" "$work/linux/bin"
cp "$fixture"/*.xml "$project/"
cp "$fixture"/*.xml "$work/linux/"
"$linux_cli" compile "$work/linux" >/dev/null
wine "$dir/swz8k20-cli.exe" compile "$(winepath -w "$project")" >/dev/null \
    || fail "compile failed"
for bank in bank1.bin bank2.bin; do
    cmp "$project/bin/$bank" "$work/linux/bin/$bank" || fail "$bank differs from the Linux build's"
done

step "swz8k20.exe starts"
WINEQT_QPA_PLATFORM=offscreen WINEQT_PLUGIN_PATH="Z:$qt_plugins" \
    wine "$dir/swz8k20.exe" >"$work/gui.log" 2>&1 &
gui=$!
# Its first start makes the workspace folders; then it waits for the user.
for _ in $(seq 90); do
    [ -d "$dir/MASTER" ] || [ ! -d /proc/$gui ] || { sleep 1; continue; }
    break
done
sleep 3
kill -0 "$gui" 2>/dev/null || { cat "$work/gui.log" >&2; fail "swz8k20.exe ended by itself"; }
for folder in PROJECTS LANGUAGE MASTER; do
    [ -d "$dir/$folder" ] || fail "swz8k20.exe made no $folder folder"
done
wineserver -k || true
wait "$gui" 2>/dev/null || true
# The user's settings, as the program writes them at its close.
printf '<Corvane><projectname>Müller Heizung</projectname></Corvane>\n' >"$dir/Corvane.xml"

step "installation over the existing one"
wine "$setup" /S || fail "setup /S over the installation exited with $?"
wineserver -w
[ -f "$project/bin/bank1.bin" ] && [ -f "$dir/Corvane.xml" ] || fail "the upgrade lost the workspace"

step "silent uninstallation"
wine "$dir/uninstall.exe" /S || fail "uninstall /S exited with $?"
wineserver -w
# The uninstaller runs from a copy in the temporary folder; wait until it has gone.
for _ in $(seq 60); do
    [ -f "$dir/swz8k20.exe" ] || break
    sleep 1
done
for file in swz8k20.exe swz8k20-cli.exe uninstall.exe Qt6Core.dll platforms styles translations; do
    [ ! -e "$dir/$file" ] || fail "$file is left after the uninstallation"
done
[ -z "$(regvalue DisplayName)" ] || fail "the Apps & features entry is left"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
for file in Corvane.xml "PROJECTS/Müller Heizung/ParGen.xml" "PROJECTS/Müller Heizung/bin/bank1.bin"; do
    [ -f "$dir/$file" ] || fail "the uninstallation removed $file"
done
echo "installer check passed: installed, compiled, started, upgraded and uninstalled; workspace kept"
