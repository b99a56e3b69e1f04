// Start of the workstation: the window's language and locale, the application, the main
// window and the splash. Without a display the forecast runs in the terminal.
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/forecast_command.h"
#include "common/program_paths.h"
#include "common/version.h"
#include "geometry/number_text.h"
#include "shell/main_window.h"
#include "shell/splash_screen.h"
#include "shell/user_dialogs.h"
#include "shell/window_language.h"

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

// The dialogs of an unattended run (--quit-after): the close is confirmed,
// messages go to the error stream, so the run never waits for a hand.
class UnattendedDialogs final : public zorvanta::UserDialogs {
  public:
    void show(zorvanta::MessageKind, std::string_view text) override {
        std::fprintf(stderr, "zorvanta: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    bool confirmClose(QWidget*) override { return true; }
    void message(QWidget*, zorvanta::MessageKind, const QString& caption,
                 const QString& text) override {
        std::fprintf(stderr, "zorvanta: %s: %s\n", caption.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
    }
    void beep() override {}
};

bool haveDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--version") != args.end()) {
        std::printf("zorvanta %s\n", zorvanta::kVersion);
        return 0;
    }
    // The movable program folder keeps everything beside the executable; an
    // installed one sends settings, downloads and the model exchange home.
    const zorvanta::ProgramPaths paths =
        zorvanta::ResolveProgramPaths(zorvanta::ThisProgramFolder(), zorvanta::ThisProgramName());
    const std::string& progDir = paths.progDir;

    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::printf(
            "Zorvanta — прогноз КВ-радиосвязи: zorvanta открывает окно рабочей станции.\n"
            "zorvanta --quit-after С открывает окно и через С секунд после заставки закрывает "
            "его\nбез вопроса, сохраняя настройки (проверка установки; сообщения — в поток "
            "ошибок).\n"
            "Без окна прогноз считает zorvanta-forecast (те же параметры можно передать и "
            "zorvanta):\n\n");
        return zorvanta::RunForecastCommand(args, paths);
    }
    // An unattended start and close, for checking an installation.
    std::optional<double> quitAfterSeconds;
    if (!args.empty() && args[0] == "--quit-after") {
        quitAfterSeconds = args.size() == 2 ? zorvanta::ParseNumberText(args[1]) : std::nullopt;
        if (!quitAfterSeconds || *quitAfterSeconds < 0 || *quitAfterSeconds > 86400) {
            std::fprintf(stderr, "zorvanta: --quit-after ждет одно число секунд (0…86400)\n");
            return 2;
        }
        args.clear();
        if (!haveDisplay()) {
            std::fprintf(stderr, "zorvanta: нет графического дисплея для окна\n");
            return 1;
        }
    }
    if (!args.empty() || !haveDisplay()) {
        if (args.empty())
            std::printf(
                "Нет графического дисплея (DISPLAY не задан): окно не открыть, прогноз для трассы "
                "по умолчанию считается без окна.\n\n");
        return zorvanta::RunForecastCommand(args, paths);
    }

    Application app(argc, argv);
    QApplication::setApplicationName("Zorvanta");
    QApplication::setApplicationDisplayName("Zorvanta");
    // The operator's choice, else the system's locale: Russian for ru_*,
    // English otherwise; the numbers take the language's decimal separator.
    const zorvanta::WindowLanguage language = zorvanta::ChooseWindowLanguage(
        zorvanta::StoredWindowLanguage(paths.settingsFile), QLocale::system().name());
    if (!zorvanta::ApplyWindowLanguage(app, language, QString::fromStdString(progDir)))
        std::fprintf(stderr,
                     "zorvanta: translations/zorvanta_en.qm not found beside the program; "
                     "the window stays in Russian\n");

    zorvanta::MessageBoxDialogs boxes;
    UnattendedDialogs unattended;
    zorvanta::UserDialogs& dialogs =
        quitAfterSeconds ? static_cast<zorvanta::UserDialogs&>(unattended) : boxes;
    zorvanta::MainWindow window(
        {progDir, paths.settingsFile, {}, {}, paths.tmpDir, paths.exchangeDir, paths.perUser},
        dialogs);
    boxes.setParent(&window);
    window.show();
    zorvanta::SplashScreen splash(&window);
    splash.exec();
    // Started after the splash: a close during its modal loop would leave
    // the event loop below with no window to end it.
    if (quitAfterSeconds)
        QTimer::singleShot(static_cast<int>(*quitAfterSeconds * 1000), &window,
                           [&window] { window.close(); });
    return app.exec();
}
