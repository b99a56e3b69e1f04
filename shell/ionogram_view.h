#pragma once

#include <QLabel>
#include <QPixmap>

namespace zorvanta {

// An ionogram at full resolution, shown scaled to its panel with its
// proportions kept, never enlarged beyond its own size; scaled again on
// every resize, so a picture that arrived while its tab was hidden fills
// the panel once the tab is raised.
class IonogramView final : public QLabel {
    Q_OBJECT
  public:
    explicit IonogramView(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void rescale();
    QPixmap picture_;
};

}  // namespace zorvanta
