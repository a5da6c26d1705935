#!/usr/bin/env bash
# The layering check on small trees: each case plants one file and expects
# the check to pass, or to fail naming that file, its include and the rule.
#   layering_test.sh CHECK_LAYERS_CMAKE
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# path | include | expected message ("" when the include is allowed)
cases=(
  "watch/poll.cpp|\"common/date_time.h\"|"
  "topics/ui/view.cpp|\"topics/topic_list.h\"|"
  "settings/ui/dialog.cpp|\"qt_support/value_list_grid.h\"|"
  "platform/clock.cpp|<QDateTime>|"
  "platform/regional.cpp|\"qt_support/ansi_text.h\"|"
  "app/main_window.cpp|\"platform/curl_http_client.h\"|"
  "app/main_window.cpp|\"watch/ui/forums_dialog.h\"|"
  "watch/poll.cpp|<QWidget>|the core may not include Qt, platform or UI headers"
  "common/date_time.h|<QtCore/QString>|the core may not include Qt, platform or UI headers"
  "settings/ini.cpp|\"platform/key_file.h\"|the core may not include Qt, platform or UI headers"
  "topics/list.cpp|\"topics/ui/tray_icon.h\"|the core may not include Qt, platform or UI headers"
  "watch/poll.cpp|\"qt_support/ansi_text.h\"|the core may not include Qt, platform or UI headers"
  "ports/clock.h|\"platform/system_clock.h\"|the core may not include Qt, platform or UI headers"
  "common/windows/file_bytes.cpp|<windows.h>|"
  "common/posix/file_bytes.cpp|<QFile>|the core may not include Qt, platform or UI headers"
  "common/windows/file_bytes.cpp|\"platform/windows/wide_text.h\"|the core may not include Qt, platform or UI headers"
  "platform/windows/clock.cpp|\"app/main_window.h\"|the platform may not include UI or app headers"
  "platform/browser.cpp|\"app/main_window.h\"|the platform may not include UI or app headers"
  "platform/browser.cpp|\"topics/ui/tray_icon.h\"|the platform may not include UI or app headers"
  "qt_support/grid.cpp|\"platform/clock.h\"|Qt support may not include platform, UI or app headers"
  "qt_support/grid.cpp|\"watch/ui/forums_dialog.h\"|Qt support may not include platform, UI or app headers"
  "qt_support/windows/code_page.cpp|<windows.h>|"
  "qt_support/windows/code_page.cpp|\"platform/windows/wide_text.h\"|Qt support may not include platform, UI or app headers"
  "watch/ui/dialog.cpp|\"app/error_box.h\"|a feature's UI may not include platform or app headers"
  "topics/ui/view.cpp|\"platform/desktop_browser.h\"|a feature's UI may not include platform or app headers"
  "settings/ui/dialog.cpp|\"watch/ui/grid.h\"|one feature's UI may not include another's"
)

for c in "${cases[@]}"; do
  IFS='|' read -r path include expected <<<"$c"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$path")"
  printf '// planted\n#include <string>\n  #  include %s  // why\n' "$include" >"$tree/$path"
  output=$(cmake -DROOT="$tree" -P "$check" 2>&1)
  code=$?
  if [ -z "$expected" ]; then
    if [ $code -ne 0 ]; then
      echo "FAIL: $path including $include was refused: $output"
      failures=$((failures + 1))
    fi
  elif [ $code -eq 0 ] || ! grep -qF "layering: $path includes $include: $expected" <<<"$output"; then
    echo "FAIL: $path including $include: expected \"$expected\", got (code $code): $output"
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] && echo "PASS: ${#cases[@]} cases"
exit $((failures > 0))
