# Run by CPack on a package's files before it packs them. The installer
# carries the starter list under a name of its own, which its uninstaller may
# remove (an installed copy copies it to %APPDATA%\forum-watcher\ at its
# first start), and the marker that tells the program it was installed; the
# zip keeps Forums.txt beside the program.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(files "${CPACK_TEMPORARY_DIRECTORY}")
  file(RENAME "${files}/Forums.txt" "${files}/${CPACK_FW_STARTER_LIST}")
  file(WRITE "${files}/${CPACK_FW_INSTALLED_MARKER}"
    "Эту копию Следилки поставил установщик: список форумов (Forums.txt) и\r\n"
    "настройки (Property.ini) она хранит в %APPDATA%\\forum-watcher\\.\r\n")
endif()
