; The per-user installer: no administrator rights, installs under the user's local application data, adds a
; Start-menu entry with the program's icon, registers lesson files (*.lesson) for the user so that a
; double-click plays one, and registers its uninstaller in the user's own Apps list.
; Made by MakePackages.cmake, which defines VERSION, OUTFILE, ICON, FILES, UNFILES and SIZE_KIB.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Tarnwick"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick"
; The user's own file types: HKCU\Software\Classes needs no administrator, and wins over the machine's.
!define CLASSES "Software\Classes"
!define LESSON_TYPE "Tarnwick.Lesson"
; Tells Explorer that file types changed (SHCNE_ASSOCCHANGED), so that lesson files take their icon at once.
!define ASSOCIATIONS_CHANGED "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tarnwick"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "The Tarnwick developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 The Tarnwick developers, MIT License"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarnwick.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The installer speaks the user's language where it is one of these, else the first.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "TradChinese"

Section "Tarnwick"
    SetShellVarContext current
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tarnwick.lnk" "$INSTDIR\tarnwick.exe" "" "$INSTDIR\tarnwick.exe" 0

    WriteRegStr HKCU "${CLASSES}\.lesson" "" "${LESSON_TYPE}"
    WriteRegStr HKCU "${CLASSES}\${LESSON_TYPE}" "" "Tarnwick lesson"
    WriteRegStr HKCU "${CLASSES}\${LESSON_TYPE}\DefaultIcon" "" "$INSTDIR\tarnwick.exe,0"
    WriteRegStr HKCU "${CLASSES}\${LESSON_TYPE}\shell\open\command" "" '"$INSTDIR\tarnwick.exe" "%1"'
    System::Call "${ASSOCIATIONS_CHANGED}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Tarnwick developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarnwick.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KIB}
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Tarnwick.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only if empty: a folder the user chose keeps whatever else is in it.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    DeleteRegKey HKCU "${CLASSES}\${LESSON_TYPE}"
    ; .lesson is let go only while it still names this program's type: a program installed since may have
    ; taken it, and keys that others put under it stay.
    ReadRegStr $0 HKCU "${CLASSES}\.lesson" ""
    ${If} $0 == "${LESSON_TYPE}"
        DeleteRegValue HKCU "${CLASSES}\.lesson" ""
        DeleteRegKey /ifempty HKCU "${CLASSES}\.lesson"
    ${EndIf}
    System::Call "${ASSOCIATIONS_CHANGED}"
SectionEnd
