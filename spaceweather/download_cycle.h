#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "spaceweather/ionogram_names.h"
#include "spaceweather/transfers.h"

namespace zorvanta {

// Servers of the space-weather service and the ionosondes: configuration
// (section [Inet] of the settings file); paths and file names are fixed.
struct SpaceWeatherHosts {
    std::string ftpHost = "ftp.swpc.noaa.gov";
    int ftpPort = 21;
    std::string webBase = "https://services.swpc.noaa.gov/text/";
    std::string ionosondeServer = "http://ipg.geospace.ru";
    std::string troitskServer = "http://www.izmiran.ru";
    std::string pragueServer = "http://www.ufa.cas.cz";
};

struct SwLabel {
    std::string text;
    bool visible = false;
    std::uint32_t colour = 0;
    bool bold = false;
};

// The labels of the current-state group and of the nomogram.
struct SpaceWeatherLabels {
    SwLabel lbWolf{"", false, 0x0000FF, true};
    SwLabel lbAp{"Индекс геомагнитной активности Ар=", false, 0, false};
    SwLabel lbApSost{"..", false, 0, true};
    SwLabel lbUsloviya{"Условия распространения РВ:", false, 0x800000, false};
    SwLabel lbOcenka{"Оценка", false, 0x800080, true};
    SwLabel WolFSprav{"Wolf", false, 0x0000FF, true};
    SwLabel lbApKi{"Ap Ki", false, 0x0000FF, true};
};

// What a cycle tells the window as it goes.
class CycleSink {
  public:
    virtual ~CycleSink() = default;
    virtual void status(const std::string& text) = 0;  // status panel 0
    virtual void progress(long long received, long long total) = 0;
    virtual void labels(const SpaceWeatherLabels& labels) = 0;
    virtual void ionosondeTable(const std::vector<std::string>& lines) = 0;  // Memo2
    // The whole table, for its soundings (read by the receiver, which adds
    // its own failure when it cannot).
    virtual void soundingTable(const std::vector<std::string>& /*lines*/) {}
    // Shows picture 0 Moscow, 1 Rome, 2 Troitsk, 3 Prague from a file; false
    // when the file does not decode as a picture.
    virtual bool picture(int panel, const std::string& path) = 0;
    // Each failure of the cycle, in words, as it happens: the status panel
    // shows only the latest message, the operator may want them all.
    virtual void failure(const std::string& /*what*/) {}
};

struct CycleClock {
    ClockReading ut;
    ClockReading localDate;
};

// One download cycle: the FTP index files and the storm corrections, then
// the ionosonde table and four ionograms. Keeps the last good values.
class SpaceWeather {
  public:
    SpaceWeather(SpaceWeatherHosts hosts, std::string tmpFolder)
        : hosts_(std::move(hosts)), tmp_(std::move(tmpFolder)) {}

    // Runs every step in order. False when a step failed in a way that ends
    // the cycle (the schedule then stays off until the next button cycle),
    // or when the cycle was cancelled.
    bool runCycle(CycleSink& sink, const CycleClock& clock);

    // May be called from any thread: the running transfer ends within a
    // second and no further step starts. Closing the window must never wait
    // on a server that does not answer. Stays set for good.
    void cancel() { cancel_ = true; }
    bool cancelled() const { return cancel_; }

    void LoadFileStorm(CycleSink& sink, const CycleClock& clock);
    void Ionogrammy(CycleSink& sink, const CycleClock& clock);

    const SpaceWeatherLabels& labels() const { return labels_; }
    // The readers of a cycle over the three index files already in the Tmp
    // folder (DSD.txt, AK.txt, storm-corrections-today.txt), no transfer: for
    // files that came another way (the manual's pictures are made from
    // fixed files). Each reader deletes its file, as in a cycle.
    void ReadIndexFilesInTmp(CycleSink& sink, const CycleClock& clock);
    const std::string& F107Str() const { return F107Str_; }
    const std::string& ApStr() const { return ApStr_; }
    const std::string& KiStr() const { return KiStr_; }
    // The current (Ap, SFI) of the nomogram, when both are numbers.
    std::optional<std::pair<double, double>> nomogramPoint() const;

    // Errors the cycle does not handle end it (and the caller drops them).
    struct CycleEnded : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A file that arrived but is not of its layout (an error page delivered
    // with status 200): its values are not taken, the previous ones stay.
    struct NotRecognised : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

  private:
    void ZagruzkaF107W(const std::string& path);
    void ZagruzkaAK(const std::string& path);
    void ZagruzkaStorm(CycleSink& sink, const CycleClock& clock);
    void Usloviya();
    HttpResult LoadFileInet(CycleSink& sink, const std::string& base, const std::string& fileName,
                            const TransferLimits& limits);
    void stopIfCancelled() const;

    SpaceWeatherHosts hosts_;
    std::string tmp_;
    std::string F107Str_, ApStr_, KiStr_;
    SpaceWeatherLabels labels_;
    CancelFlag cancel_{false};
};

}  // namespace zorvanta
