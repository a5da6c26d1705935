/*
 * Stacks a grid and a fixed-height button strip in a dialog without margins, gives all spare
 * height to the grid, and hands the button back through a reference while Qt's parent ownership
 * keeps the widgets alive.
 */
#include "qt_support/grid_dialog_layout.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {

QWidget* LayOutGridAndSaveStrip(QDialog& dialog, QWidget* grid, const QString& caption,
                                const QRect& buttonGeometry, QPushButton*& button) {
  auto* strip = new QWidget(&dialog);
  strip->setFixedHeight(41);
  button = new QPushButton(caption, strip);
  button->setGeometry(buttonGeometry);
  button->setAutoDefault(false);
  button->setDefault(false);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(grid, 1);
  layout->addWidget(strip);
  QWidget::setTabOrder(grid, button);
  return strip;
}

}  // namespace fw
