<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>Zorvanta</name>
    <message>
        <source>Zorvanta КВ диапазона. v 6.0.0.2 от 08.10.2017</source>
        <translation>Zorvanta HF band. v 6.0.0.2 of 08.10.2017</translation>
    </message>
    <message>
        <source>Рассчитать</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Рекомендации</source>
        <translation>Recommendations</translation>
    </message>
    <message>
        <source>Ошибка расчета:</source>
        <translation>Calculation error:</translation>
    </message>
    <message>
        <source>Расчет для дальности %1 км</source>
        <translation>Calculation for a distance of %1 km</translation>
    </message>
    <message>
        <source>%1 (%2 МГц), %3 UT</source>
        <translation>%1 (%2 MHz), %3 UT</translation>
    </message>
    <message>
        <source>МПЧ: %1 МГц</source>
        <translation>MUF: %1 MHz</translation>
    </message>
    <message>
        <source>Частота выше МПЧ: связи по слою F2 нет</source>
        <translation>Frequency above the MUF: no F2 link</translation>
    </message>
    <message>
        <source>Требования выполнены</source>
        <translation>Requirements met</translation>
    </message>
    <message>
        <source>Требуемое соотношение сигнал/шум не достигается</source>
        <translation>Required signal-to-noise ratio not reached</translation>
    </message>
    <message>
        <source>Щелчок — подробный прогноз на этой частоте</source>
        <translation>Click: detailed forecast on this frequency</translation>
    </message>
    <message>
        <source>Нет данных для отображения</source>
        <translation>No data to show</translation>
    </message>
    <message>
        <source>Надежность</source>
        <translation>Reliability</translation>
    </message>
    <message>
        <source>выше МПЧ</source>
        <translation>above MUF</translation>
    </message>
    <message>
        <source>требования выполнены</source>
        <translation>requirements met</translation>
    </message>
    <message>
        <source>&lt;b&gt;Обзор диапазонов&lt;/b&gt;: надежность связи по часам UT на каждом диапазоне при требуемом соотношении сигнал/шум, по трассе и данным последнего прогноза; линия — МПЧ трассы, рамка столбца — текущий час (на сегодняшнюю дату), рамка клетки — требования выполнены.</source>
        <translation>&lt;b&gt;Band overview&lt;/b&gt;: circuit reliability by UT hour on each band at the required signal-to-noise ratio, for the path and data of the last forecast; line: the path's MUF; column frame: the current hour (for today's date); cell frame: requirements met.</translation>
    </message>
    <message>
        <source>Обзор диапазонов</source>
        <translation>Band overview</translation>
    </message>
    <message>
        <source>Надежность в клетках, %</source>
        <translation>Reliability in cells, %</translation>
    </message>
    <message>
        <source>Нажмите «Рассчитать»: обзор строится по той же трассе и тем же данным.</source>
        <translation>Press "Calculate": the overview is built for the same path and the same data.</translation>
    </message>
    <message>
        <source>Нет обзора:</source>
        <translation>No overview:</translation>
    </message>
    <message>
        <source>Обзор недоступен: нет базы ионосферных данных.</source>
        <translation>Overview unavailable: no ionospheric database.</translation>
    </message>
    <message>
        <source>Трасса %1 км, скачков: %2; Rz12 = %3; максимальная МПЧ %4 МГц.</source>
        <translation>Path %1 km, hops: %2; Rz12 = %3; maximum MUF %4 MHz.</translation>
    </message>
    <message>
        <source>Электромагнитная доступность РЭС по соотношению сигнал/шум</source>
        <translation>Electromagnetic availability of the station by signal-to-noise ratio</translation>
    </message>
    <message>
        <source>надежность</source>
        <translation>reliability</translation>
    </message>
    <message>
        <source>Карта покрытия</source>
        <translation>Coverage map</translation>
    </message>
    <message>
        <source>Надежность связи от своего передатчика на рабочей частоте в заданный час UT</source>
        <translation>Circuit reliability from the own transmitter on the working frequency at the given UT hour</translation>
    </message>
    <message>
        <source>ч UT</source>
        <translation>h UT</translation>
    </message>
    <message>
        <source>нет базы ионосферных данных</source>
        <translation>no ionospheric database</translation>
    </message>
    <message>
        <source>расчет…</source>
        <translation>computing…</translation>
    </message>
    <message>
        <source>нет карты:</source>
        <translation>no map:</translation>
    </message>
    <message>
        <source>Расчетные параметры ионосферы в первой точке отражения по ИРИ-2016</source>
        <translation>Computed ionosphere parameters at the first reflection point by IRI-2016</translation>
    </message>
    <message>
        <source>Табличные данные ионозонда "Парус" института прикладной геофизики</source>
        <translation>Tabular data of the "Parus" ionosonde of the Institute of Applied Geophysics</translation>
    </message>
    <message>
        <source>Результаты расчета</source>
        <translation>Calculation results</translation>
    </message>
    <message>
        <source>Данные ИРИ</source>
        <translation>IRI data</translation>
    </message>
    <message>
        <source>Зонд ИПГ</source>
        <translation>IAG sonde</translation>
    </message>
    <message>
        <source>Данные ионозонда "Парус" института прикладной геофизики (г.Москва)</source>
        <translation>Data of the "Parus" ionosonde of the Institute of Applied Geophysics (Moscow)</translation>
    </message>
    <message>
        <source>Зонд Италия</source>
        <translation>Italy sonde</translation>
    </message>
    <message>
        <source>Ионограмма итальянского ионозонда</source>
        <translation>Ionogram of the Italian ionosonde</translation>
    </message>
    <message>
        <source>Зонд Измиран</source>
        <translation>IZMIRAN sonde</translation>
    </message>
    <message>
        <source>Ионограмма дигизонда ИЗМИРАНа (г.Троицк)</source>
        <translation>Ionogram of the IZMIRAN digisonde (Troitsk)</translation>
    </message>
    <message>
        <source>Зонд Прага</source>
        <translation>Prague sonde</translation>
    </message>
    <message>
        <source>Ионограмма пражского дигизонда</source>
        <translation>Ionogram of the Prague digisonde</translation>
    </message>
    <message>
        <source>Солнечная активность и КВ прохождение</source>
        <translation>Solar activity and HF propagation</translation>
    </message>
    <message>
        <source>Сообщение 0F46C5D1:</source>
        <translation>Message 0F46C5D1:</translation>
    </message>
    <message>
        <source>Не найден файл документации.</source>
        <translation>Documentation file not found.</translation>
    </message>
    <message>
        <source>Сообщение DE0D57ED:</source>
        <translation>Message DE0D57ED:</translation>
    </message>
    <message>
        <source>Описание программы</source>
        <translation>Program manual</translation>
    </message>
    <message>
        <source>ИЗМИРАН</source>
        <translation>IZMIRAN</translation>
    </message>
    <message>
        <source>Институт прикладной геофизики имени академика Е. К. Федорова</source>
        <translation>Fedorov Institute of Applied Geophysics</translation>
    </message>
    <message>
        <source>Номограмма определения условий прохождения радиоволн по солнечной и геомагнитной активности</source>
        <translation>Nomogram of radio propagation conditions by solar and geomagnetic activity</translation>
    </message>
    <message>
        <source>Индекс Ap — суточная мера геомагнитной активности (0–400); Kp — трехчасовой индекс (0–9). Поток F10.7 — радиоизлучение Солнца на волне 10,7 см в единицах sfu: чем он выше, тем выше МПЧ.</source>
        <translation>The Ap index is the daily measure of geomagnetic activity (0–400); Kp is the three-hour index (0–9). The F10.7 flux is the Sun's radio emission at 10.7 cm in sfu: the higher it is, the higher the MUF.</translation>
    </message>
    <message>
        <source>Справочники</source>
        <translation>References</translation>
    </message>
    <message>
        <source>Zorvanta</source>
        <translation>Zorvanta</translation>
    </message>
    <message>
        <source>Долгосрочный прогноз прохождения КВ-радиоволн между двумя станциями: МПЧ слоя F2, соотношение сигнал/шум и надежность связи по часам суток.</source>
        <translation>Long-term forecast of HF propagation between two stations: the F2 layer's MUF, the signal-to-noise ratio and the circuit reliability by hour of the day.</translation>
    </message>
    <message>
        <source>(Рекомендации Международного Союза Электросвязи  (ITU-R) Р.1240, Р.533)</source>
        <translation>(Recommendations of the International Telecommunication Union (ITU-R) P.1240, P.533)</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Проверить обновление на сайте изготовителя</source>
        <translation>Check for updates on the maker's site</translation>
    </message>
    <message>
        <source>Данные, которыми пользуется программа</source>
        <translation>Data the program uses</translation>
    </message>
    <message>
        <source>Коэффициенты ионосферной модели (карты ITU-R P.1239 URSI-88 и CCIR) и индексы ig_rz.dat, apf107.dat — из открытого распространения модели International Reference Ionosphere (irimodel.org), свободное использование со ссылкой на источник; устанавливаются пользователем в папку DATA.</source>
        <translation>The ionospheric model's coefficients (ITU-R P.1239 URSI-88 and CCIR maps) and the indices ig_rz.dat, apf107.dat come from the open distribution of the International Reference Ionosphere model (irimodel.org), free to use with attribution; the user installs them in the DATA folder.</translation>
    </message>
    <message>
        <source>Главное магнитное поле IGRF-14 — IAGA, свободное использование.</source>
        <translation>Main magnetic field IGRF-14: IAGA, free to use.</translation>
    </message>
    <message>
        <source>Контуры стран — Natural Earth, общественное достояние.</source>
        <translation>Country outlines: Natural Earth, public domain.</translation>
    </message>
    <message>
        <source>Список префиксов позывных — по файлу стран cty.dat, свободное использование со ссылкой на источник.</source>
        <translation>Call-sign prefix list: from the country file cty.dat, free to use with attribution.</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Файлы ig_rz.dat и apf107.dat: данные по %1.%2</source>
        <translation>Files ig_rz.dat and apf107.dat: data up to %1.%2</translation>
    </message>
    <message>
        <source>Индексы ig_rz.dat: по %1.%2</source>
        <translation>Indices ig_rz.dat: up to %1.%2</translation>
    </message>
    <message>
        <source>Файла индексов ig_rz.dat нет: модель берет встроенный прогноз солнечного цикла</source>
        <translation>No index file ig_rz.dat: the model takes its built-in solar cycle forecast</translation>
    </message>
    <message>
        <source>Поток F10.7 apf107.dat: по %1</source>
        <translation>F10.7 flux apf107.dat: up to %1</translation>
    </message>
    <message>
        <source>Выбор корреспондента</source>
        <translation>Choice of correspondent</translation>
    </message>
    <message>
        <source>Характеристики аппаратуры</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>Выполняемые действия</source>
        <translation>Current activity</translation>
    </message>
    <message>
        <source>Интернет подключен</source>
        <translation>Internet connected</translation>
    </message>
    <message>
        <source>Интернет отключен!</source>
        <translation>Internet disconnected!</translation>
    </message>
    <message>
        <source>Панели окна</source>
        <translation>Window panels</translation>
    </message>
    <message>
        <source>Исправлено:</source>
        <translation>Corrected:</translation>
    </message>
    <message>
        <source>Не могу создать папку:</source>
        <translation>Cannot create the folder:</translation>
    </message>
    <message>
        <source>Выполняется долгосрочный прогноз...</source>
        <translation>Long-term forecast running...</translation>
    </message>
    <message>
        <source>Прогноз на сегодня и завтра (UT) по эффективному числу Вольфа из зондирований ионозонда за последние сутки</source>
        <translation>Forecast for today and tomorrow (UT) on the effective sunspot number from the ionosonde soundings of the last day</translation>
    </message>
    <message>
        <source>Исправлено по зондированиям:</source>
        <translation>Corrected by soundings:</translation>
    </message>
    <message>
        <source>Зондирования ионозонда</source>
        <translation>Ionosonde soundings</translation>
    </message>
    <message>
        <source>Таблицы и CSV (*.txt *.csv *.dat);;Все файлы (*)</source>
        <translation>Tables and CSV (*.txt *.csv *.dat);;All files (*)</translation>
    </message>
    <message>
        <source>Зондирования не прочитаны, прежние сохранены.</source>
        <translation>Soundings not read; the previous ones are kept.</translation>
    </message>
    <message>
        <source>Ошибка открытия приложения.</source>
        <translation>Error opening the application.</translation>
    </message>
    <message>
        <source>Не найдена программа для просмотра PDF:</source>
        <translation>No program found to view PDF:</translation>
    </message>
    <message>
        <source>Папка с документом будет открыта:</source>
        <translation>The document's folder will be opened:</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки программы.</source>
        <translation>Could not save the program's settings.</translation>
    </message>
    <message>
        <source>Индекс Ap</source>
        <translation>Ap index</translation>
    </message>
    <message>
        <source>Поток F10.7, sfu</source>
        <translation>F10.7 flux, sfu</translation>
    </message>
    <message>
        <source>Отличное</source>
        <translation>Excellent</translation>
    </message>
    <message>
        <source>Хорошее</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>Удовлетворительное</source>
        <translation>Fair</translation>
    </message>
    <message>
        <source>Плохое</source>
        <translation>Poor</translation>
    </message>
    <message>
        <source>Очень плохое</source>
        <translation>Very poor</translation>
    </message>
    <message>
        <source>Время связи, UT</source>
        <translation>Link time, UT</translation>
    </message>
    <message>
        <source>Сигнал/шум, дБ</source>
        <translation>Signal/noise, dB</translation>
    </message>
    <message>
        <source>Вероятность связи</source>
        <translation>Link probability</translation>
    </message>
    <message>
        <source>Временной отрезок связи</source>
        <translation>Link interval</translation>
    </message>
    <message>
        <source>Ожидаемое соотношение сигнал/шум</source>
        <translation>Expected signal-to-noise ratio</translation>
    </message>
    <message>
        <source>Соотношение Сигнал/шум не соответствет заданному</source>
        <translation>Signal/noise below the required</translation>
    </message>
    <message>
        <source>Соотношение Сигнал/шум соответствет заданному</source>
        <translation>Signal/noise meets the required</translation>
    </message>
    <message>
        <source>Долгосрочный прогноз по слою F2</source>
        <translation>Long-term forecast for the F2 layer</translation>
    </message>
    <message>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>МПЧ по F2</source>
        <translation>MUF by F2</translation>
    </message>
    <message>
        <source>МПЧ по Е</source>
        <translation>MUF by E</translation>
    </message>
    <message>
        <source>МПЧ по F1</source>
        <translation>MUF by F1</translation>
    </message>
    <message>
        <source>МПЧ по Es</source>
        <translation>MUF by Es</translation>
    </message>
    <message>
        <source>Медиана МПЧ F2</source>
        <translation>F2 MUF median</translation>
    </message>
    <message>
        <source>Месячная медиана МПЧ трассы (прогноз без поправки) рядом с исправленным по текущим данным</source>
        <translation>The path's monthly median MUF (forecast without correction) beside the one corrected by current data</translation>
    </message>
    <message>
        <source>Текущие данные</source>
        <translation>Current data</translation>
    </message>
    <message>
        <source>Зондирования…</source>
        <translation>Soundings…</translation>
    </message>
    <message>
        <source>Открыть таблицу зондирований ионозонда или файл CSV</source>
        <translation>Open an ionosonde sounding table or a CSV file</translation>
    </message>
    <message>
        <source>Точность прогноза</source>
        <translation>Forecast accuracy</translation>
    </message>
    <message>
        <source>Напряженность поля</source>
        <translation>Field strength</translation>
    </message>
    <message>
        <source>Сигнал/шум ПРМ</source>
        <translation>Receiver signal/noise</translation>
    </message>
    <message>
        <source>Сигнал на входе</source>
        <translation>Input signal</translation>
    </message>
    <message>
        <source>Данные расчета</source>
        <translation>Calculation data</translation>
    </message>
    <message>
        <source>Углы F2, град</source>
        <translation>F2 angles, deg</translation>
    </message>
    <message>
        <source>Угол E, град</source>
        <translation>E angle, deg</translation>
    </message>
    <message>
        <source>Скачков</source>
        <translation>Hops</translation>
    </message>
    <message>
        <source>Число Вольфа</source>
        <translation>Sunspot number</translation>
    </message>
    <message>
        <source>Печать результатов</source>
        <translation>Print results</translation>
    </message>
    <message>
        <source>Текущее состояние ионосферы</source>
        <translation>Current state of the ionosphere</translation>
    </message>
    <message>
        <source>Текущее состояние ионосферы. Автоматически обновляется через 15 минут при наличии Интернета.</source>
        <translation>Current state of the ionosphere. Updated automatically every 15 minutes when the Internet is available.</translation>
    </message>
    <message>
        <source>W- число Вольфа;  SFI- поток солнечного радиоизлучения</source>
        <translation>W: sunspot number;  SFI: solar radio flux</translation>
    </message>
    <message>
        <source>Индекс геомагнитной активности Ар=</source>
        <translation>Geomagnetic activity index Ap=</translation>
    </message>
    <message>
        <source>Условия распространения РВ:</source>
        <translation>Propagation conditions:</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>Загрузить принудительно</source>
        <translation>Download now</translation>
    </message>
    <message>
        <source>Нет данных</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>Электромагнитная доступность корреспондента по соотношению сигнал/шум</source>
        <translation>Electromagnetic availability of the correspondent by signal-to-noise ratio</translation>
    </message>
    <message>
        <source>Максимальная МПЧ =</source>
        <translation>Maximum MUF =</translation>
    </message>
    <message>
        <source>Доступность связи:</source>
        <translation>Link availability:</translation>
    </message>
    <message>
        <source>Соотношение Сигнал/Шум на рабочей частоте по слою F2</source>
        <translation>Signal/noise ratio on the working frequency by the F2 layer</translation>
    </message>
    <message>
        <source>Вероятность связи с заданными требованиями</source>
        <translation>Probability of a link with the given requirements</translation>
    </message>
    <message>
        <source>Медиана</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Получено в</source>
        <translation>Received at</translation>
    </message>
    <message>
        <source>Обновлено в</source>
        <translation>Updated at</translation>
    </message>
    <message>
        <source>(нет подключения к Интернету)</source>
        <translation>(no Internet connection)</translation>
    </message>
    <message>
        <source>Ошибки последнего цикла:</source>
        <translation>Errors of the last cycle:</translation>
    </message>
    <message>
        <source>Нет связи с серверами</source>
        <translation>No connection to the servers</translation>
    </message>
    <message>
        <source>Ни одна загрузка последнего цикла не удалась:</source>
        <translation>No download of the last cycle succeeded:</translation>
    </message>
    <message>
        <source>Ожидание загрузки..</source>
        <translation>Waiting for download..</translation>
    </message>
    <message>
        <source>ИНТЕРНЕТ ОТКЛЮЧЕН!!!</source>
        <translation>INTERNET DISCONNECTED!!!</translation>
    </message>
    <message>
        <source>Прогноз прохождения КВ-радиоволн</source>
        <translation>HF propagation forecast</translation>
    </message>
    <message>
        <source>Идет подготовка программы к работе...</source>
        <translation>The program is getting ready...</translation>
    </message>
    <message>
        <source>Гр</source>
        <translation>Deg</translation>
    </message>
    <message>
        <source>Мин</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Мой передатчик</source>
        <translation>My transmitter</translation>
    </message>
    <message>
        <source>Мой позывной</source>
        <translation>My call sign</translation>
    </message>
    <message>
        <source>Широта</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Долгота</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Азимут на корреспондента</source>
        <translation>Bearing to correspondent</translation>
    </message>
    <message>
        <source>Мощность, кВт</source>
        <translation>Power, kW</translation>
    </message>
    <message>
        <source>Антенна</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Коэф. усиления, дБ</source>
        <translation>Gain, dB</translation>
    </message>
    <message>
        <source>Чувствительность приемника, мкВ</source>
        <translation>Receiver sensitivity, µV</translation>
    </message>
    <message>
        <source>Rвх, Ом</source>
        <translation>Rin, Ohm</translation>
    </message>
    <message>
        <source>Характеристика места приема</source>
        <translation>Receiving site</translation>
    </message>
    <message>
        <source>дБ/Вт</source>
        <translation>dB/W</translation>
    </message>
    <message>
        <source>Корреспондент</source>
        <translation>Correspondent</translation>
    </message>
    <message>
        <source>Азимут на передатчик</source>
        <translation>Bearing to transmitter</translation>
    </message>
    <message>
        <source>Класс излучения</source>
        <translation>Emission class</translation>
    </message>
    <message>
        <source>Страна</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Поиск корреспондента по префиксу позывного</source>
        <translation>Find the correspondent by call-sign prefix</translation>
    </message>
    <message>
        <source>Поиск по префиксу</source>
        <translation>Prefix search</translation>
    </message>
    <message>
        <source>Параметры связи</source>
        <translation>Link parameters</translation>
    </message>
    <message>
        <source>Дата связи</source>
        <translation>Link date</translation>
    </message>
    <message>
        <source>Рабочая частота, МГц</source>
        <translation>Working frequency, MHz</translation>
    </message>
    <message>
        <source>Полоса пропускания, Гц</source>
        <translation>Bandwidth, Hz</translation>
    </message>
    <message>
        <source>Требуемое соотношение сигнал/шум, дБ</source>
        <translation>Required signal-to-noise ratio, dB</translation>
    </message>
    <message>
        <source>Требуемая надежность связи [0.1, 0.5 - средняя, 0.9 - высокая]</source>
        <translation>Required circuit reliability [0.1, 0.5 medium, 0.9 high]</translation>
    </message>
    <message>
        <source>Из модели ИРИ</source>
        <translation>From the IRI model</translation>
    </message>
    <message>
        <source>Вручную</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Расчетная дальность</source>
        <translation>Computed distance</translation>
    </message>
    <message>
        <source>Зона молчания, км</source>
        <translation>Skip zone, km</translation>
    </message>
    <message>
        <source>Прогноз долгосрочный (Enter в любом поле)</source>
        <translation>Long-term forecast (Enter in any field)</translation>
    </message>
    <message>
        <source>не удалось открыть</source>
        <translation>could not open</translation>
    </message>
    <message>
        <source>таблица ионозонда не прочитана:</source>
        <translation>ionosonde table not read:</translation>
    </message>
    <message>
        <source>текущие данные не применяются: прогноз не на сегодня и не на завтра (UT)</source>
        <translation>current data not applied: the forecast is not for today or tomorrow (UT)</translation>
    </message>
    <message>
        <source>текущие данные не применяются: нет модели в процессе программы</source>
        <translation>current data not applied: no model in the program's process</translation>
    </message>
    <message>
        <source>текущие данные не применяются:</source>
        <translation>current data not applied:</translation>
    </message>
    <message>
        <source>Прогноз исправлен:</source>
        <translation>Forecast corrected:</translation>
    </message>
    <message>
        <source>Москва</source>
        <translation>Moscow</translation>
    </message>
    <message>
        <source>ОШИБКА!</source>
        <translation>ERROR!</translation>
    </message>
    <message>
        <source>ПРЕДУПРЕЖДЕНИЕ!</source>
        <translation>WARNING!</translation>
    </message>
    <message>
        <source>Закончить работу с программой?</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>Язык окна / Window language:</source>
        <translation>Window language:</translation>
    </message>
    <message>
        <source>Выбор не сохранен:</source>
        <translation>Choice not saved:</translation>
    </message>
    <message>
        <source>Со следующего запуска / From the next start</source>
        <translation>From the next start</translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Весь мир</source>
        <translation>Whole world</translation>
    </message>
    <message>
        <source>Показать всю карту (карту можно двигать, удерживая левую кнопку мыши)</source>
        <translation>Show the whole map (drag the map with the left mouse button)</translation>
    </message>
    <message>
        <source>Раскрасить карту</source>
        <translation>Colour the map</translation>
    </message>
    <message>
        <source>Терминатор</source>
        <translation>Terminator</translation>
    </message>
    <message>
        <source>Отключить/включить линию терминатора</source>
        <translation>Switch the terminator line off/on</translation>
    </message>
    <message>
        <source>Страна:</source>
        <translation>Country:</translation>
    </message>
    <message>
        <source>префикс не найден</source>
        <translation>prefix not found</translation>
    </message>
    <message>
        <source>Ошибка расчета!</source>
        <translation>Calculation error!</translation>
    </message>
    <message>
        <source>F МГц</source>
        <translation>F MHz</translation>
    </message>
    <message>
        <source>F2 МПЧ-ОРЧ</source>
        <translation>F2 MUF-OWF</translation>
    </message>
    <message>
        <source>ОРЧ</source>
        <translation>OWF</translation>
    </message>
    <message>
        <source>Ео</source>
        <translation>Eo</translation>
    </message>
    <message>
        <source>F раб</source>
        <translation>F work</translation>
    </message>
    <message>
        <source>МПЧ изм</source>
        <translation>MUF meas</translation>
    </message>
    <message>
        <source>Причина:</source>
        <translation>Reason:</translation>
    </message>
    <message>
        <source>дБ</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Соотношение Сигнал/Шумы приемника на рабочей частоте по слою F2</source>
        <translation>Signal/receiver noise ratio on the working frequency by the F2 layer</translation>
    </message>
    <message>
        <source>модель ионосферы не дала результата</source>
        <translation>the ionosphere model gave no result</translation>
    </message>
    <message>
        <source>нет частоты</source>
        <translation>no frequency</translation>
    </message>
    <message>
        <source>ошибка расчета</source>
        <translation>calculation error</translation>
    </message>
    <message>
        <source>Рекомендации по ведению связи.</source>
        <translation>Recommendations for the link.</translation>
    </message>
    <message>
        <source>Время, UT</source>
        <translation>Time, UT</translation>
    </message>
    <message>
        <source>Сигнал/шум</source>
        <translation>Signal/noise</translation>
    </message>
    <message>
        <source>Задано</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>Вероятность</source>
        <translation>Probability</translation>
    </message>
    <message>
        <source>Недопустимая операция с плавающей точкой</source>
        <translation>Invalid floating-point operation</translation>
    </message>
    <message>
        <source>Модель:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>встроенная компактная модель (нет файлов карт:</source>
        <translation>built-in compact model (no map files:</translation>
    </message>
    <message>
        <source>встроенная компактная модель</source>
        <translation>built-in compact model</translation>
    </message>
    <message>
        <source>карты URSI-88</source>
        <translation>URSI-88 maps</translation>
    </message>
    <message>
        <source>карты CCIR</source>
        <translation>CCIR maps</translation>
    </message>
    <message>
        <source>Индекс:</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>встроенная модель солнечного цикла</source>
        <translation>built-in solar cycle model</translation>
    </message>
    <message>
        <source>F10.7 по Rz12</source>
        <translation>F10.7 from Rz12</translation>
    </message>
    <message>
        <source>F10.7 по apf107.dat</source>
        <translation>F10.7 from apf107.dat</translation>
    </message>
    <message>
        <source>встроенное поле</source>
        <translation>built-in field</translation>
    </message>
    <message>
        <source>поле IGRF14.SHC</source>
        <translation>field IGRF14.SHC</translation>
    </message>
    <message>
        <source>встроенное поле (дата вне IGRF14.SHC)</source>
        <translation>built-in field (date outside IGRF14.SHC)</translation>
    </message>
    <message>
        <source>файл ig_rz.dat (IG12 для foF2</source>
        <translation>file ig_rz.dat (IG12 for foF2</translation>
    </message>
    <message>
        <source>Rz12 для M(3000)F2)</source>
        <translation>Rz12 for M(3000)F2)</translation>
    </message>
    <message>
        <source>Rz12 задан вручную</source>
        <translation>Rz12 set by hand</translation>
    </message>
    <message>
        <source>IG12 по Rz12</source>
        <translation>IG12 from Rz12</translation>
    </message>
    <message>
        <source>встроенный прогноз цикла (дата вне файла ig_rz.dat</source>
        <translation>built-in cycle forecast (date outside the file ig_rz.dat</translation>
    </message>
    <message>
        <source>Нет данных (нет подключения к Интернету)</source>
        <translation>No data (no Internet connection)</translation>
    </message>
    <message>
        <source>Долгосрочный радиопрогноз по слою F2 на %1. Трасса:</source>
        <translation>Long-term radio forecast for the F2 layer on %1. Path:</translation>
    </message>
    <message>
        <source>Максимальная МПЧ = %1 МГц. Время доступности связи по МПЧ:</source>
        <translation>Maximum MUF = %1 MHz. Link availability time by MUF:</translation>
    </message>
    <message>
        <source>Максимальная МПЧ = %1 МГц. Связь на заданной частоте %2 МГц невозможна!</source>
        <translation>Maximum MUF = %1 MHz. No link is possible on the given frequency %2 MHz!</translation>
    </message>
    <message>
        <source>Файл настроек (рядом с программой):</source>
        <translation>Settings file (beside the program):</translation>
    </message>
    <message>
        <source>Файл настроек (в папке пользователя):</source>
        <translation>Settings file (in the user's folder):</translation>
    </message>
    <message>
        <source>еще не записан</source>
        <translation>not written yet</translation>
    </message>
    <message>
        <source>Файлы модели ионосферы ищутся в %1</source>
        <translation>The ionosphere model's files are looked for in %1</translation>
    </message>
    <message>
        <source>Файлы модели ионосферы ищутся сначала в %1, затем в %2</source>
        <translation>The ionosphere model's files are looked for first in %1, then in %2</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>встроенная замена</source>
        <translation>built-in substitute</translation>
    </message>
    <message>
        <source>Карты ccir11…%1.asc:</source>
        <translation>Maps ccir11…%1.asc:</translation>
    </message>
    <message>
        <source>Карты ursi11…%1.asc:</source>
        <translation>Maps ursi11…%1.asc:</translation>
    </message>
    <message>
        <source>%1 из %2 в %3</source>
        <translation>%1 of %2 in %3</translation>
    </message>
    <message>
        <source>ошибок: %1 (список в подсказке)</source>
        <translation>errors: %1 (list in the tool tip)</translation>
    </message>
    <message>
        <source>Текущее время:  UT= %1 %2:%3:%4     МСК=%5 %6:%7:%8</source>
        <translation>Current time:  UT= %1 %2:%3:%4     MSK=%5 %6:%7:%8</translation>
    </message>
    <message>
        <source>Файл данных</source>
        <translation>Data file</translation>
    </message>
    <message>
        <source>не найден</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>Файл данных не найден!!!</source>
        <translation>Data file not found!!!</translation>
    </message>
    <message>
        <source>Файл данных не найден</source>
        <translation>Data file not found</translation>
    </message>
    <message>
        <source>Данные загружены. Ожидание новой загрузки..</source>
        <translation>Data downloaded. Waiting for the next download..</translation>
    </message>
    <message>
        <source>загрузка прервана</source>
        <translation>download interrupted</translation>
    </message>
    <message>
        <source>Индекс геомагнитной активности: Нет данных</source>
        <translation>Geomagnetic activity index: No data</translation>
    </message>
    <message>
        <source>Нет соединения с %1</source>
        <translation>No connection to %1</translation>
    </message>
    <message>
        <source>нет соединения с %1</source>
        <translation>no connection to %1</translation>
    </message>
    <message>
        <source>Загрузка %1</source>
        <translation>Downloading %1</translation>
    </message>
    <message>
        <source>Ошибка ФТП</source>
        <translation>FTP error</translation>
    </message>
    <message>
        <source>Состояние ионосферы - СПОКОЙНОЕ</source>
        <translation>Ionosphere state: QUIET</translation>
    </message>
    <message>
        <source>Состояние ионосферы - НЕУСТОЙЧИВОЕ</source>
        <translation>Ionosphere state: UNSETTLED</translation>
    </message>
    <message>
        <source>Состояние ионосферы - ВОЗМУЩЕННОЕ</source>
        <translation>Ionosphere state: DISTURBED</translation>
    </message>
    <message>
        <source>Состояние ионосферы - СЛАБАЯ МАГНИТНАЯ БУРЯ</source>
        <translation>Ionosphere state: MINOR MAGNETIC STORM</translation>
    </message>
    <message>
        <source>Состояние ионосферы - СРЕДНЯЯ МАГНИТНАЯ БУРЯ</source>
        <translation>Ionosphere state: MODERATE MAGNETIC STORM</translation>
    </message>
    <message>
        <source>Состояние ионосферы - СИЛЬНАЯ МАГНИТНАЯ БУРЯ</source>
        <translation>Ionosphere state: SEVERE MAGNETIC STORM</translation>
    </message>
    <message>
        <source>Файл не принят.</source>
        <translation>File not accepted.</translation>
    </message>
    <message>
        <source>файл больше допустимого</source>
        <translation>file larger than allowed</translation>
    </message>
    <message>
        <source>Получено в %1</source>
        <translation>Received at %1</translation>
    </message>
    <message>
        <source>Обновлено в %1</source>
        <translation>Updated at %1</translation>
    </message>
    <message>
        <source>%1 м</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>DX сейчас</source>
        <translation>DX now</translation>
    </message>
    <message>
        <source>Час</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>текущий</source>
        <translation>current</translation>
    </message>
    <message>
        <source>Только где требование выполнено</source>
        <translation>Only where the requirement is met</translation>
    </message>
    <message>
        <source>DX на карте</source>
        <translation>DX on the map</translation>
    </message>
    <message>
        <source>Длинный путь</source>
        <translation>Long path</translation>
    </message>
    <message>
        <source>Все континенты</source>
        <translation>All continents</translation>
    </message>
    <message>
        <source>Все диапазоны</source>
        <translation>All bands</translation>
    </message>
    <message>
        <source>Европа</source>
        <translation>Europe</translation>
    </message>
    <message>
        <source>Азия</source>
        <translation>Asia</translation>
    </message>
    <message>
        <source>Африка</source>
        <translation>Africa</translation>
    </message>
    <message>
        <source>Антарктида</source>
        <translation>Antarctica</translation>
    </message>
    <message>
        <source>Океания</source>
        <translation>Oceania</translation>
    </message>
    <message>
        <source>Сев. Америка</source>
        <translation>N. America</translation>
    </message>
    <message>
        <source>Юж. Америка</source>
        <translation>S. America</translation>
    </message>
    <message>
        <source>Префикс</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>Континент</source>
        <translation>Continent</translation>
    </message>
    <message>
        <source>Лучший</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Аз°</source>
        <translation>Az°</translation>
    </message>
    <message>
        <source>км</source>
        <translation>km</translation>
    </message>
    <message>
        <source>Расчет…</source>
        <translation>Calculating…</translation>
    </message>
    <message>
        <source>Нет списка</source>
        <translation>No list</translation>
    </message>
    <message>
        <source>Час следует за часами UT</source>
        <translation>The hour follows the UT clock</translation>
    </message>
    <message>
        <source>Точки стран списка «DX сейчас», цвет — лучшая надежность в этот час</source>
        <translation>Points of the countries of the &quot;DX now&quot; list, coloured by their best reliability at that hour</translation>
    </message>
    <message>
        <source>Исправлено</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>Трасса в обратную сторону по большому кругу: 40030 км без короткой дальности, азимуты развернуты на 180°</source>
        <translation>The path the other way round the great circle: 40030 km minus the short distance, bearings turned by 180°</translation>
    </message>
    <message>
        <source>длинный путь</source>
        <translation>long path</translation>
    </message>
    <message>
        <source>требование выполнено</source>
        <translation>requirement met</translation>
    </message>
    <message>
        <source>точка страны совпадает со своим передатчиком</source>
        <translation>the country's point is the own station</translation>
    </message>
    <message>
        <source>%1 UT%2: стран %3, из них с отражением хотя бы на одном диапазоне %4, с выполненным требованием %5. %6</source>
        <translation>%1 UT%2: %3 countries, %4 with a sky wave on at least one band, %5 where the requirement is met. %6</translation>
    </message>
    <message>
        <source>, длинный путь</source>
        <translation>, long path</translation>
    </message>
    <message>
        <source>нет базы ионосферных данных</source>
        <translation>no ionospheric database</translation>
    </message>
</context>
</TS>
