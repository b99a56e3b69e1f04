// Start of the workstation: the Russian locale, the application, the main
// window and the splash. Without a display the forecast runs in the terminal.
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/forecast_command.h"
#include "geometry/number_text.h"
#include "shell/main_window.h"
#include "shell/qt_translations.h"
#include "shell/splash_screen.h"
#include "shell/user_dialogs.h"

namespace {

// An error that leaves an event handler is dropped here: the handler stops
// where it failed and the program goes on.
class Application final : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception&) {
            return false;
        } catch (...) {
            return false;
        }
    }
};

bool haveDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

std::string programFolder(const char* argv0) {
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath().toStdString() + "/";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    char selfPath[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", selfPath, sizeof selfPath - 1);
    const std::string exe =
        n > 0 ? std::string(selfPath, static_cast<size_t>(n)) : std::string(argv[0]);
    const std::string progDir = programFolder(exe.c_str());

    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::printf(
            "Zorvanta — прогноз КВ-радиосвязи: zorvanta открывает окно рабочей станции.\n"
            "Без окна прогноз считает zorvanta-forecast (те же параметры можно передать и "
            "zorvanta):\n\n");
        return zorvanta::RunForecastCommand(args, progDir);
    }
    if (!args.empty() || !haveDisplay()) {
        if (args.empty())
            std::printf(
                "Нет графического дисплея (DISPLAY не задан): окно не открыть, прогноз для трассы "
                "по умолчанию считается без окна.\n\n");
        return zorvanta::RunForecastCommand(args, progDir);
    }

    Application app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    zorvanta::setLocaleDecimalSeparator(',');
    QApplication::setApplicationName("Zorvanta");
    QApplication::setApplicationDisplayName("Zorvanta");
    zorvanta::InstallQtTranslations(app, progDir.c_str());

    // The settings file is the executable's path with the extension ".INI".
    const QFileInfo self(QString::fromStdString(exe));
    const std::string settings =
        (self.absolutePath() + "/" + self.completeBaseName() + ".INI").toStdString();

    zorvanta::MessageBoxDialogs dialogs;
    zorvanta::MainWindow window({progDir, settings}, dialogs);
    dialogs.setParent(&window);
    window.show();
    zorvanta::SplashScreen splash(&window);
    splash.exec();
    return app.exec();
}
