/*
 * Checks the drawn hands by sorting their pixels into coarse tones, so that slight differences in
 * shade do not matter. Index 0 must show black, yellow and cyan with a filled palm, index 1 grey
 * with a clear palm, and both some white. The icon is then checked for each size in kHandSizes.
 */
#include "topics/ui/hand_icons.h"

#include <gtest/gtest.h>

#include <QColor>
#include <set>
#include <string>

namespace fw {
namespace {

enum class Tone { kClear, kBlack, kYellow, kWhite, kCyan, kGrey, kOther };

// Opaque pixels only; the soft edges of the larger sizes are left out.
Tone ToneOf(const QColor& c) {
  if (c.alpha() == 0) return Tone::kClear;
  // Partly transparent pixels become kOther, a tone that no test asks about.
  if (c.alpha() < 255) return Tone::kOther;
  const int r = c.red(), g = c.green(), b = c.blue();
  if (r < 40 && g < 40 && b < 40) return Tone::kBlack;
  if (r > 230 && g > 230 && b > 230) return Tone::kWhite;
  if (r > 200 && g > 180 && b < 80) return Tone::kYellow;
  if (r < 60 && g > 150 && b > 180) return Tone::kCyan;
  // Allows a slight tint: (100, 104, 99) is grey, as its neighbouring channels differ by less than
  // 8.
  if (std::abs(r - g) < 8 && std::abs(g - b) < 8 && r > 80 && r < 180) return Tone::kGrey;
  return Tone::kOther;
}

// A set holds each tone once, so a count is 0 or 1, and a single opaque pixel of an unwanted tone
// fails a test.
std::set<Tone> TonesOf(const QImage& image) {
  std::set<Tone> tones;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) tones.insert(ToneOf(image.pixelColor(x, y)));
  }
  return tones;
}

struct HandCase {
  int index;
  int size;
};

class HandImageTest : public testing::TestWithParam<HandCase> {
 protected:
  QImage Image() const { return HandImage(GetParam().index, GetParam().size); }
  // A point in the middle of the palm.
  QColor Palm() const {
    const int size = GetParam().size;
    // Multiplies before dividing, since 9 / 16 alone is 0 in integers. Size 32 gives the point
    // (18, 20).
    return Image().pixelColor(size * 9 / 16, size * 10 / 16);
  }
};

TEST_P(HandImageTest, IsASquareWithTransparentSurroundings) {
  const QImage image = Image();
  EXPECT_EQ(image.size(), QSize(GetParam().size, GetParam().size));
  EXPECT_TRUE(image.hasAlphaChannel());
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(image.pixelColor(image.width() - 1, 0).alpha(), 0);
}

TEST_P(HandImageTest, HasTheColoursOfItsState) {
  const std::set<Tone> tones = TonesOf(Image());
  const bool colour = GetParam().index == 0;
  EXPECT_EQ(tones.count(Tone::kBlack), colour ? 1u : 0u);
  EXPECT_EQ(tones.count(Tone::kYellow), colour ? 1u : 0u);
  EXPECT_EQ(tones.count(Tone::kCyan), colour ? 1u : 0u);
  if (!colour) EXPECT_EQ(tones.count(Tone::kGrey), 1u);  // in colour, edges blend into grey
  EXPECT_EQ(tones.count(Tone::kWhite), 1u);              // the chequer, or the highlights
}

TEST_P(HandImageTest, InsideIsFilledOnlyInColour) {
  const Tone palm = ToneOf(Palm());
  if (GetParam().index == 0) {
    // White passes too, since the chequer may put either colour at this point.
    EXPECT_TRUE(palm == Tone::kYellow || palm == Tone::kWhite);
  } else {
    EXPECT_EQ(palm, Tone::kClear);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HandImageTest,
                         testing::Values(HandCase{0, 16}, HandCase{0, 32}, HandCase{0, 64},
                                         HandCase{1, 16}, HandCase{1, 32}, HandCase{1, 64}),
                         [](const testing::TestParamInfo<HandCase>& info) {
                           // Index 1 at size 32 gives "Image1At32", which is unique and has only
                           // letters and digits.
                           return "Image" + std::to_string(info.param.index) + "At" +
                                  std::to_string(info.param.size);
                         });

TEST(HandIconTest, CarriesEverySize) {
  for (int index : {0, 1}) {
    const QList<QSize> sizes = HandIcon(index).availableSizes();
    // Asks only that the size is there; the icon may carry others as well.
    for (int size : kHandSizes) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
}

}  // namespace
}  // namespace fw
