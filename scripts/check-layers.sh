#!/usr/bin/env bash
# Include direction between the source folders. The libraries: core never includes report, ui
# or cli; report includes core (and itself); ui and cli include core and report (and
# themselves), never each other. Inside core, each subsystem may
# include only itself and the subsystems before it in the list below; inside ui likewise.
# Outside src/ui and src/report (the programs' main.cpp files aside) no file includes a Qt Widgets
# or Qt GUI header; src/report includes Qt GUI headers but no Qt Widgets one.
# Prints every include that points the wrong way and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

core_layers=(files text project rules params lorawan canopen editors map image update workflows)
ui_layers=(widgets editors params lorawan canopen map update fleet app)

rank() { # rank NAME LAYER...
    local name=$1 i=0
    shift
    for layer in "$@"; do
        if [ "$layer" = "$name" ]; then echo "$i"; return; fi
        i=$((i + 1))
    done
    echo -1
}

status=0
complain() { echo "$1"; status=1; }

while IFS=: read -r file line include; do
    target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$include")
    from_lib=${file%%/*}
    rest=${file#*/}
    from_sub=${rest%%/*}
    to_lib=${target%%/*}
    to_rest=${target#*/}
    to_sub=${to_rest%%/*}
    case "$from_lib:$to_lib" in
        core:core)
            [ "$(rank "$to_sub" "${core_layers[@]}")" -ge 0 ] || complain "$file:$line: unknown folder core/$to_sub"
            if [ "$(rank "$to_sub" "${core_layers[@]}")" -gt "$(rank "$from_sub" "${core_layers[@]}")" ]; then
                complain "$file:$line: core/$from_sub includes core/$to_sub, which is not below it"
            fi ;;
        ui:ui)
            if [ "$(rank "$to_sub" "${ui_layers[@]}")" -gt "$(rank "$from_sub" "${ui_layers[@]}")" ]; then
                complain "$file:$line: ui/$from_sub includes ui/$to_sub, which is not below it"
            fi ;;
        ui:core | ui:report | cli:core | cli:report | cli:cli | report:core | report:report | main.cpp:ui) ;;
        *) complain "$file:$line: $from_lib includes $to_lib" ;;
    esac
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^#include "[^"]+/' . | sed 's|^\./||')

# Qt's widget and GUI modules belong to the windows.
gui_headers='Q(Widget|Dialog|MainWindow|Label|PushButton|AbstractButton|ToolButton|CheckBox|RadioButton|ComboBox|LineEdit|TextEdit|PlainTextEdit|SpinBox|GroupBox|TabWidget|TabBar|TableView|TreeView|ListView|ListWidget|TableWidget|TreeWidget|HeaderView|StyledItemDelegate|ItemDelegate|AbstractItemView|Layout|HBoxLayout|VBoxLayout|GridLayout|FormLayout|BoxLayout|Frame|ScrollArea|Splitter|StackedWidget|MessageBox|FileDialog|Menu|MenuBar|Action|Shortcut|ToolTip|Application|GuiApplication|Style|StyleOption|StylePainter|Painter|PainterPath|Pixmap|Image|ImageWriter|Icon|Color|Palette|Font|FontMetrics|FontDatabase|Pen|Brush|KeyEvent|MouseEvent|PaintEvent|ResizeEvent|ShowEvent|CloseEvent|FocusEvent|ContextMenuEvent|Clipboard|KeySequence|Validator|IntValidator|RegularExpressionValidator|UndoCommand|UndoStack|Accessible|AccessibleWidget|Screen|Window|DesktopServices|TextDocument|SvgGenerator|Movie|Cursor|Drag)'
while IFS=: read -r file line include; do
    complain "$file:$line: a Qt Widgets or GUI header outside src/ui: $include"
done < <(grep -rn --include='*.h' --include='*.cpp' -E "^#include <(QtWidgets/|QtGui/)?${gui_headers}>" core cli \
             | grep -v '^cli/main\.cpp:' | sed 's|^\./||' || true)
# The command line's main makes a QGuiApplication for the commands that draw (the report) and
# nothing else of Qt GUI.
while IFS=: read -r file line include; do
    complain "$file:$line: a Qt Widgets or GUI header in the command line's main: $include"
done < <(grep -n -E "^#include <(QtWidgets/|QtGui/)?${gui_headers}>" cli/main.cpp \
             | grep -v 'QGuiApplication>' | sed 's|^|cli/main.cpp:|' || true)
# The report draws with Qt GUI alone: no widget.
widget_headers='Q(Widget|Dialog|MainWindow|Label|PushButton|AbstractButton|ToolButton|CheckBox|RadioButton|ComboBox|LineEdit|TextEdit|PlainTextEdit|SpinBox|GroupBox|TabWidget|TabBar|TableView|TreeView|ListView|ListWidget|TableWidget|TreeWidget|HeaderView|StyledItemDelegate|ItemDelegate|AbstractItemView|Layout|HBoxLayout|VBoxLayout|GridLayout|FormLayout|BoxLayout|Frame|ScrollArea|Splitter|StackedWidget|MessageBox|FileDialog|Menu|MenuBar|Application|Style|StyleOption|StylePainter|ToolTip|UndoView)'
while IFS=: read -r file line include; do
    complain "$file:$line: a Qt Widgets header in src/report: $include"
done < <(grep -rn --include='*.h' --include='*.cpp' -E "^#include <(QtWidgets/.*|${widget_headers})>" report | sed 's|^\./||' || true)
exit $status
