; What the 1.0.0 installer left on a machine, for the upgrade tests: the
; program, the starter list installed as Forums.txt, a Start-menu folder,
; an entry in Apps, and an uninstaller that deletes every file it installed,
; Forums.txt among them. Built by the test with makensis:
;   makensis -DTARGET=amd64-unicode -DEXE=forum-watcher.exe -DFORUMS=Forums.txt
;            -DOUT=setup.exe installer_1_0_0.nsi
; (TARGET x86-unicode for the i686 program, under the 32-bit Program Files.)
Target ${TARGET}
!include LogicLib.nsh
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\forum-watcher"
Name "Следилка 1.0.0"
OutFile "${OUT}"
RequestExecutionLevel admin
!if ${TARGET} == amd64-unicode
  InstallDir "$PROGRAMFILES64\forum-watcher"
!else
  InstallDir "$PROGRAMFILES\forum-watcher"
!endif

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "/oname=forum-watcher.exe" "${EXE}"
  File "/oname=Forums.txt" "${FORUMS}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${KEY}" "DisplayName" "Следилка"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "1.0.0"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  CreateDirectory "$SMPROGRAMS\forum-watcher"
  CreateShortCut "$SMPROGRAMS\forum-watcher\Следилка.lnk" "$INSTDIR\bin\forum-watcher.exe"
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$INSTDIR\Forums.txt"
  Delete "$INSTDIR\forum-watcher.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${KEY}"
  Delete "$SMPROGRAMS\forum-watcher\Следилка.lnk"
  RMDir "$SMPROGRAMS\forum-watcher"
  Delete "$SMSTARTUP\Следилка.lnk"
SectionEnd
