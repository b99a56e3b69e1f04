#include "spaceweather/download_cycle.h"

#include <algorithm>
#include <cstdio>

#include "spaceweather/index_readers.h"

namespace zorvanta {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void SpaceWeather::stopIfCancelled() const {
    if (cancel_) throw CycleEnded("загрузка прервана");
}

HttpResult SpaceWeather::LoadFileInet(CycleSink& sink, const std::string& base,
                                      const std::string& fileName, const TransferLimits& limits) {
    stopIfCancelled();
    const HttpResult r = HttpDownload(
        base, fileName, tmp_,
        [&sink](long long got, long long total) { sink.progress(got, total); }, limits, &cancel_);
    stopIfCancelled();
    // Reset after every transfer, failed or not: a finished transfer leaves no bar behind.
    sink.progress(0, -1);
    sink.status(r.statusText);
    if (!r.ok) sink.failure(fileName + ": " + r.statusText);
    return r;
}

void SpaceWeather::ZagruzkaF107W(const std::string& path) {
    const auto day = ReadDailySolarData(ReadTextLines(path, kIndexFileLines));
    if (!day) {
        std::remove(path.c_str());
        throw NotRecognised("DSD.txt: получен не файл ежедневных солнечных данных");
    }
    labels_.lbWolf.text = day->lbWolf();
    F107Str_ = day->sfi;
    std::remove(path.c_str());
}

void SpaceWeather::ZagruzkaAK(const std::string& path) {
    // A field that is not a number throws; the values before it stay set and
    // the caller removes the file.
    ReadGeomagneticIndices(ReadTextLines(path, kIndexFileLines), ApStr_, KiStr_);
    std::remove(path.c_str());
}

void SpaceWeather::Usloviya() {
    labels_.lbOcenka.text.clear();
    const ColouredText estimate = zorvanta::Usloviya(RealNumber(ApStr_), RealNumber(F107Str_));
    labels_.lbOcenka.text = estimate.text;
    if (!estimate.text.empty()) labels_.lbOcenka.colour = estimate.colour;
}

void SpaceWeather::ZagruzkaStorm(CycleSink& sink, const CycleClock& clock) {
    const std::string path = tmp_ + "/storm-corrections-today.txt";
    const auto entry = ReadStormCorrections(ReadTextLines(path, kIndexFileLines));
    std::remove(path.c_str());
    // A file without a single line leaves the reader before its own error
    // handling: the cycle ends here.
    if (!entry) throw CycleEnded("пустой файл storm-corrections-today.txt");
    // An error page delivered as the file: the labels keep what they show.
    if (!IsStormCorrectionLayout(*entry)) {
        sink.failure("storm-corrections-today.txt: получен не файл поправок");
        return;
    }
    try {
        labels_.lbAp.text = GeomagneticLine(entry->hour, clock.ut.day, clock.ut.month,
                                            clock.ut.year, ApStr_, KiStr_);
        labels_.WolFSprav.text = labels_.lbWolf.text;
        labels_.lbApKi.text = "Ар=" + ApStr_ + "; Ki=" + KiStr_;
        labels_.lbApKi.visible = labels_.WolFSprav.visible = true;
        Usloviya();
        const ColouredText state = IonosphereState(WholeNumber(entry->activity));
        labels_.lbApSost.text = state.text;
        labels_.lbApSost.colour = state.colour;
        for (SwLabel* l : {&labels_.lbApSost, &labels_.lbAp, &labels_.lbUsloviya, &labels_.lbOcenka,
                           &labels_.lbWolf})
            l->visible = true;
    } catch (const std::exception&) {
        labels_.lbAp.text = "Индекс геомагнитной активности: Нет данных";
        labels_.lbApSost.text = "Нет данных";
    }
    sink.labels(labels_);
}

void SpaceWeather::ReadIndexFilesInTmp(CycleSink& sink, const CycleClock& clock) {
    try {
        ZagruzkaF107W(tmp_ + "/DSD.txt");
        sink.labels(labels_);
        ZagruzkaAK(tmp_ + "/AK.txt");
        ZagruzkaStorm(sink, clock);
    } catch (const std::exception& e) {
        sink.failure(e.what());
    }
}

void SpaceWeather::LoadFileStorm(CycleSink& sink, const CycleClock& clock) {
    stopIfCancelled();
    // One connection and one login for both index files; it is closed
    // (QUIT) when this step ends, whatever happened.
    FtpSession ftp(hosts_.ftpHost, hosts_.ftpPort, &cancel_);
    if (!ftp.connect(kTextLimits)) {
        stopIfCancelled();
        sink.status("Нет соединения с " + hosts_.ftpHost);
        sink.status("Нет соединения с " + hosts_.webBase);
        sink.failure("Нет соединения с " + hosts_.ftpHost);
    } else {
        bool goOn = true;
        try {
            sink.status("Загрузка " + upper("DSD.txt"));
            ftp.download("/pub/latest", "DSD.txt", tmp_, kTextLimits);
            ZagruzkaF107W(tmp_ + "/DSD.txt");
            sink.labels(labels_);
        } catch (const NotRecognised& e) {
            // The transfer worked; only this file's content is not taken.
            sink.failure(e.what());
        } catch (const std::exception& e) {
            stopIfCancelled();
            sink.status("Ошибка ФТП");
            sink.failure(std::string("DSD.txt: ошибка ФТП (") + e.what() + ")");
            ftp.disconnect();
            std::remove((tmp_ + "/DSD.txt").c_str());  // a file that could not be read is not kept
            goOn = false;  // the geomagnetic and storm files wait for the next cycle
        }
        if (!goOn) return;
        try {
            sink.status("Загрузка " + upper("AK.txt"));
            ftp.download("/pub/latest", "AK.txt", tmp_, kTextLimits);
            ZagruzkaAK(tmp_ + "/AK.txt");
        } catch (const std::exception& e) {
            sink.failure(std::string("AK.txt: ") + e.what());
            ftp.disconnect();  // the storm corrections still come
            std::remove((tmp_ + "/AK.txt").c_str());
        }
        ftp.disconnect();
    }
    const std::string storm = "storm-corrections-today.txt";
    sink.status("Загрузка " + storm);
    if (LoadFileInet(sink, hosts_.webBase, storm, kTextLimits).ok) ZagruzkaStorm(sink, clock);
}

void SpaceWeather::Ionogrammy(CycleSink& sink, const CycleClock& clock) {
    const int year = clock.ut.year;
    const std::string table = IonosondeTableName(clock.ut, year);
    if (LoadFileInet(sink, hosts_.ionosondeServer + "/Moscow/data/", table, kTextLimits).ok) {
        const std::string path = tmp_ + "/" + table;
        // Only the 24 lines the panel shows are read, each cut to a width
        // the panel can show.
        const auto all = ReadTextLines(path, kSoundingTableLines);
        std::remove(path.c_str());
        const std::vector<std::string> lines(
            all.begin(), all.begin() + static_cast<std::ptrdiff_t>(
                                           std::min(all.size(), kIonosondeTableLines.maxLines)));
        const bool isTable = IsIonosondeTableLayout(lines);
        if (!isTable) {
            // An error page: the panel keeps the last table; the pictures still come.
            sink.failure(table + ": получена не таблица ионозонда");
        } else {
            sink.soundingTable(all);
            sink.ionosondeTable(lines);  // a short table: what was appended stays
        }
        if (isTable && lines.size() < 24) {
            sink.failure("в таблице ионозонда меньше 24 строк");
            throw CycleEnded("в таблице ионозонда меньше 24 строк");
        }
    }
    struct Fetch {
        std::string base, name;
        int panel;
    };
    const Fetch fetches[] = {
        {hosts_.ionosondeServer + "/Moscow/", "latest.gif", 0},
        {hosts_.ionosondeServer + "/Roma/", "latest.gif", 1},
        {hosts_.troitskServer + "/IonoGIF.secure/",
         IonogramFileNameLate("MO155_", clock.ut, clock.localDate, year), 2},
        {hosts_.pragueServer + "/IonoGIF.secure/",
         IonogramFileName("PQ052_", clock.ut, clock.localDate, year), 3},
    };
    for (const Fetch& f : fetches) {
        // A failed fetch: the picture keeps what it showed.
        if (!LoadFileInet(sink, f.base, f.name, kPictureLimits).ok) continue;
        const std::string path = tmp_ + "/" + f.name;
        const bool shown = sink.picture(f.panel, path);
        std::remove(path.c_str());
        if (!shown) {
            sink.failure("файл " + f.name + " не является изображением");
            throw CycleEnded("файл " + f.name + " не является изображением");
        }
    }
}

bool SpaceWeather::runCycle(CycleSink& sink, const CycleClock& clock) {
    try {
        LoadFileStorm(sink, clock);
        Ionogrammy(sink, clock);
        return !cancel_;
    } catch (const std::exception&) {
        return false;  // an unhandled error ends the cycle silently
    }
}

std::optional<std::pair<double, double>> SpaceWeather::nomogramPoint() const {
    try {
        return std::make_pair(RealNumber(ApStr_), RealNumber(F107Str_));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace zorvanta
