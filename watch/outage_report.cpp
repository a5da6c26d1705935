/*
 * Turns the outcomes of polls into what one error box shows. Whether a box is open and how many
 * polls have failed since the last success are kept apart, so closing the box keeps the count and
 * a success leaves an open box open.
 */
#include "watch/outage_report.h"

#include <cstdio>
#include <utility>

namespace fw {
namespace {

constexpr char kRepeated[] =
    "\xCF\xEE\xE2\xF2\xEE\xF0\xE8\xEB\xEE\xF1\xFC \xE5\xF9\xB8 ";  // "Повторилось ещё "
constexpr char kTimes[] = " \xF0\xE0\xE7";                         // " раз"
constexpr char kTimesFew[] = " \xF0\xE0\xE7\xE0";                  // " раза"
constexpr char kLastAt[] =
    ", \xEF\xEE\xF1\xEB\xE5\xE4\xED\xE8\xE9 \xF0\xE0\xE7 \xE2 ";  // ", последний раз в "

// 2, 3, 4, 22, 23 ... take "раза"; 12, 13, 14 and the rest "раз".
const char* TimesWord(int n) {
  // The last two digits decide: 112 has units 2 but tens 12, so it takes the plain form, while 122
  // takes the other.
  const int tens = n % 100, units = n % 10;
  return units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? kTimesFew : kTimes;
}

}  // namespace

OutageReport::Box OutageReport::Failed(const std::string& message, TDateTime at) {
  ++failures_;
  const bool opens = !std::exchange(open_, true);
  // The first failure is no repeat, so a third one in a row reports 3 - 1 = 2 repeats.
  return {opens, message, failures_ > 1 ? RepeatsLine(failures_ - 1, at) : std::string()};
}

void OutageReport::Succeeded() { failures_ = 0; }

void OutageReport::Closed() { open_ = false; }

std::string RepeatsLine(int repeats, TDateTime last) {
  const DateTimeParts time = DecodeDateTime(last);
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", time.hour % 100, time.minute % 100,
                time.second % 100);
  return kRepeated + std::to_string(repeats) + TimesWord(repeats) + kLastAt + clock;
}

}  // namespace fw
