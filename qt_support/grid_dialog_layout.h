#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace fw {

// The layout both settings dialogs share: the grid fills the window above a
// 41-pixel strip without bevel that holds the save button. The button is
// neither default nor auto-default, so Return never "saves" by accident.
// Returns the strip; the button is made inside it.
QWidget* LayOutGridAndSaveStrip(QDialog& dialog, QWidget* grid, const QString& caption,
                                const QRect& buttonGeometry, QPushButton*& button);

}  // namespace fw
