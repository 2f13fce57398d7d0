"""Reads the files that pixels_for_pygac wrote with pygac, a Level 1b reader of its own, and
compares its places and calibrated values with the pass library's, written beside each file.

pygac calibrates from the instrument's views of its blackbody and of space with coefficients
of its own rather than from the coefficients each line carries. So that both calibrate alike,
its coefficients are set from each file's own: the visible channels' dark count, gain switch
and slopes from the lines' two-piece slopes and intercepts, and for the thermal channels the
band constants of the header and the non-linearity terms that turn pygac's linear radiance
between the (constant) space and blackbody counts into the lines' a0 + a1 C + a2 C^2.

A POD file (pod_*) is read with pygac's POD reader, its channels 1 and 2 calibrated from the
lines' own slope and intercept (scaled by 2^30 and 2^22) as pygac's dark count and slope; its
channels 3 to 5 must have no value from the library, which gives none for POD files.

Usage: compare_with_pygac.py DIRECTORY
"""

import glob
import logging
import math
import os
import sys
import warnings

import numpy as np
from pygac.gac_klm import GACKLMReader
from pygac.gac_pod import GACPODReader

# The tolerances, and why:
# - Places, by where the pixel lies: at the 51 tie points (pixels 5, 13, ..., 405), between
#   them, and at the swath's edges beyond the first and last. Both interpolate in Earth-centred
#   x/y/z, pygac with a not-a-knot cubic spline through all 51 tie points (carried on past the
#   ends as the end pieces' cubics), the library with a cubic through the four nearest (past the
#   ends, the first or last four's). On a smooth swath the two methods differ by far less
#   than 0.0001 degrees; what is left is how each spreads the rounding of the tie points.
#   A KLM file's tie points hold 0.0001 degrees: both readers give them as they are, and at
#   the edges the different weights (below) carry their rounding of 0.00005 to up to 0.0001.
#   A POD file's tie points hold 1/128 degree, and are rounded to it by half a step (0.0039
#   degrees) either way. At a tie point both readers give the tie point itself, the library
#   to 0.0001 degrees, the nearest it keeps (0.00005 in each of latitude and longitude). Away
#   from one, each pixel is a weighted sum of the tie points, with other weights in the two
#   readers; their difference takes the rounding of every tie point with it, by at most half a
#   step times the sum of the two sets of weights' differences (0.37 between tie points, 1.8
#   at the outermost pixels, where both extrapolate half a tie point's spacing): in each of
#   latitude and longitude, 0.0015 degrees between tie points and 0.0072 at the edges, so up
#   to 0.0101 degrees of arc there should every rounding fall the worst way. On the fixture
#   POD places differ by up to 0.0012 degrees between tie points and 0.0056 at the edges:
#   rounding of the tie points, not a misreading of them, and the library is not the farther:
#   against the fixture's own geometry the library's outermost pixels are off by 0.0087
#   degrees (root mean square) and pygac's by 0.0103. 0.01 degrees of arc is ~1 km, a
#   quarter of a pixel at nadir.
PLACE_ZONES = ("at tie points", "between tie points", "at the edges")
PLACE_TOLERANCES_DEG = {
    "klm": {"at tie points": 1e-5, "between tie points": 5e-5, "at the edges": 2e-4},
    "pod": {"at tie points": 1e-4, "between tie points": 0.0025, "at the edges": 0.01},
}
TIE_POINT_COLUMNS = np.arange(4, 405, 8)
# - Reflectance: the same straight lines from the same numbers; only rounding is left.
REFLECTANCE_TOLERANCE = 1e-3
#   For POD files, pygac rounds its slope to three decimals (the fixture's slopes have three)
#   and the library keeps values as float32 (6e-6 % at 100 %).
# - Temperatures: the same radiance and the same inverse Planck function.
TEMPERATURE_TOLERANCE_K = 1e-3

C1 = 1.1910427e-5
C2 = 1.4387752
# pygac's own split of the visible channels' slope into low and high gain (channels 1, 2, 3A).
LOW_GAIN = (0.5, 0.5, 0.25)


def scan_field(reader, name):
    return reader.scans[name].astype(float)


def custom_coefficients(reader):
    """pygac's coefficients that give the file's own calibration."""
    version = int(reader.head["noaa_level_1b_format_version_number"])
    coeffs = {}
    for index, channel in enumerate(("1", "2", "3a")):
        prefix = "visible_operational_cal_ch_%s_" % channel
        slope1 = scan_field(reader, prefix + "slope_1")[0] / 1e7
        intercept1 = scan_field(reader, prefix + "intercept_1")[0] / 1e6
        switch = scan_field(reader, prefix + "intersection")[0]
        coeffs["channel_" + channel] = {
            "dark_count": -intercept1 / slope1, "gain_switch": switch,
            "s0": slope1 / LOW_GAIN[index], "s1": 0.0, "s2": 0.0}
    prt, ict, space = reader.get_telemetry()
    for index, channel in enumerate(("3b", "4", "5")):
        scale = 1e2 if channel == "3b" else 1e3
        nu = float(reader.head["ch_%s_central_wavenumber" % channel]) / scale
        a = float(reader.head["ch_%s_constant_1" % channel]) / 1e5
        b = float(reader.head["ch_%s_constant_2" % channel]) / 1e6
        prefix = "ir_operational_cal_ch_%s_coefficient_" % channel
        a0 = scan_field(reader, prefix + "1")[0] / 1e6
        a1 = scan_field(reader, prefix + "2")[0] / 1e6
        a2 = scan_field(reader, prefix + "3")[0] / (1e7 if version >= 3 else 1e6)
        # The blackbody's radiance at the thermometers' temperature, and pygac's linear
        # radiance p + q C between space (radiance 0) and the blackbody.
        t_bb = 290.0
        n_bb = C1 * nu ** 3 / (math.exp(C2 * nu / (a + b * t_bb)) - 1.0)
        c_space = float(space[0, index])
        c_bb = float(ict[0, index])
        q = -n_bb / (c_space - c_bb)
        p = -q * c_space
        b2 = a2 / q ** 2
        b1 = (a1 - 2 * b2 * p * q) / q - 1.0
        b0 = a0 - (1.0 + b1) * p - b2 * p ** 2
        coeffs["channel_" + channel] = {
            "centroid_wavenumber": nu, "space_radiance": 0.0,
            "to_eff_blackbody_intercept": a, "to_eff_blackbody_slope": b,
            "b0": b0, "b1": b1, "b2": b2}
    for thermometer in range(1, 5):
        coeffs["thermometer_%d" % thermometer] = {
            "d0": 290.0, "d1": 0.0, "d2": 0.0, "d3": 0.0, "d4": 0.0}
    return coeffs


def custom_pod_coefficients(reader):
    """pygac's coefficients that give a POD file's own calibration of channels 1 and 2."""
    coefficients = reader.scans["calibration_coefficients"][0].astype(float)
    coeffs = {}
    for index, channel in enumerate(("1", "2")):
        slope = coefficients[2 * index] / 2.0 ** 30
        intercept = coefficients[2 * index + 1] / 2.0 ** 22
        coeffs["channel_" + channel] = {
            "dark_count": -intercept / slope, "gain_switch": None,
            "s0": slope, "s1": 0.0, "s2": 0.0}
    return coeffs


def arc_degrees(lat1, lon1, lat2, lon2):
    """Great-circle distance in degrees."""
    lat1, lon1, lat2, lon2 = (np.radians(v) for v in (lat1, lon1, lat2, lon2))
    h = (np.sin((lat2 - lat1) / 2) ** 2
         + np.cos(lat1) * np.cos(lat2) * np.sin((lon2 - lon1) / 2) ** 2)
    return np.degrees(2 * np.arcsin(np.sqrt(np.clip(h, 0, 1))))


def compare(name):
    pod = name.startswith("pod_")
    reader_class = GACPODReader if pod else GACKLMReader
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        first = reader_class(interpolate_coords=False, adjust_clock_drift=False)
        first.read(name + ".gac")
        custom = custom_pod_coefficients(first) if pod else custom_coefficients(first)
        reader = reader_class(interpolate_coords=True, adjust_clock_drift=False,
                              custom_calibration=custom)
        reader.read(name + ".gac")
        if pod:
            # The POD fixture carries no telemetry, which pygac's thermal calibration (not
            # compared here) cannot do without: hand it steady thermometer, blackbody and
            # space counts.
            lines = len(reader.scans)
            reader.get_telemetry = lambda: (np.full(lines, 400.0), np.full((lines, 3), 400.0),
                                            np.full((lines, 3), 990.0))
        channels = reader.get_calibrated_channels()
        lons, lats = reader.get_lonlat()
        correction = reader.meta_data["sun_earth_distance_correction_factor"]
    lines = channels.shape[0]
    ours = np.fromfile(name + ".bin", dtype="<f8").reshape(lines, 7, 409)
    problems = []
    findings = []

    distance = arc_degrees(lats, lons, ours[:, 0], ours[:, 1])
    if not np.isfinite(distance).all():
        problems.append("places missing where pygac has them or the other way round")
    zone_of_column = np.full(distance.shape[1], "at the edges", dtype=object)
    zone_of_column[TIE_POINT_COLUMNS[0]:TIE_POINT_COLUMNS[-1] + 1] = "between tie points"
    zone_of_column[TIE_POINT_COLUMNS] = "at tie points"
    tolerances = PLACE_TOLERANCES_DEG["pod" if pod else "klm"]
    for zone in PLACE_ZONES:
        worst = float(np.nanmax(distance[:, zone_of_column == zone]))
        findings.append("places %s within %.5f deg" % (zone, worst))
        if worst > tolerances[zone]:
            problems.append("places %s differ by up to %.5f deg" % (zone, worst))

    if pod:
        theirs_by_channel = {
            "1": channels[:, :, 0] / correction,
            "2": channels[:, :, 1] / correction,
        }
        if not np.isnan(ours[:, 4:]).all():
            problems.append("channels 3 to 5 have values in a POD file")
    else:
        switch = first.scans["scan_line_bit_field"] & 3
        theirs_by_channel = {
            "1": channels[:, :, 0] / correction,
            "2": channels[:, :, 1] / correction,
            "3": np.where((switch == 1)[:, None], channels[:, :, 2] / correction,
                          channels[:, :, 3]),
            "4": channels[:, :, 4],
            "5": channels[:, :, 5],
        }
    for index, (channel, theirs) in enumerate(theirs_by_channel.items()):
        mine = ours[:, 2 + index]
        # pygac leaves out negative reflectances, temperatures outside 170-350 K and 3B where
        # the count is at or above the space count; compare where it gives a value.
        both = np.isfinite(theirs) & (theirs != 0)
        if not both.any():
            problems.append("channel %s: pygac gives no value at all" % channel)
            continue
        tolerance = TEMPERATURE_TOLERANCE_K if channel in ("4", "5") else REFLECTANCE_TOLERANCE
        if channel == "3":
            tolerance = max(REFLECTANCE_TOLERANCE, TEMPERATURE_TOLERANCE_K)
        if np.isnan(mine[both]).any():
            problems.append("channel %s: no value where pygac has one" % channel)
        worst = float(np.nanmax(np.abs(mine[both] - theirs[both])))
        findings.append("channel %s within %.2g over %d pixels" % (channel, worst, both.sum()))
        if worst > tolerance:
            problems.append("channel %s differs by up to %g" % (channel, worst))
    return findings, problems


def main():
    os.chdir(sys.argv[1])
    logging.disable(logging.WARNING)
    names = sorted(path[:-4] for path in glob.glob("*.gac"))
    failed = len(names) != 3
    for name in names:
        findings, problems = compare(name)
        print("%-10s %s: %s" % (name, "; ".join(findings), "; ".join(problems) or "ok"))
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
