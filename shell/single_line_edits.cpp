/*
 * Hooks every QLineEdit under root at the moment of the call; edits created afterwards are not
 * hooked.
 */
#include "shell/single_line_edits.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>

namespace zorvanta {

void KeepEditsSingleLine(QWidget* root) {
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            QString clean = text;
            clean.remove(QChar('\r')).remove(QChar('\n')).remove(QChar('\0'));
            if (clean.size() == text.size()) return;
            // Example: "ab\ncd" with the cursor at 5 becomes "abcd" with the cursor at 4. The
            // setText below emits textChanged again, and that call returns at once because nothing
            // is removed.
            const int cursor =
                edit->cursorPosition() - static_cast<int>(text.size() - clean.size());
            edit->setText(clean);
            edit->setCursorPosition(std::max(0, cursor));
        });
    }
}

}  // namespace zorvanta
