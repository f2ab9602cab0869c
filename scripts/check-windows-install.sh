#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine in a Wine prefix of its own:
#
#   1. the executables carry the icon, the version resource (the project's version, the maker)
#      and the manifest;
#   2. a folder that cannot be written is refused; a silent installation (setup /S) goes per
#      user into %LOCALAPPDATA%\Programs\SWZ8K20, writes Corvane.xml with its language,
#      with the Start-menu entry and the "Apps & features" entry (name, version, publisher,
#      uninstaller) read back from the registry;
#   3. the installed swz8k20-cli.exe answers --version and compiles a project whose folder name
#      has a space and non-ASCII letters ("Müller Heizung") into images byte-identical to the
#      Linux build's;
#   4. the installed swz8k20.exe starts (on Qt's offscreen platform, taken from the Qt build, as
#      the package ships only the Windows one) and is still running after a few seconds, having
#      made its workspace folders;
#   5. while swz8k20.exe runs (it holds the marker the installer looks for), a silent
#      uninstallation and a silent installation over it are refused with exit status 6, and
#      every file stays as it was;
#   6. an installation over the existing one keeps the projects and Corvane.xml;
#   7. an uninstallation that cannot remove a file (held open by another program) ends with
#      exit status 7 and keeps the uninstaller and its entry; a silent uninstallation then
#      removes the program, its entries and its shortcut, and leaves
#      PROJECTS/ and Corvane.xml in place;
#   8. a silent installation in German (setup /S /LANG=1031) into an empty folder writes
#      Corvane.xml with the language Deutsch, which the configurator reads at its first start
#      and keeps; an installation over it in French keeps it German.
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
# Starts the installed configurator offscreen in the background (its process in $gui, its
# output in the log given) and waits until it runs: its first start makes the workspace
# folders, then it waits for the user.
start_configurator() {
    WINEQT_QPA_PLATFORM=offscreen WINEQT_PLUGIN_PATH="Z:$qt_plugins" \
        wine "$dir/swz8k20.exe" >"$1" 2>&1 &
    gui=$!
    for _ in $(seq 90); do
        [ -d "$dir/MASTER" ] || [ ! -d /proc/$gui ] || { sleep 1; continue; }
        break
    done
    sleep 3
    kill -0 "$gui" 2>/dev/null || { cat "$1" >&2; fail "swz8k20.exe ended by itself"; }
}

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
# A first installation names the configurator's language in Corvane.xml (the system's here).
grep -q '<language>[A-Za-z]*</language>' "$dir/Corvane.xml" 2>/dev/null \
    || fail "the first installation wrote no language into Corvane.xml"
echo "   Corvane.xml: $(grep -o '<language>.*</language>' "$dir/Corvane.xml")"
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

step "swz8k20-cli.exe writes UTF-8 into a file"
# The message names the folder; its ü stays the two bytes of UTF-8 in a file (a console gets
# text through WriteConsoleW instead).
status=0
wine "$dir/swz8k20-cli.exe" check 'C:\Müller fehlt' >"$work/cli.out" 2>"$work/cli.err" || status=$?
[ "$status" -ne 0 ] || fail "check of a missing folder succeeded"
grep -qF 'Müller fehlt' "$work/cli.err" || fail "not UTF-8: $(od -c "$work/cli.err" | head -n 3)"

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
start_configurator "$work/gui.log"
for folder in PROJECTS LANGUAGE MASTER; do
    [ -d "$dir/$folder" ] || fail "swz8k20.exe made no $folder folder"
done

step "refused while swz8k20.exe runs"
# _?= runs the uninstaller in place and waits for it, so that its exit status is seen.
before=$(cd "$dir" && find . -type f ! -path './PROJECTS/*' -printf '%p %s %T@\n' | sort)
status=0
wine "$dir/uninstall.exe" /S "_?=$location" >/dev/null 2>&1 || status=$?
[ "$status" -eq 6 ] || fail "uninstall /S while the configurator runs ended with $status, not 6"
status=0
wine "$setup" /S >/dev/null 2>&1 || status=$?
[ "$status" -eq 6 ] || fail "setup /S while the configurator runs ended with $status, not 6"
after=$(cd "$dir" && find . -type f ! -path './PROJECTS/*' -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "files changed while the configurator ran: $(diff <(echo "$before") <(echo "$after") | head -n 5)"
[ -n "$(regvalue DisplayName)" ] || fail "the Apps & features entry went while the configurator ran"
kill -0 "$gui" 2>/dev/null || fail "swz8k20.exe ended during the refused runs"
echo "   uninstall /S and setup /S refused with 6; $(wc -l <<<"$after") files unchanged"
wineserver -k || true
wait "$gui" 2>/dev/null || true
# The user's settings, as the program writes them at its close.
printf '<Corvane><projectname>Müller Heizung</projectname></Corvane>\n' >"$dir/Corvane.xml"

step "installation over the existing one"
wine "$setup" /S || fail "setup /S over the installation exited with $?"
wineserver -w
[ -f "$project/bin/bank1.bin" ] && [ -f "$dir/Corvane.xml" ] || fail "the upgrade lost the workspace"

step "an uninstallation that cannot remove a file says so"
# A file held open without sharing cannot be removed (as a DLL of a program still running):
# the uninstaller ends with 7 and keeps itself and its entry for another try.
cat >"$work/hold-file.c" <<'EOF_C'
#include <windows.h>
int wmain(int argc, wchar_t **argv)
{
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    Sleep(600000);
    return 0;
}
EOF_C
x86_64-w64-mingw32-gcc -municode -o "$work/hold-file.exe" "$work/hold-file.c" \
    || fail "cannot build the helper that holds a file"
wine "$work/hold-file.exe" "$location\platforms\qwindows.dll" >/dev/null 2>&1 &
holder=$!
sleep 3
status=0
wine "$dir/uninstall.exe" /S "_?=$location" >/dev/null 2>&1 || status=$?
kill "$holder" 2>/dev/null || true
wineserver -k || true
wait "$holder" 2>/dev/null || true
[ "$status" -eq 7 ] || fail "uninstall /S with a file held open ended with $status, not 7"
[ -f "$dir/platforms/qwindows.dll" ] && [ -f "$dir/uninstall.exe" ] \
    || fail "the held file or the uninstaller is gone"
[ -n "$(regvalue DisplayName)" ] || fail "the Apps & features entry went with a file left"
echo "   platforms\qwindows.dll held: exit status 7, uninstaller and entry kept"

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

step "silent installation in German"
rm -rf "$dir"
wine "$setup" /S /LANG=1031 || fail "setup /S /LANG=1031 exited with $?"
wineserver -w
expected=$(printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<Conf_Settings>' \
    '    <lastlang>' '        <language>Deutsch</language>' '    </lastlang>' '</Conf_Settings>')
[ "$(cat "$dir/Corvane.xml" 2>/dev/null)" = "$expected" ] \
    || fail "Corvane.xml after a German installation: $(cat "$dir/Corvane.xml" 2>/dev/null)"
[ "$(regvalue InstallerLanguage)" = 1031 ] || fail "installer language: $(regvalue InstallerLanguage)"
# The configurator starts with it (that it reads these very bytes as Deutsch is
# test_settings' "installer's language"; what a window shows cannot be read here).
start_configurator "$work/gui-de.log"
wineserver -k || true
wait "$gui" 2>/dev/null || true
wine "$setup" /S /LANG=1036 || fail "setup /S /LANG=1036 over it exited with $?"
wineserver -w
grep -q '<language>Deutsch</language>' "$dir/Corvane.xml" || fail "the upgrade changed the language"
echo "   Corvane.xml: Deutsch, kept by a French installation over it"

echo "installer check passed: installed, refused while running, compiled, started, upgraded," \
     "uninstalled (workspace kept), installed in German"
