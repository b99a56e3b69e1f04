#include "spaceweather/download_cycle.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "spaceweather/index_readers.h"

namespace zorvanta {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("не удалось прочитать " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

HttpResult SpaceWeather::LoadFileInet(CycleSink& sink, const std::string& base,
                                      const std::string& fileName) {
    const HttpResult r =
        HttpDownload(base, fileName, tmp_,
                     [&sink](long long got, long long total) { sink.progress(got, total); });
    sink.progress(0, -1);  // back to 0 whether or not the file came
    sink.status(r.statusText);
    return r;
}

void SpaceWeather::ZagruzkaF107W(const std::string& path) {
    const auto day = ReadDailySolarData(readFile(path));
    if (!day) throw std::runtime_error("пустой файл DSD.txt");
    labels_.lbWolf.text = day->lbWolf();
    F107Str_ = day->sfi;
    std::remove(path.c_str());
}

void SpaceWeather::ZagruzkaAK(const std::string& path) {
    ReadGeomagneticIndices(readFile(path), ApStr_, KiStr_);  // throws: the file stays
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
    const auto entry = ReadStormCorrections(readFile(path));
    std::remove(path.c_str());
    // A file without a single line leaves the reader before its own error
    // handling: the cycle ends here.
    if (!entry) throw CycleEnded("пустой файл storm-corrections-today.txt");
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

void SpaceWeather::LoadFileStorm(CycleSink& sink, const CycleClock& clock) {
    FtpSession ftp(hosts_.ftpHost, hosts_.ftpPort);
    if (!ftp.connect()) {
        sink.status("Нет соединения с " + hosts_.ftpHost);
        sink.status("Нет соединения с " + hosts_.webBase);
    } else {
        bool goOn = true;
        try {
            sink.status("Загрузка " + upper("DSD.txt"));
            ftp.download("/pub/latest", "DSD.txt", tmp_);
            ZagruzkaF107W(tmp_ + "/DSD.txt");
            sink.labels(labels_);
        } catch (const std::exception&) {
            sink.status("Ошибка ФТП");
            ftp.disconnect();
            goOn = false;  // the geomagnetic and storm files wait for the next cycle
        }
        if (!goOn) return;
        try {
            sink.status("Загрузка " + upper("AK.txt"));
            ftp.download("/pub/latest", "AK.txt", tmp_);
            ZagruzkaAK(tmp_ + "/AK.txt");
        } catch (const std::exception&) {
            ftp.disconnect();  // silently; the storm corrections still come
        }
    }
    const std::string storm = "storm-corrections-today.txt";
    sink.status("Загрузка " + storm);
    if (LoadFileInet(sink, hosts_.webBase, storm).ok) ZagruzkaStorm(sink, clock);
    sink.progress(0, -1);
}

void SpaceWeather::Ionogrammy(CycleSink& sink, const CycleClock& clock) {
    const int year = clock.ut.year;
    const std::string table = IonosondeTableName(clock.ut, year);
    if (LoadFileInet(sink, hosts_.ionosondeServer + "/Moscow/data/", table).ok) {
        const std::string path = tmp_ + "/" + table;
        const auto lines = TextLines(readFile(path));
        if (lines.size() < 24) {
            sink.ionosondeTable(lines);  // what was appended stays
            throw CycleEnded("в таблице ионозонда меньше 24 строк");
        }
        sink.ionosondeTable(std::vector<std::string>(lines.begin(), lines.begin() + 24));
        std::remove(path.c_str());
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
        if (!LoadFileInet(sink, f.base, f.name).ok) continue;  // the picture keeps what it showed
        const std::string path = tmp_ + "/" + f.name;
        if (!sink.picture(f.panel, path))
            throw CycleEnded("файл " + f.name + " не является изображением");
        std::remove(path.c_str());
    }
}

bool SpaceWeather::runCycle(CycleSink& sink, const CycleClock& clock) {
    try {
        LoadFileStorm(sink, clock);
        Ionogrammy(sink, clock);
        return true;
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
