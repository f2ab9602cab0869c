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
; Silent: setup /S [/D=folder]; uninstall.exe /S.
; The uninstaller removes the program's own files and leaves the workspace in place; an
; installation over an older one keeps it too.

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

Name "${PRODUCT} ${VERSION}"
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
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\swz8k20.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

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
  StrCpy $R9 "The folder cannot be created."
  Return
cannotWrite:
  StrCpy $R9 "You cannot write in this folder."
FunctionEnd

Function CheckFolder
  Call IsWritable
  StrCmp $R9 "ok" done
    MessageBox MB_OK|MB_ICONEXCLAMATION "$INSTDIR$\n$\n$R9 The configurator keeps its projects and settings beside the program, so it must be installed in a folder you can write. Choose another folder."
    Abort
  done:
FunctionEnd

Section "Program"
  SetShellVarContext current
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

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\swz8k20.exe" "" "$INSTDIR\swz8k20.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\swz8k20.exe$\",0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Empty only when the program never ran there.
  RMDir "$INSTDIR"
  IfFileExists "$INSTDIR\*.*" 0 +3
    DetailPrint "Kept in $INSTDIR: your projects (PROJECTS), settings (Corvane.xml), LANGUAGE and MASTER."
    MessageBox MB_OK|MB_ICONINFORMATION "The configurator was removed.$\n$\nYour projects (PROJECTS), your settings (Corvane.xml) and the folders LANGUAGE and MASTER were left in$\n$INSTDIR$\nDelete the folder yourself when you no longer need them." /SD IDOK
SectionEnd
