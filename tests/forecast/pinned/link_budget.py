#!/usr/bin/env python3
"""Independent numbers for the pinned forecast tests.

Written from the published formulas (great circle on a 6371 km sphere, the
solar-position fit, ITU-R P.1240 MUF, ITU-R P.533 reflection height, field
strength and absorption, ITU-R P.372 noise and the decile combination of the
reliability library), not from the program's sources. It reads the
reference tables from data/dbPrognoz.sql and prints the expected values as
C++ initialisers for test_pinned_forecast.cpp and test_forecast_engine.cpp.

    python3 tests/forecast/pinned/link_budget.py > /tmp/pinned.txt

The fixed ionosphere of each case is listed below; the test's model double
returns the same hours.
"""

import datetime
import math
import os
import sqlite3
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SQL = os.path.join(HERE, "..", "..", "..", "data", "dbPrognoz.sql")


def f32(v):
    """Round to the nearest IEEE single (the reliability library's storage)."""
    return struct.unpack("f", struct.pack("f", v))[0]


# --- reference tables -------------------------------------------------------

_db = sqlite3.connect(":memory:")
with open(SQL, encoding="utf-8") as f:
    _db.executescript(f.read())


def table_p(dip_class, month):
    return _db.execute(f'SELECT "{month}" FROM Ppogl WHERE Dip=?', (dip_class,)).fetchone()[0]


def table_atnoon(dip_class, month):
    return _db.execute(f'SELECT "{month}" FROM ATnoon WHERE Lat=?', (dip_class,)).fetchone()[0]


def table_lh(over2500, band, season, column):
    name = "Lh_greater2500" if over2500 else "Lh_2500"
    row = _db.execute(f'SELECT "{column}" FROM {name} WHERE Gn=? AND TimeGod=?',
                      (band, season)).fetchone()
    return row[0]


# --- geometry on the sphere -------------------------------------------------

DEG = math.pi / 180


def typed_degrees(deg_text, min_text):
    """Degree and minute fields: the degree field's sign applies to the minutes."""
    neg = deg_text.strip().startswith("-")
    v = abs(float(deg_text)) + float(min_text) / 60
    return -v if neg else v


def chord_distance(la1, lo1, la2, lo2):
    if la1 == la2 and lo1 == lo2:
        return 0.0
    a = (math.cos(la1) * math.cos(lo1), math.cos(la1) * math.sin(lo1), math.sin(la1))
    b = (math.cos(la2) * math.cos(lo2), math.cos(la2) * math.sin(lo2), math.sin(la2))
    h = math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b))) / 2
    return 12742 * math.atan2(h, math.sqrt(abs(1 - h * h)))


def bearing(la1, lo1, la2, lo2):
    if la1 == la2 and lo1 == lo2:
        return 0.0
    dl = lo2 - lo1
    y = math.sin(dl) * math.cos(la2)
    x = math.cos(la1) * math.sin(la2) - math.sin(la1) * math.cos(la2) * math.cos(dl)
    a = math.atan2(y, x)
    return a + 2 * math.pi if a < 0 else a


def destination(la1, lo1, theta, delta):
    la2 = math.asin(math.sin(la1) * math.cos(delta) + math.cos(la1) * math.sin(delta) * math.cos(theta))
    q = (math.cos(delta) - math.sin(la1) * math.sin(la2)) / (math.cos(la1) * math.cos(la2))
    dl = 0.0 if q >= 1 else math.acos(q)
    lo2 = lo1 + dl if theta <= math.pi else lo1 - dl
    if lo2 > math.pi:
        lo2 -= 2 * math.pi
    if lo2 < -math.pi:
        lo2 += 2 * math.pi
    return la2, lo2


def elevation(d, h):
    if d == 0:
        d = 1
    a = d / 12742
    return math.atan(1 / math.tan(a) - (6371 / (6371 + h)) / math.sin(a))


def incidence(delta):
    return math.asin(math.cos(delta) * 6371 / 6481)


# --- the Sun ----------------------------------------------------------------

def sun_zenith(n, t_local, lat, lon):
    d = ((360 - lon) / 15 + t_local) / 24 + n
    f = d + 0.9369
    k1, k2, k3, k4, k6 = 0.017203534, 0.034407068, 0.051610602, 0.068814136, 0.103221204
    decl = (23.256 * math.sin(k1 * (f - 82.242)) + 0.381 * math.sin(k2 * (f - 44.855)) +
            0.167 * math.sin(k3 * (f - 23.355)) - 0.013 * math.sin(k4 * (f + 11.97)) +
            0.011 * math.sin(k6 * (f - 10.41)) + 0.339137)
    g = f - 0.5
    eot = (-7.38 * math.sin(k1 * (g - 4)) - 9.87 * math.sin(k2 * (g + 9)) +
           0.27 * math.sin(k3 * (g - 53)) - 0.2 * math.cos(k4 * (g - 17)))
    c = 0.017453292
    ha = (t_local - 12) * math.pi / 12 + eot * c / 4
    cz = math.sin(lat * c) * math.sin(decl * c) + math.cos(lat * c) * math.cos(decl * c) * math.cos(ha)
    return math.acos(cz) / c


def day_number(year, month, day):
    # The picker's time of day 20:47:56 rounds the count up by one.
    days = (datetime.date(year, month, day) - datetime.date(year - 1, 12, 31)).days
    return round(days + 0.86662217593) - 1


# --- layers -----------------------------------------------------------------

def gyro(lat1_whole, lat2_whole):
    m = (lat1_whole + lat2_whole) / 2
    north = [(0, 10, 1.0), (10, 20, 0.8), (20, 30, 1.0), (30, 35, 1.1), (35, 50, 1.2), (50, 55, 1.3)]
    for lo, hi, v in north:
        if lo <= m < hi:
            return v
    if 55 <= m <= 80:
        return 1.4
    south = [(-10, 0, 1.0), (-15, -10, 1.1), (-30, -15, 1.2), (-35, -30, 1.3), (-50, -35, 1.4),
             (-55, -50, 1.5), (-80, -55, 1.6)]
    for lo, hi, v in south:
        if lo < m <= hi:
            return v
    return 0.0


def _cd(z):
    return 0.74 - 0.591 * z - 0.424 * z ** 2 - 0.090 * z ** 3 + 0.088 * z ** 4 + 0.181 * z ** 5 + 0.096 * z ** 6


def muf_p1240(fh, d, fof2, foe, m3000):
    if foe == 0:
        foe = 0.001
    x = fof2 / foe
    if x <= 2:
        x = 2
    b = (m3000 - 0.124) + (m3000 ** 2 - 4) * (0.0215 + 0.005 * math.sin(7.854 / x - 1.9635))
    dmax = 4780 + (12610 + 2140 / x ** 2 - 49720 / x ** 4 + 688900 / x ** 6) * (1 / b - 0.303)
    return (1 + _cd(1 - 2 * d / dmax) / _cd(1 - 6000 / dmax) * (b - 1)) * fof2 + (1 - d / dmax) * fh / 2


def height_p533(fof2, foe, m3000, d, rz, f):
    """Mirror-reflection height and skip distance, km."""
    if foe == 0:
        foe = 0.5
    x = abs(fof2 / foe)
    xr = abs(f / fof2)
    y = 1.8 if x < 1.8 else x
    dm = 0.18 / (y - 1.4) + 0.096 * (rz - 25) / 150
    hh = 1490 / abs(m3000 + dm) - 316
    g = (-2.102 * xr ** 4 + 19.50 * xr ** 3 - 63.15 * xr ** 2 + 90.47 * xr - 44.73) if xr <= 3.7 else 19.25
    ds = 160 + (hh + 43) * g
    if x > 3.33 and xr >= 1:
        e1 = -0.09707 * xr ** 3 + 0.687 * xr ** 2 - 0.7506 * xr + 0.6
        f1 = (-1.862 * xr ** 4 + 12.95 * xr ** 3 - 32.03 * xr ** 2 + 33.5 * xr - 10.91) if xr <= 1.71 else 1.21 + 0.2 * xr
        a = (d - ds) / (hh + 140)
        a1 = 140 + (hh - 47) * e1
        b1 = 150 + (hh - 17) * f1 - a1
        hr = a1 + b1 * 2.4 ** (-a) if (b1 >= 0 and a >= 0) else a1 + b1
    elif x > 3.33:
        z = max(xr, 0.1)
        df = min(0.115 * d / (z * (hh + 140)), 0.65)
        b = -7.535 * df ** 4 + 15.75 * df ** 3 - 8.834 * df ** 2 - 0.378 * df + 1
        e2 = 0.1906 * z ** 2 + 0.00583 * z + 0.1936
        f2 = 0.645 * z ** 2 + 0.883 * z + 0.162
        a2 = 151 + (hh - 47) * e2
        b2 = 141 + (hh - 24) * f2 - a2
        hr = a2 + b2 * b if b2 >= 0 else a2 + b2
    else:
        j = -0.7126 * y ** 3 + 5.863 * y ** 2 - 16.13 * y + 16.07
        u = 8e-5 * (hh - 80) * (1 + 11 * y ** -2.2) + 1.2e-3 * hh * y ** -3.6
        hr = 115 + hh * j + u * d
    return min(hr, 800.0), ds


# --- table keys -------------------------------------------------------------

def keys(dip, lat, month):
    a = abs(dip)
    dip_class = 70 if a >= 70 else (int(a // 5) * 5 if a >= 10 else 0)
    band = None
    la = abs(lat)
    for lo, name in [(77.5, ">75"), (72.5, "72.5_77.5"), (67.5, "67.5_72.5"), (62.5, "62.5_67.5"),
                     (57.5, "57.5_62.5"), (52.5, "52.5_57.5"), (47.5, "47.5_52.5"), (42.5, "42.5_47.5")]:
        if la >= lo:
            band = name
            break
    season = "w" if month in (1, 2, 11, 12) else ("s" if 5 <= month <= 8 else "e")
    return dip_class, band, season


def lh_column(t):
    if t == 0 or t >= 22:
        return "22_1"
    for lo, hi, name in [(0, 4, "1_4"), (4, 7, "4_7"), (7, 10, "7_10"), (10, 13, "10_13"),
                         (13, 16, "13_16"), (16, 19, "16_19"), (19, 22, "19_22")]:
        if lo <= t < hi:
            return name


# --- reliability library (noise after P.372, deciles after P.533) -----------

MAN_DECILES = {  # row: (Du bands 1..4, Dl bands 1..4)
    1: ((11.9, 11.0, 10.9, 10.5), (9.5, 6.2, 4.2, 7.6)),
    2: ((10.1, 10.0, 8.4, 10.6), (6.2, 5.7, 5.0, 6.5)),
    3: ((10.1, 5.9, 9.0, 7.8), (5.1, 7.5, 4.0, 5.5)),
}
DAY_TO_DAY = [  # (upper limit of R, inclusive?, lower/upper flag 0, lower/upper flag 1)
    (0.8, True, (8, 6), (11, 9)), (1.1, True, (12, 8), (16, 11)), (1.3, True, (13, 12), (17, 12)),
    (1.5, True, (10, 13), (13, 13)), (1.7, True, (8, 12), (11, 12)), (1.9, True, (8, 9), (11, 9)),
    (2.5, True, (8, 9), (11, 9)), (3.5, True, (7, 8), (9, 8)), (5.0, False, (6, 7), (8, 7)),
    (math.inf, True, (5, 7), (7, 7)),
]


def psum(*xs):
    return 10 * math.log10(sum(10 ** (x / 10) for x in xs))


def reliability_library(f, muf, high_lat, b, req, level, p, signal):
    f, muf, b, req, level, p, signal = map(f32, (f, muf, b, req, level, p, signal))
    fgal = f32(52 - 23 * math.log10(f))
    fman = f32(level + 204 + 13.22 - 27.7 * math.log10(f))
    band = 1 if f <= 3.75 else (2 if f <= 7.5 else (3 if f <= 15 else 4))
    du_man, dl_man = MAN_DECILES[2][0][band - 1], MAN_DECILES[2][1][band - 1]
    fa = f32(psum(0.0, fgal, fman))
    du_n = f32(psum(0.0, fgal + 2, fman + du_man) - fa)
    dl_n = f32(fa - psum(0.0, fgal - 2, fman - dl_man))
    r = f32(f / muf)
    for limit, inclusive, flag0, flag1 in DAY_TO_DAY:
        if r < limit or (inclusive and r == limit):
            dsl, dsu = flag1 if high_lat > 0 else flag0
            break
    du_sn = f32(math.sqrt(dl_n ** 2 + dsu ** 2 + 25))
    dl_sn = f32(math.sqrt(du_n ** 2 + dsl ** 2 + 64))
    x = abs(p - 0.5)
    k = f32(math.exp(0.9885 * x * x + 1.342 * x) - 1)
    fa_eff = f32(fa + k * dl_sn) if p >= 0.5 else f32(fa - k * du_sn)
    snr = f32((signal - 120) - fa_eff - 10 * math.log10(b) + 204)
    dd = snr - req
    if dd >= 0:
        rel = 130 - 80 / (dd / dl_sn + 1)
        rel = 99 if rel >= 99 else rel
    else:
        rel = 80 / (-dd / du_sn + 1) - 30
        rel = 1 if rel <= 1 else rel
    return snr, f32(f32(rel) * 0.01)


# --- the forecast -----------------------------------------------------------

class Case:
    def __init__(self, name, coords, date, frab, tables, dip, rz=60, power=0.1, gt=2, gr=2,
                 bandwidth=3000, required=48, reliability=0.8, noise=-140.42):
        self.__dict__.update(locals())


def interval_time(muf, frab, min_muf):
    bounds = []
    if frab < min_muf:
        return [0, 24]
    if muf[0] > frab > min_muf:
        bounds.append(0)
    for i in range(1, 25):
        m0, m1 = muf[i - 1], muf[i]
        if m0 < frab < m1 or m1 < frab < m0:
            t = (i - 1) + (frab - m0) / (m1 - m0)
            if 0 < t < 24:
                bounds.append(t)
    if frab < muf[24]:
        bounds.append(24)
    return bounds


def lerp(t, h0, a, b):
    return a + (b - a) * (t - h0)


def run(case):
    c = case.coords
    lat1, lon1 = typed_degrees(c[0], c[1]) * DEG, typed_degrees(c[2], c[3]) * DEG  # correspondent
    lat2, lon2 = typed_degrees(c[4], c[5]) * DEG, typed_degrees(c[6], c[7]) * DEG  # transmitter
    full = float(round(chord_distance(lat1, lon1, lat2, lon2)))
    az_rx = bearing(lat1, lon1, lat2, lon2)
    az_tx = bearing(lat2, lon2, lat1, lon1)
    n = 1 if full <= 3000 else math.trunc(full / 3000) + 1
    hop = full / n
    year, month, day = case.date
    dn = day_number(year, month, day)
    fh = gyro(float(c[0]), float(c[4]))
    rz = case.rz
    frab = case.frab

    def hours(table):
        out = []
        for m3, fo, fe in table:
            out.append([m3, fo, fe, muf_p1240(fh, hop, fo, fe, m3)])
        return out

    if n == 1:
        pts = [destination(lat1, lon1, az_rx, (full / 2) / 6371.302)]
        merged = hours(case.tables[0])
        seconds = []
    else:
        theta = (hop / 2) / 6371.302
        pts = [destination(lat1, lon1, az_rx, theta), destination(lat2, lon2, az_tx, theta)]
        first, second = hours(case.tables[0]), hours(case.tables[1])
        merged = [b if a[3] >= b[3] else a for a, b in zip(first, second)]
        seconds = second
    lat_otr, lon_otr = pts[-1][0] / DEG, pts[-1][1] / DEG
    dip_class, band, season = keys(case.dip, lat_otr, month)
    noon = sun_zenith(dn, 12, lat_otr, lon_otr)
    mufs = [h[3] for h in merged]
    max_muf = max(mufs)
    min_muf = min(mufs)
    bounds = interval_time(mufs, frab, min_muf)

    lat_prm = f32(typed_degrees(c[0], c[1]))
    points = []
    for m in range(len(bounds) // 2):
        a, b = bounds[2 * m], bounds[2 * m + 1]
        s, e = math.floor(a), math.ceil(b)
        for h in range(s, e + 1):
            if h <= a:
                t = a
                v = [lerp(t, s, merged[s][i], merged[s + 1][i]) for i in range(4)] if s < 24 else merged[24]
            elif h < b:
                t = h
                v = merged[h]
            else:
                t = b
                v = [lerp(t, e - 1, merged[e - 1][i], merged[e][i]) for i in range(4)]
            m3, fo, fe, mu = v
            hr, _ = height_p533(fo, fe, m3, hop, rz, frab)
            delta = elevation(hop, hr)
            # Link budget of n hops.
            slant = 12742 * n * math.sin(hop / 12742) / math.cos(hop / 12742 + delta)
            p = table_p(dip_class, month)
            atn = table_atnoon(dip_class, month)
            lh = table_lh(hop > 2500, band, season, lh_column(t)) if lat_otr > 42.5 else 0.0
            inc = incidence(elevation(hop, 110))
            x = min(frab * math.cos(inc) / fe, 2.2)
            phi = (4.1755 * x ** 4 - 5.6891 * x ** 3 + 2.9015 * x ** 2 + 0.0455 * x + 0.3806 if x < 1 else
                   2.3055 * x ** 4 - 16.399 * x ** 3 + 43.556 * x ** 2 - 51.403 * x + 23.91)
            # The D layer follows the Sun over the control point: its local mean time.
            chi = min(sun_zenith(dn, t + lon_otr / 15, lat_otr, lon_otr), 102.0)
            chi_ut = min(sun_zenith(dn, t, lat_otr, lon_otr), 102.0)
            fchi = max(math.cos(0.881 * chi * DEG) ** p, 0.02)
            fnoon = max(math.cos(0.881 * noon * DEG) ** p, 0.02)
            li = n * (1 + 0.0067 * rz) / math.cos(inc) / (frab + fh) ** 2 * atn * (fchi / fnoon) * phi
            lb = 32.45 + 20 * math.log10(frab) + 20 * math.log10(slant) - case.gt + li + 9.9 + lh
            e_field = 136.6 + 10 * math.log10(case.power) + 20 * math.log10(frab) - lb
            pr = e_field + case.gr - 20 * math.log10(frab) - 107.2
            # The S/N exceeded with the required reliability; the circuit
            # reliability of the median S/N (the library asked at p = 0.5).
            high = 1.0 if lat_prm > 60 else 0.0
            snr, _ = reliability_library(frab, mu, high, case.bandwidth, case.required,
                                         case.noise, case.reliability, pr + 120)
            _, rel = reliability_library(frab, mu, high, case.bandwidth, case.required,
                                         case.noise, 0.5, pr + 120)
            points.append(dict(t=t, slant=slant, chi=chi, chi_ut=chi_ut, li=li, lb=lb, pr=pr,
                               snr=snr, rel=rel, lh=lh))
    return dict(full=full, hops=n, hop=hop, az_tx=az_tx, az_rx=az_rx, points=points, pts=pts,
                lat_otr=lat_otr, lon_otr=lon_otr, day=dn, fh=fh, noon=noon, bounds=bounds,
                mufs=mufs, max_muf=max_muf, dip_class=dip_class, band=band, season=season,
                seconds=seconds)


# --- the fixed ionospheres (M(3000)F2, foF2, foE per UT hour 0 … 24) --------

MAY_MIDPOINT = [  # a May day at 54° N 42° E: local noon near 09 UT
    (3.30, 4.6, 0.40), (3.28, 4.4, 0.40), (3.25, 4.5, 1.10), (3.20, 5.0, 1.80), (3.15, 5.6, 2.40),
    (3.10, 6.1, 2.80), (3.05, 6.5, 3.10), (3.00, 6.8, 3.30), (2.98, 7.0, 3.40), (2.97, 7.1, 3.45),
    (2.98, 7.2, 3.40), (3.00, 7.2, 3.30), (3.02, 7.1, 3.10), (3.05, 7.0, 2.80), (3.08, 6.9, 2.40),
    (3.10, 6.8, 1.90), (3.12, 6.7, 1.30), (3.14, 6.5, 0.70), (3.16, 6.2, 0.40), (3.18, 5.9, 0.40),
    (3.20, 5.5, 0.40), (3.22, 5.2, 0.40), (3.25, 4.9, 0.40), (3.28, 4.7, 0.40), (3.30, 4.6, 0.40),
]

MAY_NEAR_RX = [  # first control point, 47° N 55° E: a strong evening F2 layer
    (3.10, 5.0, 0.40), (3.08, 4.7, 0.40), (3.05, 4.6, 0.90), (3.00, 5.2, 1.60), (2.95, 6.0, 2.20),
    (2.90, 6.9, 2.70), (2.85, 7.6, 3.00), (2.82, 8.1, 3.20), (2.80, 8.4, 3.35), (2.80, 8.6, 3.40),
    (2.82, 8.7, 3.35), (2.85, 8.8, 3.25), (2.88, 8.9, 3.05), (2.90, 9.0, 2.75), (2.92, 9.1, 2.35),
    (2.94, 9.0, 1.85), (2.96, 8.8, 1.25), (2.98, 8.5, 0.70), (3.00, 8.0, 0.40), (3.02, 7.4, 0.40),
    (3.04, 6.8, 0.40), (3.06, 6.2, 0.40), (3.08, 5.7, 0.40), (3.09, 5.3, 0.40), (3.10, 5.0, 0.40),
]

MAY_NEAR_TX = [  # second control point, 28° S 111° E: late autumn, local noon near 04:30 UT
    (3.00, 9.0, 2.60), (2.95, 9.6, 2.95), (2.92, 10.0, 3.15), (2.90, 10.2, 3.25), (2.90, 10.3, 3.25),
    (2.92, 10.2, 3.15), (2.95, 10.0, 2.95), (2.98, 9.6, 2.60), (3.00, 9.0, 2.10), (3.04, 8.2, 1.40),
    (3.08, 7.2, 0.70), (3.12, 6.2, 0.40), (3.15, 5.3, 0.40), (3.18, 4.6, 0.40), (3.20, 4.1, 0.40),
    (3.22, 3.8, 0.40), (3.22, 3.6, 0.40), (3.20, 3.6, 0.40), (3.18, 3.9, 0.40), (3.15, 4.5, 0.40),
    (3.12, 5.4, 0.80), (3.08, 6.4, 1.40), (3.05, 7.4, 1.90), (3.02, 8.2, 2.30), (3.00, 9.0, 2.60),
]

SINGLE = Case("single hop", ("51", "28", "45", "54", "55", "32", "37", "35"), (2017, 5, 3), 3.5,
              [MAY_MIDPOINT], dip=68)
# Saratov to Perth, typed with a signed southern latitude: four hops.
MULTI = Case("multi hop", ("51", "28", "45", "54", "-31", "57", "115", "52"), (2017, 5, 3), 14.0,
             [MAY_NEAR_RX, MAY_NEAR_TX], dip=-57.3, power=10.0, required=3)


# --- the engine tests' winter day (a cosine day, as the test builds it) -----

def winter_day(scale):
    out = []
    for h in range(25):
        day = math.cos((h - 10) * math.pi / 12)
        out.append((3.0 + 0.3 * max(0.0, day), scale * (5.5 + 2.5 * day), max(0.45, 2.4 * day)))
    return out


def engine_mufs():
    # Moscow–Saratov, 711 km, mean whole latitude 53° (1.3 MHz).
    single = [muf_p1240(1.3, 711, fo, fe, m3) for m3, fo, fe in winter_day(1.0)]
    c = ("13", "45", "100", "30", "55", "32", "37", "35")
    lat1, lon1 = typed_degrees(c[0], c[1]) * DEG, typed_degrees(c[2], c[3]) * DEG
    lat2, lon2 = typed_degrees(c[4], c[5]) * DEG, typed_degrees(c[6], c[7]) * DEG
    full = float(round(chord_distance(lat1, lon1, lat2, lon2)))
    n = math.trunc(full / 3000) + 1
    fh = gyro(13, 55)
    a = [muf_p1240(fh, full / n, fo, fe, m3) for m3, fo, fe in winter_day(1.6)]
    second = winter_day(1.5)
    second = [(m3, 20.0 if h < 6 else fo, fe) for h, (m3, fo, fe) in enumerate(second)]
    b = [muf_p1240(fh, full / n, fo, fe, m3) for m3, fo, fe in second]
    return single, full, n, fh, [min(x, y) for x, y in zip(a, b)], [x < y for x, y in zip(a, b)]


def cxx_table(name, rows):
    print(f"const TableRow {name}[25] = {{")
    for i in range(0, 25, 5):
        print("    " + " ".join("{%.2f, %.1f, %.2f}," % r for r in rows[i:i + 5]))
    print("};")


def main():
    for case in (SINGLE, MULTI):
        r = run(case)
        print(f"// {case.name}: {r['full']:.0f} km, {r['hops']} hop(s) of {r['hop']:.4f} km, "
              f"bearings tx {r['az_tx'] / DEG:.6f} rx {r['az_rx'] / DEG:.6f}")
        for i, (la, lo) in enumerate(r["pts"]):
            print(f"//   control point {i + 1}: {la / DEG:.6f} {lo / DEG:.6f}")
        print(f"//   day {r['day']}, fH {r['fh']}, noon zenith {r['noon']:.6f}, keys "
              f"{r['dip_class']} {r['band']} {r['season']}, max MUF {r['max_muf']:.6f}")
        print("//   boundaries " + " ".join(f"{b:.6f}" for b in r["bounds"]))
        print("//   hourly MUF " + " ".join(f"{m:.4f}" for m in r["mufs"]))
        print("//   t, slant km, zenith, (zenith at UT), Li, Lb, Pr, S/N, reliability")
        for p in r["points"]:
            print("    {%.6f, %.6f, %.6f, %.6f, %.6f, %.6f, %.6f, %.4f, %.4f}," %
                  (p["t"], p["slant"], p["chi"], p["chi_ut"], p["li"], p["lb"], p["pr"], p["snr"],
                   p["rel"]))
    single, full, n, fh, merged, first_lower = engine_mufs()
    print("// engine winter day, 711 km:")
    print("    " + ", ".join(f"{m:.6f}" for m in single))
    print(f"// engine long path {full:.0f} km, {n} hops, fH {fh}:")
    print("    " + ", ".join(f"{m:.6f}" for m in merged))
    print("// first point lower: " + "".join("1" if x else "0" for x in first_lower))
    beta_e = elevation(711, 110)
    sec_phi = 1 / math.cos(incidence(beta_e))
    m3, fo, fe = winter_day(1.0)[8]
    _, ds = height_p533(fo, fe, m3, 711, 60, 3.5)
    print(f"// 711 km: E elevation {beta_e / DEG:.6f} deg, sec phi {sec_phi:.9f}, "
          f"08 h skip distance {ds:.3f} km")


if __name__ == "__main__":
    main()
