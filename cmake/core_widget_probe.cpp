// Compiled with the core's settings only; it must fail: the core has no
// access to widget headers.
#include <QWidget>
#include <QtWidgets/QWidget>
