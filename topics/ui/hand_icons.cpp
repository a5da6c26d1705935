/*
 * Draws the two hand images of the tray icon. Size 16 is copied from the pixel map kHand16; other
 * sizes are painted from vector shapes laid out on a 32-unit square, which Parts scales to pixels.
 * Either way index 0 gives the coloured hand and any other index the grey one. HandIcon gathers
 * the sizes of kHandSizes into one QIcon by way of QPixmap, so a QGuiApplication must exist before
 * it is called.
 */
#include "topics/ui/hand_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

namespace fw {
namespace {

const QColor kOutline(0, 0, 0);
const QColor kYellow(255, 232, 0);
const QColor kWhite(255, 255, 255);
const QColor kCyan(0, 200, 230);
const QColor kGrey(112, 112, 112);

// The 16-pixel hand, drawn pixel by pixel: at that size a scaled drawing
// turns to mush. K outline, o inside (chequered), C the cuff's stripe.
constexpr std::array<const char*, 16> kHand16 = {
    ".....KK.........",  //
    "....KooK........",  //
    "....KooK........",  //
    "....KooKKK......",  //
    "....KooKooKKK...",  //
    "....KooKooKooKK.",  //
    ".KK.KooKooKooKoK",  //
    "KooKKooKooKooKoK",  //
    "KoooKooKooKooKoK",  //
    ".KooKooooooooooK",  //
    "..KooooooooooooK",  //
    "...KoooooooooooK",  //
    "...KooooooooooK.",  //
    "...KKKKKKKKKKKK.",  //
    "...KCCCCCCCCCCK.",  //
    "...KKKKKKKKKKKK.",  //
};

// Anything off the map counts as empty, which lets Grey16 ask for the upper left neighbour of
// pixels in the first row and column.
char HandPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= 16 || y >= 16) return '.';
  return kHand16[std::size_t(y)][std::size_t(x)];
}

// Neighbours across and down differ and diagonal ones match: (0, 0) is yellow, (1, 0) white, (1,
// 1) yellow again.
QColor Chequer(int x, int y) { return (x + y) % 2 == 0 ? kYellow : kWhite; }

QImage Colour16() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const char pixel = HandPixel(x, y);
      if (pixel == 'K') image.setPixelColor(x, y, kOutline);
      if (pixel == 'o') image.setPixelColor(x, y, Chequer(x, y));
      if (pixel == 'C') image.setPixelColor(x, y, kCyan);
    }
  }
  return image;
}

// Grey lines with a white edge one pixel down and right: the engraved look
// of a disabled picture, visible on light and dark panels alike.
QImage Grey16() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (HandPixel(x, y) == 'K') {
        image.setPixelColor(x, y, kGrey);
      } else if (HandPixel(x, y) != '.' && HandPixel(x - 1, y - 1) == 'K') {
        image.setPixelColor(x, y, kWhite);
      }
    }
  }
  return image;
}

// The larger sizes are drawn from shapes laid out on a 32-unit square.
QPainterPath RoundedRect(qreal x, qreal y, qreal width, qreal height) {
  QPainterPath path;
  // Half the width as radius makes both ends semicircles, as the shapes built here are all taller
  // than wide.
  const qreal radius = width / 2;
  path.addRoundedRect(QRectF(x, y, width, height), radius, radius);
  return path;
}

QPainterPath Palm() {
  QPainterPath palm;
  // The top edge at 16 lies above the lower ends of all four fingers (20.5 to 23), so the palm
  // overlaps them and the union has no gaps.
  palm.moveTo(9, 16);
  palm.lineTo(30.5, 16);
  palm.lineTo(30.5, 21);
  palm.cubicTo(30.5, 24, 29, 25.5, 27.5, 27);
  palm.lineTo(9, 27);
  palm.cubicTo(7, 25, 5, 23, 4, 21);
  palm.closeSubpath();
  return palm;
}

QPainterPath HandShape() {
  QPainterPath hand = RoundedRect(9, 1, 6.5, 22);       // index finger
  hand = hand.united(RoundedRect(15.5, 8.5, 5.5, 12));  // middle finger
  hand = hand.united(RoundedRect(21, 10, 5, 11));       // ring finger
  hand = hand.united(RoundedRect(26, 12, 4.5, 10));     // little finger
  // The thumb is built around the origin so that it turns about its own middle. The transform
  // rotates first, leaning the tip to the left, and then moves it to (5.5, 19).
  const QPainterPath thumb =
      QTransform().translate(5.5, 19).rotate(-40).map(RoundedRect(-2.75, -6, 5.5, 12));
  // Merged into one path, so the edges where the parts overlap are not outlined. Creases puts back
  // the lines wanted between the fingers.
  return hand.united(Palm()).united(thumb).simplified();
}

// The lines between the curled fingers and along the raised one.
QPainterPath Creases() {
  QPainterPath creases;
  creases.moveTo(15.5, 12);
  creases.lineTo(15.5, 19);
  creases.moveTo(21, 13);
  creases.lineTo(21, 19.5);
  creases.moveTo(26, 15);
  creases.lineTo(26, 20);
  creases.moveTo(9.2, 16);
  creases.lineTo(9.2, 21);
  return creases;
}

// The 2 by 2 tile repeats, each of its pixels enlarged to a square of cell by cell pixels.
// DrawColour passes size / 16, so size 32 has squares of 2 pixels and size 64 of 4: always 16 to a
// side, as in the small image.
QBrush ChequerBrush(qreal cell) {
  QImage tile(2, 2, QImage::Format_ARGB32);
  tile.setPixelColor(0, 0, kYellow);
  tile.setPixelColor(1, 1, kYellow);
  tile.setPixelColor(1, 0, kWhite);
  tile.setPixelColor(0, 1, kWhite);
  QBrush brush(tile);
  brush.setTransform(QTransform::fromScale(cell, cell));
  return brush;
}

// The shapes of one image, already in pixels. unit is the length of one layout unit and pen the
// width of the outline.
struct HandParts {
  QPainterPath hand;
  QPainterPath creases;
  QRectF cuff;
  qreal unit;
  qreal pen;
};

// For size 64 the unit is 2 pixels, which puts the cuff at (14, 53) with 44 by 10 pixels and makes
// the pen 3.2 wide.
HandParts Parts(int size) {
  const qreal unit = size / 32.0;
  const QTransform scale = QTransform::fromScale(unit, unit);
  return {scale.map(HandShape()), scale.map(Creases()),
          QRectF(7 * unit, 26.5 * unit, 22 * unit, 5 * unit), unit, 1.6 * unit};
}

// Strokes hand, creases and cuff without filling them. The offset is in pixels, not layout units.
// The painter keeps this pen afterwards, and DrawColour relies on that for the cuff.
void DrawOutline(QPainter& painter, const HandParts& parts, const QColor& colour, QPointF offset) {
  painter.setPen(QPen(colour, parts.pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  const QTransform shift = QTransform::fromTranslate(offset.x(), offset.y());
  painter.drawPath(shift.map(parts.hand));
  painter.drawPath(shift.map(parts.creases));
  painter.drawRoundedRect(parts.cuff.translated(offset), parts.unit, parts.unit);
}

void DrawColour(QPainter& painter, const HandParts& parts, int size) {
  // The fill goes first: the pen is centred on the path, so the inner half of the outline has to
  // cover the fill's edge.
  painter.fillPath(parts.hand, ChequerBrush(size / 16.0));
  DrawOutline(painter, parts, kOutline, {});
  painter.setBrush(kOutline);
  // Filled after the hand, because the cuff starts at 26.5 and the palm reaches down to 27; the
  // cuff hides that lower edge.
  painter.drawRoundedRect(parts.cuff, parts.unit, parts.unit);
  // Inset by one pen width at each side. At size 32 the stripe runs from 8.6 to 27.4, inside a
  // cuff from 7 to 29.
  const QRectF stripe(parts.cuff.left() + parts.pen, 28.3 * parts.unit,
                      parts.cuff.width() - 2 * parts.pen, 1.6 * parts.unit);
  painter.fillRect(stripe, kCyan);
}

// The white edge is the outline moved one unit down and right, kept inside.
void DrawGrey(QPainter& painter, const HandParts& parts) {
  QPainterPath inside = parts.hand;
  inside.addRoundedRect(parts.cuff, parts.unit, parts.unit);
  painter.save();
  painter.setClipPath(inside.simplified());
  DrawOutline(painter, parts, kWhite, {parts.unit, parts.unit});
  // Lifts the clip again: the outer half of the grey outline lies outside the shapes and would be
  // cut off. Grey comes last so that it covers the white where they meet.
  painter.restore();
  DrawOutline(painter, parts, kGrey, {});
}

QImage DrawnHand(int index, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const HandParts parts = Parts(size);
  if (index == 0) {
    DrawColour(painter, parts, size);
  } else {
    DrawGrey(painter, parts);
  }
  return image;
}

}  // namespace

QImage HandImage(int index, int size) {
  if (size == 16) return index == 0 ? Colour16() : Grey16();
  return DrawnHand(index, size);
}

QIcon HandIcon(int index) {
  QIcon icon;
  for (int size : kHandSizes) icon.addPixmap(QPixmap::fromImage(HandImage(index, size)));
  return icon;
}

}  // namespace fw
