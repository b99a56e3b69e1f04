#pragma once

#include <QDialog>

namespace zorvanta {

// The start-up splash: the world by day and night as it is now, the
// program's name and, in red, "Идет подготовка программы к работе...".
// A key, a click or 3 s close it.
class SplashScreen : public QDialog {
    Q_OBJECT
  public:
    explicit SplashScreen(QWidget* parent = nullptr, int autoCloseMs = 3000);

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent*) override;
};

}  // namespace zorvanta
