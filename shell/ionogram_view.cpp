#include "shell/ionogram_view.h"

#include <QResizeEvent>

namespace zorvanta {

IonogramView::IonogramView(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    // The label must be free to shrink below the picture, or the panel grows.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void IonogramView::setPicture(const QPixmap& picture) {
    picture_ = picture;
    rescale();
}

void IonogramView::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    rescale();
}

void IonogramView::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    rescale();
}

void IonogramView::rescale() {
    if (picture_.isNull()) return;
    const QSize room = contentsRect().size();
    if (room.width() >= picture_.width() && room.height() >= picture_.height()) {
        setPixmap(picture_);  // small enough: its own size, never blown up
        return;
    }
    if (room.isEmpty()) return;
    setPixmap(picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace zorvanta
