/*
 * Shows modal message boxes, the close confirmation and the system beep through Qt's QMessageBox
 * and QApplication, with show routed to message using the stored parent.
 */
#include "shell/user_dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace zorvanta {

// The parent set at construction or by setParent is used here; message takes its parent from the
// caller instead.
void MessageBoxDialogs::show(MessageKind kind, std::string_view text) {
    // Warnings of the evaluation carry the caption "ОШИБКА!"; errors the program's name.
    const QString caption =
        kind == MessageKind::Warning ? QStringLiteral("ОШИБКА!") : QStringLiteral("Zorvanta");
    message(parent_, kind, caption,
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool MessageBoxDialogs::confirmClose(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("ПРЕДУПРЕЖДЕНИЕ!"),
                    QStringLiteral("Закончить работу с программой?"),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    // Escape maps to Cancel, so closing the box with Esc returns false.
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void MessageBoxDialogs::message(QWidget* parent, MessageKind kind, const QString& caption,
                                const QString& text) {
    // Any kind other than Error or Warning gets the information icon.
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void MessageBoxDialogs::beep() {
    QApplication::beep();
}

}  // namespace zorvanta
