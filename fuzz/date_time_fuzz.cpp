// The date-time reader under a few fixed regional forms (the first byte picks
// one; the rest is the text). A text either raises FwError or reads as a
// value whose written text reads back to that value, to the second. The same
// bytes also give a date and time whose text must read back to it.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/date_time.h"
#include "common/fw_error.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr int kReferenceYear = 2024;  // the two-digit window: 1944..2043

struct Region {
  fw::RegionalFormats formats;
  bool twoDigitYear;
};

const std::array<Region, 6> kRegions = {{
    {{"dd.MM.yyyy", "H:mm:ss", "AM", "PM"}, false},
    {{"M/d/yyyy", "h:mm:ss AP", "AM", "PM"}, false},
    {{"yyyy-MM-dd", "HH:mm:ss", "AM", "PM"}, false},
    {{"dd.MM.yy", "HH:mm:ss", "AM", "PM"}, true},
    // The AM/PM text before the time, in Windows-1251 ("ДП", "ПП").
    {{"yyyy/M/d", "AP h:mm:ss", "\xC4\xCF", "\xCF\xCF"}, false},
    // A quoted literal after the date (" г.").
    {{"dd.MM.yyyy' \xE3.'", "H.mm.ss", "AM", "PM"}, false},
}};

bool SameToTheSecond(const fw::DateTimeParts& a, const fw::DateTimeParts& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

// The years a form can write: a two-digit year reads back within its window.
bool Writable(int year, bool twoDigitYear) {
  return !twoDigitYear || (kReferenceYear - 80 <= year && year < kReferenceYear + 20);
}

// A text that reads must be written so that it reads again as the same value
// (a time alone falls on 1899-12-30, which a two-digit year cannot hold).
void CheckReadBack(const std::string& text, const Region& region) {
  const fw::RegionalFormats& formats = region.formats;
  fw::TDateTime value;
  try {
    value = fw::TextToDateTime(text, formats, kReferenceYear);
  } catch (const fw::FwError& error) {
    // Compared as C texts: what() ends at a NUL of the text.
    const std::string expected = "'" + text + "' is not a valid date and time";
    FW_FUZZ_CHECK(std::strcmp(error.what(), expected.c_str()) == 0);
    return;
  }
  const fw::DateTimeParts parts = fw::DecodeDateTime(value);
  FW_FUZZ_CHECK(parts.millisecond == 0);
  if (!Writable(parts.year, region.twoDigitYear)) return;
  const std::string written = fw::DateTimeToText(value, formats);
  try {
    const fw::TDateTime again = fw::TextToDateTime(written, formats, kReferenceYear);
    FW_FUZZ_CHECK(SameToTheSecond(fw::DecodeDateTime(again), parts));
    FW_FUZZ_CHECK(fw::DateTimeToText(again, formats) == written);
  } catch (const fw::FwError&) {
    FW_FUZZ_CHECK(!"a written date-time text does not read back");
  }
}

// A date and time of the years the form can hold, milliseconds included.
fw::DateTimeParts PartsFrom(std::uint64_t bits, bool twoDigitYear) {
  fw::DateTimeParts parts;
  const auto take = [&bits](int range) {
    const int value = static_cast<int>(bits % static_cast<unsigned>(range));
    bits /= static_cast<unsigned>(range);
    return value;
  };
  parts.year = twoDigitYear ? kReferenceYear - 80 + take(100) : 1 + take(9999);
  parts.month = 1 + take(12);
  parts.day = 1 + take(fw::DaysInMonth(parts.year, parts.month));
  parts.hour = take(24);
  parts.minute = take(60);
  parts.second = take(60);
  parts.millisecond = take(1000);
  return parts;
}

void CheckWriteRead(const fw::DateTimeParts& parts, const fw::RegionalFormats& formats) {
  const fw::TDateTime value = fw::EncodeDateTime(parts);
  FW_FUZZ_CHECK(fw::DecodeDateTime(value) == parts);
  const std::string text = fw::DateTimeToText(value, formats);
  try {
    const fw::DateTimeParts back =
        fw::DecodeDateTime(fw::TextToDateTime(text, formats, kReferenceYear));
    FW_FUZZ_CHECK(SameToTheSecond(back, parts) && back.millisecond == 0);
  } catch (const fw::FwError&) {
    FW_FUZZ_CHECK(!"a written date-time text does not read back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Region& region = kRegions[data[0] % kRegions.size()];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckReadBack(text, region);
  if (text.size() >= 8) {
    std::uint64_t bits;
    std::memcpy(&bits, text.data(), sizeof bits);
    CheckWriteRead(PartsFrom(bits, region.twoDigitYear), region.formats);
  }
  return 0;
}
