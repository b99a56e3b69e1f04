#pragma once

class QCoreApplication;

namespace zorvanta {

// Qt's own Russian texts (standard buttons read «Отмена», not «Cancel»),
// from the system's Qt translations or a "translations" folder beside the
// program. False when neither has them; the window then keeps Qt's English.
bool InstallQtTranslations(QCoreApplication& app, const char* programFolder);

}  // namespace zorvanta
