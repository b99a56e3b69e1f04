#pragma once

#include <QWidget>
#include <optional>

namespace zorvanta {

// The nomogram of propagation conditions: solar flux against Ap with the four
// boundary curves of the estimate and its regions named by their grades; the
// current (Ap, SFI) point is marked when known.
class NomogramWidget : public QWidget {
    Q_OBJECT
  public:
    explicit NomogramWidget(QWidget* parent = nullptr);
    void setPoint(std::optional<QPointF> apSfi);
    std::optional<QPointF> point() const { return point_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::optional<QPointF> point_;
};

}  // namespace zorvanta
