/*
 * Installs Qt's Russian base translation, trying the system's Qt translations folder first and
 * then "translations" appended directly to programFolder, which therefore must end with a
 * separator.
 */
#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zorvanta {

bool InstallQtTranslations(QCoreApplication& app, const char* programFolder) {
    auto* translator = new QTranslator(&app);
    const QString name = QStringLiteral("qtbase_ru");
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(name, QString::fromUtf8(programFolder) + "translations")) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    // The translator is installed only if it loaded, and is deleted otherwise.
    delete translator;
    return false;
}

}  // namespace zorvanta
