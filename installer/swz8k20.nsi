; The installer of the configurator for Windows, built by scripts/build-windows.sh:
;
;   makensis -DVERSION=1.000 -DVERSION_QUAD=1.0.0.0 -DDIST=<dist folder>
;            -DFILES=<install lines> -DUNFILES=<uninstall lines> -DSIZE_KB=<size>
;            -DICON=<swz8k20.ico> -DOUTFILE=<swz8k20-setup-1.000-x64.exe> swz8k20.nsi
;
; The two lists name every file of dist/ but LANGUAGE/ (see below), so that the uninstaller
; removes exactly what was installed.
;
; Per user, without administrator rights: the configurator keeps its workspace (Corvane.xml,
; PROJECTS, LANGUAGE, MASTER) beside its executable, so it goes where the user can write, by
; default %LOCALAPPDATA%\Programs\SWZ8K20. A folder the user cannot write is refused.
; Silent: setup /S [/LANG=1031] [/D=folder]; uninstall.exe /S. /LANG= gives the language a
; silent installation takes (1033 English, 1031 Deutsch, 1036 Français, 1040 Italiano,
; 1034 Español, 1045 Polski); without it, the system's, as on the language page.
; The uninstaller removes the program's own files and leaves the workspace in place; an
; installation over an older one keeps it too. A first installation writes the chosen language
; into Corvane.xml, as the Options window does, so that the configurator speaks it from its
; first start.
;
; While the configurator runs it holds the named mutex "SWZ8K20Configurator"
; (src/core/project/running_marker.h). Neither the installer nor the uninstaller replaces or
; removes a file while it exists: they ask to close the configurator (Retry, Cancel); a silent
; run ends at once with exit status 6. A file the uninstaller could not remove is named, the
; uninstaller and its entry stay, and it ends with exit status 7.
;
; This file is UTF-8 with a byte-order mark (the installer's texts in six languages).

; A 64-bit installer for a 64-bit program (it also runs where Wine has no 32-bit part).
Target amd64-unicode
ManifestSupportedOS all
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define PRODUCT "SWZ8K20 Configurator"
!define PUBLISHER "Corvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\SWZ8K20"
!macro Require NAME
  !ifndef ${NAME}
    !error "makensis -D${NAME}=... is missing"
  !endif
!macroend
!insertmacro Require VERSION
!insertmacro Require VERSION_QUAD
!insertmacro Require DIST
!insertmacro Require FILES
!insertmacro Require UNFILES
!insertmacro Require SIZE_KB
!insertmacro Require ICON
!insertmacro Require OUTFILE

!define RUNNING_MARKER "SWZ8K20Configurator"

Name "${PRODUCT} ${VERSION}"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\SWZ8K20"
; An upgrade goes where the older version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The check for the running configurator, with the window's language in effect (in .onInit
; the language strings are still those of the start).
!define MUI_CUSTOMFUNCTION_GUIINIT WaitForConfigurator
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.WaitForConfigurator
; The language chosen is kept for the next installation and the uninstaller.
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
; Every language, whatever the system's code page (Polski is not in the western one).
!define MUI_LANGDLL_ALLLANGUAGES
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\swz8k20.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; English first: the language of a system that speaks none of the others.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_RESERVEFILE_LANGDLL

; The installer's own texts; NSIS's Modern UI brings the rest (buttons, pages).
LangString Running ${LANG_ENGLISH} "Close the SWZ8K20 configurator first.$\n$\nIt is still running, and its files cannot be replaced or removed while it runs. Close it, then choose Retry."
LangString Running ${LANG_GERMAN} "Schließen Sie zuerst den SWZ8K20-Konfigurator.$\n$\nEr läuft noch, und seine Dateien können nicht ersetzt oder entfernt werden, solange er läuft. Schließen Sie ihn und wählen Sie dann „Wiederholen“."
LangString Running ${LANG_FRENCH} "Fermez d'abord le configurateur SWZ8K20.$\n$\nIl est encore ouvert, et ses fichiers ne peuvent être ni remplacés ni supprimés tant qu'il fonctionne. Fermez-le, puis choisissez « Réessayer »."
LangString Running ${LANG_ITALIAN} "Chiudere prima il configuratore SWZ8K20.$\n$\nÈ ancora in esecuzione e i suoi file non possono essere sostituiti né rimossi finché è aperto. Chiuderlo, poi scegliere «Riprova»."
LangString Running ${LANG_SPANISH} "Cierre primero el configurador SWZ8K20.$\n$\nTodavía está abierto y sus archivos no se pueden reemplazar ni quitar mientras se ejecuta. Ciérrelo y elija «Reintentar»."
LangString Running ${LANG_POLISH} "Najpierw zamknij konfigurator SWZ8K20.$\n$\nNadal działa, a jego plików nie można zastąpić ani usunąć, dopóki działa. Zamknij go, a następnie wybierz „Ponów próbę”."

LangString RunningDetail ${LANG_ENGLISH} "The SWZ8K20 configurator is running: nothing was changed."
LangString RunningDetail ${LANG_GERMAN} "Der SWZ8K20-Konfigurator läuft: Es wurde nichts geändert."
LangString RunningDetail ${LANG_FRENCH} "Le configurateur SWZ8K20 est ouvert : rien n'a été modifié."
LangString RunningDetail ${LANG_ITALIAN} "Il configuratore SWZ8K20 è in esecuzione: non è stato modificato nulla."
LangString RunningDetail ${LANG_SPANISH} "El configurador SWZ8K20 está abierto: no se ha cambiado nada."
LangString RunningDetail ${LANG_POLISH} "Konfigurator SWZ8K20 działa: niczego nie zmieniono."

LangString CannotCreate ${LANG_ENGLISH} "The folder cannot be created."
LangString CannotCreate ${LANG_GERMAN} "Der Ordner kann nicht angelegt werden."
LangString CannotCreate ${LANG_FRENCH} "Le dossier ne peut pas être créé."
LangString CannotCreate ${LANG_ITALIAN} "Impossibile creare la cartella."
LangString CannotCreate ${LANG_SPANISH} "No se puede crear la carpeta."
LangString CannotCreate ${LANG_POLISH} "Nie można utworzyć folderu."

LangString CannotWrite ${LANG_ENGLISH} "You cannot write in this folder."
LangString CannotWrite ${LANG_GERMAN} "Sie können in diesem Ordner nicht schreiben."
LangString CannotWrite ${LANG_FRENCH} "Vous ne pouvez pas écrire dans ce dossier."
LangString CannotWrite ${LANG_ITALIAN} "Non è possibile scrivere in questa cartella."
LangString CannotWrite ${LANG_SPANISH} "No puede escribir en esta carpeta."
LangString CannotWrite ${LANG_POLISH} "Nie można zapisywać w tym folderze."

LangString ChooseOther ${LANG_ENGLISH} "The configurator keeps its projects and settings beside the program, so it must be installed in a folder you can write. Choose another folder."
LangString ChooseOther ${LANG_GERMAN} "Der Konfigurator legt seine Projekte und Einstellungen neben dem Programm ab. Er muss daher in einem Ordner installiert werden, in dem Sie schreiben können. Wählen Sie einen anderen Ordner."
LangString ChooseOther ${LANG_FRENCH} "Le configurateur range ses projets et ses réglages à côté du programme : il doit donc être installé dans un dossier où vous pouvez écrire. Choisissez un autre dossier."
LangString ChooseOther ${LANG_ITALIAN} "Il configuratore salva progetti e impostazioni accanto al programma, quindi deve essere installato in una cartella in cui è possibile scrivere. Scegliere un'altra cartella."
LangString ChooseOther ${LANG_SPANISH} "El configurador guarda sus proyectos y ajustes junto al programa, por lo que debe instalarse en una carpeta en la que pueda escribir. Elija otra carpeta."
LangString ChooseOther ${LANG_POLISH} "Konfigurator przechowuje projekty i ustawienia obok programu, dlatego musi być zainstalowany w folderze, w którym można zapisywać. Wybierz inny folder."

LangString KeptDetail ${LANG_ENGLISH} "Kept in $INSTDIR: your projects (PROJECTS), your settings (Corvane.xml) and the folders LANGUAGE and MASTER."
LangString KeptDetail ${LANG_GERMAN} "Behalten in $INSTDIR: Ihre Projekte (PROJECTS), Ihre Einstellungen (Corvane.xml) und die Ordner LANGUAGE und MASTER."
LangString KeptDetail ${LANG_FRENCH} "Conservés dans $INSTDIR : vos projets (PROJECTS), vos réglages (Corvane.xml) et les dossiers LANGUAGE et MASTER."
LangString KeptDetail ${LANG_ITALIAN} "Conservati in $INSTDIR: i progetti (PROJECTS), le impostazioni (Corvane.xml) e le cartelle LANGUAGE e MASTER."
LangString KeptDetail ${LANG_SPANISH} "Conservados en $INSTDIR: sus proyectos (PROJECTS), sus ajustes (Corvane.xml) y las carpetas LANGUAGE y MASTER."
LangString KeptDetail ${LANG_POLISH} "Zachowano w $INSTDIR: projekty (PROJECTS), ustawienia (Corvane.xml) oraz foldery LANGUAGE i MASTER."

LangString Removed ${LANG_ENGLISH} "The configurator was removed.$\n$\nYour projects (PROJECTS), your settings (Corvane.xml) and the folders LANGUAGE and MASTER were kept in this folder:$\n$\n$INSTDIR$\n$\nDelete the folder yourself when you no longer need them."
LangString Removed ${LANG_GERMAN} "Der Konfigurator wurde entfernt.$\n$\nIhre Projekte (PROJECTS), Ihre Einstellungen (Corvane.xml) und die Ordner LANGUAGE und MASTER wurden in diesem Ordner behalten:$\n$\n$INSTDIR$\n$\nLöschen Sie den Ordner selbst, wenn Sie sie nicht mehr brauchen."
LangString Removed ${LANG_FRENCH} "Le configurateur a été supprimé.$\n$\nVos projets (PROJECTS), vos réglages (Corvane.xml) et les dossiers LANGUAGE et MASTER ont été conservés dans ce dossier :$\n$\n$INSTDIR$\n$\nSupprimez vous-même le dossier quand vous n'en avez plus besoin."
LangString Removed ${LANG_ITALIAN} "Il configuratore è stato rimosso.$\n$\nI progetti (PROJECTS), le impostazioni (Corvane.xml) e le cartelle LANGUAGE e MASTER sono stati conservati in questa cartella:$\n$\n$INSTDIR$\n$\nEliminare la cartella quando non serve più."
LangString Removed ${LANG_SPANISH} "El configurador se ha quitado.$\n$\nSus proyectos (PROJECTS), sus ajustes (Corvane.xml) y las carpetas LANGUAGE y MASTER se han conservado en esta carpeta:$\n$\n$INSTDIR$\n$\nElimine la carpeta usted mismo cuando ya no los necesite."
LangString Removed ${LANG_POLISH} "Konfigurator został usunięty.$\n$\nProjekty (PROJECTS), ustawienia (Corvane.xml) oraz foldery LANGUAGE i MASTER zostały zachowane w tym folderze:$\n$\n$INSTDIR$\n$\nUsuń folder samodzielnie, gdy nie będzie już potrzebny."

LangString NotRemoved ${LANG_ENGLISH} "The configurator was not removed completely. These files could not be removed:$\n$R7$\n$\nClose every program that uses them, then run the uninstaller again. It stays in the list of installed programs until then."
LangString NotRemoved ${LANG_GERMAN} "Der Konfigurator wurde nicht vollständig entfernt. Diese Dateien konnten nicht entfernt werden:$\n$R7$\n$\nSchließen Sie alle Programme, die sie verwenden, und starten Sie die Deinstallation erneut. Bis dahin bleibt sie in der Liste der installierten Programme."
LangString NotRemoved ${LANG_FRENCH} "Le configurateur n'a pas été entièrement supprimé. Ces fichiers n'ont pas pu être supprimés :$\n$R7$\n$\nFermez tous les programmes qui les utilisent, puis relancez la désinstallation. D'ici là, elle reste dans la liste des programmes installés."
LangString NotRemoved ${LANG_ITALIAN} "Il configuratore non è stato rimosso completamente. Questi file non sono stati rimossi:$\n$R7$\n$\nChiudere tutti i programmi che li usano, poi avviare di nuovo la disinstallazione. Fino ad allora resta nell'elenco dei programmi installati."
LangString NotRemoved ${LANG_SPANISH} "El configurador no se ha quitado por completo. No se han podido quitar estos archivos:$\n$R7$\n$\nCierre todos los programas que los usan y vuelva a ejecutar la desinstalación. Hasta entonces sigue en la lista de programas instalados."
LangString NotRemoved ${LANG_POLISH} "Konfigurator nie został całkowicie usunięty. Nie można było usunąć tych plików:$\n$R7$\n$\nZamknij wszystkie programy, które ich używają, a następnie ponownie uruchom dezinstalację. Do tego czasu pozostaje ona na liście zainstalowanych programów."

LangString NotRemovedDetail ${LANG_ENGLISH} "Not removed:"
LangString NotRemovedDetail ${LANG_GERMAN} "Nicht entfernt:"
LangString NotRemovedDetail ${LANG_FRENCH} "Non supprimé :"
LangString NotRemovedDetail ${LANG_ITALIAN} "Non rimosso:"
LangString NotRemovedDetail ${LANG_SPANISH} "No quitado:"
LangString NotRemovedDetail ${LANG_POLISH} "Nie usunięto:"

; Waits until the configurator is closed: while its marker exists, asks to close it (Retry)
; or quits (Cancel); a silent run quits at once with exit status 6. Nothing has been changed
; when it quits.
!macro WaitForConfiguratorFunction UN
Function ${UN}WaitForConfigurator
  retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARKER}") p .r0'
    StrCmp $0 0 closed
    System::Call 'kernel32::CloseHandle(p r0)'
    DetailPrint "$(RunningDetail)"
    IfSilent quit
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" IDRETRY retry
  quit:
    SetErrorLevel 6
    Quit
  closed:
FunctionEnd
!macroend
!insertmacro WaitForConfiguratorFunction ""
!insertmacro WaitForConfiguratorFunction "un."

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/LANG=" $R1
  ${IfNot} ${Errors}
    StrCpy $LANGUAGE $R1
  ${EndIf}
  ; A silent run has no window: it looks here, and quits without asking.
  ${If} ${Silent}
    Call WaitForConfigurator
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
  ${If} ${Silent}
    Call un.WaitForConfigurator
  ${EndIf}
FunctionEnd

; Whether the user can create the folder and write in it: $R9 is "ok" or the reason.
Function IsWritable
  StrCpy $R9 "ok"
  ClearErrors
  CreateDirectory "$INSTDIR"
  IfErrors cannotCreate
  ClearErrors
  FileOpen $R8 "$INSTDIR\swz8k20-setup-write-check.tmp" w
  IfErrors cannotWrite
  FileClose $R8
  Delete "$INSTDIR\swz8k20-setup-write-check.tmp"
  Return
cannotCreate:
  StrCpy $R9 "$(CannotCreate)"
  Return
cannotWrite:
  StrCpy $R9 "$(CannotWrite)"
FunctionEnd

Function CheckFolder
  Call IsWritable
  StrCmp $R9 "ok" done
    MessageBox MB_OK|MB_ICONEXCLAMATION "$INSTDIR$\n$\n$R9 $(ChooseOther)"
    Abort
  done:
FunctionEnd

; Corvane.xml with the installer's language, as the configurator reads it (the settings it
; does not find there keep their defaults, and it writes them all at its close). The file is
; UTF-8: the bytes of ç and ñ are written one by one.
Function WriteLanguageSetting
  ClearErrors
  FileOpen $R0 "$INSTDIR\Corvane.xml" w
  IfErrors done
  FileWrite $R0 '<?xml version="1.0" encoding="UTF-8"?>$\n<Conf_Settings>$\n    <lastlang>$\n        <language>'
  ${Switch} $LANGUAGE
    ${Case} ${LANG_GERMAN}
      FileWrite $R0 "Deutsch"
      ${Break}
    ${Case} ${LANG_FRENCH}
      FileWrite $R0 "Fran"
      FileWriteByte $R0 195
      FileWriteByte $R0 167
      FileWrite $R0 "ais"
      ${Break}
    ${Case} ${LANG_ITALIAN}
      FileWrite $R0 "Italiano"
      ${Break}
    ${Case} ${LANG_SPANISH}
      FileWrite $R0 "Espa"
      FileWriteByte $R0 195
      FileWriteByte $R0 177
      FileWrite $R0 "ol"
      ${Break}
    ${Case} ${LANG_POLISH}
      FileWrite $R0 "Polski"
      ${Break}
    ${Default}
      FileWrite $R0 "English"
  ${EndSwitch}
  FileWrite $R0 "</language>$\n    </lastlang>$\n</Conf_Settings>$\n"
  FileClose $R0
  done:
FunctionEnd

Section "Program"
  SetShellVarContext current
  ; Started meanwhile, perhaps from the last installation's finish page.
  Call WaitForConfigurator
  Call IsWritable
  StrCmp $R9 "ok" writable
    MessageBox MB_OK|MB_ICONSTOP "$INSTDIR$\n$\n$R9" /SD IDOK
    DetailPrint "$INSTDIR: $R9"
    SetErrorLevel 5
    Abort "$INSTDIR: $R9"
  writable:

  SetOutPath "$INSTDIR"
  SetOverwrite on
  !include "${FILES}"
  ; The shipped languages only where missing: a language file the user edited stays, as at the
  ; program's own first start.
  SetOutPath "$INSTDIR\LANGUAGE"
  SetOverwrite off
  File /r "${DIST}/LANGUAGE/*"
  SetOverwrite on
  SetOutPath "$INSTDIR"
  ; A first installation: the configurator starts in the language chosen here. An upgrade
  ; keeps the user's settings.
  IfFileExists "$INSTDIR\Corvane.xml" +2
    Call WriteLanguageSetting

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\swz8k20.exe" "" "$INSTDIR\swz8k20.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\swz8k20.exe$\",0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallerLanguage" "$LANGUAGE"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; The uninstaller's list (made by scripts/build-windows.sh) removes each file and folder of the
; program; what is still there afterwards is added to $R7, one line each.
!macro RemoveFile FILE
  Delete "${FILE}"
  IfFileExists "${FILE}" 0 +3
    StrCpy $R7 "$R7$\n${FILE}"
    DetailPrint "$(NotRemovedDetail) ${FILE}"
!macroend
!macro RemoveFolder FOLDER
  RMDir "${FOLDER}"
  IfFileExists "${FOLDER}\*.*" 0 +3
    StrCpy $R7 "$R7$\n${FOLDER}"
    DetailPrint "$(NotRemovedDetail) ${FOLDER}"
!macroend

Section "Uninstall"
  SetShellVarContext current
  Call un.WaitForConfigurator
  StrCpy $R7 ""
  !include "${UNFILES}"
  ; Half removed: said so, and the uninstaller, its shortcut and its entry stay for another try.
  StrCmp $R7 "" removed
    MessageBox MB_OK|MB_ICONSTOP "$(NotRemoved)" /SD IDOK
    SetErrorLevel 7
    Abort "$(NotRemovedDetail)"
  removed:
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Empty only when the program never ran there.
  RMDir "$INSTDIR"
  IfFileExists "$INSTDIR\*.*" 0 +3
    DetailPrint "$(KeptDetail)"
    MessageBox MB_OK|MB_ICONINFORMATION "$(Removed)" /SD IDOK
SectionEnd
