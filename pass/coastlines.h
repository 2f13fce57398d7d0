#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The world's coastlines, read once from the shoreline data Debian packages, as short runs of
// points on the unit sphere that a pass can be checked against without going through them all.

namespace pass {

/// The one place that knows where the coastlines come from: the low-resolution shorelines
/// that Debian's gmt-gshhg-low installs (a netCDF file of shoreline pieces in bins).
inline constexpr std::string_view kCoastlineFile = "/usr/share/gmt-gshhg/binned_GSHHS_l.nc";
/// What to install when the file is missing.
inline constexpr std::string_view kCoastlinePackage = "gmt-gshhg-low";

/// Coastline data that cannot be read: the message names the file, what went wrong, and the
/// package that provides the file.
class CoastlineError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A place in degrees, north and east positive.
struct Degrees
{
    double latitude = 0.0;
    double longitude = 0.0;
};

/// A point on the unit sphere: x towards 0°N 0°E, y towards 0°N 90°E, z towards the north pole.
using UnitVector = std::array<double, 3>;

UnitVector ToUnitVector(const Degrees& place) noexcept;

/// Coastlines as runs of points no more than kCoastStep apart, each run with the box (in x, y
/// and z) that holds it, so that a pass skips the runs far from it in one test.
class Coastlines
{
public:
    /// The largest angle between neighbouring points of a run, in radians: about 6 km, a
    /// pixel or two of a pass, so that joining the points straight in a picture stays on the coast.
    static constexpr double kCoastStep = 1e-3;

    /// A run of points and the box around it.
    struct Run
    {
        std::size_t first = 0; ///< index of its first point in Points()
        std::size_t end = 0;   ///< one past its last
        UnitVector low{};      ///< the box's lowest x, y and z
        UnitVector high{};     ///< the box's highest
    };

    /// From lines of places, each drawn from point to point (points closer than kCoastStep
    /// added between them); lines of fewer than two points are left out.
    explicit Coastlines(const std::vector<std::vector<Degrees>>& lines);

    /// The shorelines between land and sea in the binned shoreline file at `path`, read with
    /// the netCDF library. Throws CoastlineError when the file is missing or not of that kind.
    static Coastlines Read(const std::string& path = std::string(kCoastlineFile));

    const std::vector<UnitVector>& Points() const { return m_points; }
    const std::vector<Run>& Runs() const { return m_runs; }

private:
    void AddLine(const std::vector<Degrees>& line);

    std::vector<UnitVector> m_points;
    std::vector<Run> m_runs;
};

/// The coastlines of kCoastlineFile, read the first time they are asked for and kept for the
/// rest of the run (a window draws them for pick after pick). Safe from any thread; throws
/// CoastlineError as Read does, and reads again at the next call after a failure.
const Coastlines& PackagedCoastlines();

} // namespace pass
