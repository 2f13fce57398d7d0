#include "pass/coastlines.h"

#include "gac/sharedlibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <netcdf.h>
#include <numbers>
#include <type_traits>

namespace pass {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
/// How the file stores a point: its offset from the bin's south-west corner in 65535ths of
/// the bin's side.
constexpr double kOffsetSteps = 65535.0;
/// The level of a shoreline piece between land and sea; the others are shores of lakes, of
/// islands in lakes and of ponds in those.
constexpr int kSeaShore = 1;
/// Runs are cut after this many points, so that the box of each stays small.
constexpr std::size_t kRunPoints = 64;

double Dot(const UnitVector& a, const UnitVector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/// The netCDF library's functions that the coastlines need, loaded at their first reading.
struct NetcdfLibrary
{
    decltype(&nc_open) open;
    decltype(&nc_close) close;
    decltype(&nc_inq_varid) inqVarid;
    decltype(&nc_inq_varndims) inqVarndims;
    decltype(&nc_inq_vardimid) inqVardimid;
    decltype(&nc_inq_dimlen) inqDimlen;
    decltype(&nc_get_var_int) getVarInt;
    decltype(&nc_get_var_short) getVarShort;
    decltype(&nc_strerror) strerror;
};

template <typename Function> Function Load(const char* name)
{
    return reinterpret_cast<Function>(gac::LoadedFunction(TOLVANE_NETCDF_LIBRARY, name));
}

/// Throws std::runtime_error when the library cannot be loaded; tried again at the next call.
const NetcdfLibrary& Netcdf()
{
    static const NetcdfLibrary library{
        Load<decltype(&nc_open)>("nc_open"),
        Load<decltype(&nc_close)>("nc_close"),
        Load<decltype(&nc_inq_varid)>("nc_inq_varid"),
        Load<decltype(&nc_inq_varndims)>("nc_inq_varndims"),
        Load<decltype(&nc_inq_vardimid)>("nc_inq_vardimid"),
        Load<decltype(&nc_inq_dimlen)>("nc_inq_dimlen"),
        Load<decltype(&nc_get_var_int)>("nc_get_var_int"),
        Load<decltype(&nc_get_var_short)>("nc_get_var_short"),
        Load<decltype(&nc_strerror)>("nc_strerror"),
    };
    return library;
}

/// The open netCDF file, closed on every path.
class NetcdfFile
{
public:
    explicit NetcdfFile(const std::string& path) : m_path(path), m_nc(Library(path))
    {
        Check(m_nc.open(path.c_str(), NC_NOWRITE, &m_id));
    }
    ~NetcdfFile() { m_nc.close(m_id); }
    NetcdfFile(const NetcdfFile&) = delete;
    NetcdfFile& operator=(const NetcdfFile&) = delete;

    /// The whole of the one-dimensional variable `name`, as `T`.
    template <typename T> std::vector<T> Variable(const char* name) const
    {
        int variable = 0;
        Check(m_nc.inqVarid(m_id, name, &variable));
        int dimensions = 0;
        Check(m_nc.inqVarndims(m_id, variable, &dimensions));
        if (dimensions != 1) {
            Fail(std::string("variable ").append(name).append(" is not a list"));
        }
        int dimension = 0;
        Check(m_nc.inqVardimid(m_id, variable, &dimension));
        std::size_t length = 0;
        Check(m_nc.inqDimlen(m_id, dimension, &length));
        std::vector<T> values(length);
        if (length == 0) {
            return values;
        }
        if constexpr (std::is_same_v<T, int>) {
            Check(m_nc.getVarInt(m_id, variable, values.data()));
        } else {
            Check(m_nc.getVarShort(m_id, variable, values.data()));
        }
        return values;
    }

    int Scalar(const char* name) const
    {
        const std::vector<int> values = Variable<int>(name);
        if (values.size() != 1) {
            Fail(std::string("variable ").append(name).append(" is not one number"));
        }
        return values[0];
    }

    [[noreturn]] void Fail(const std::string& what) const { Fail(m_path, what); }

private:
    [[noreturn]] static void Fail(const std::string& path, const std::string& what)
    {
        throw CoastlineError(std::string("Cannot read the coastlines in ")
                                 .append(path)
                                 .append(": ")
                                 .append(what)
                                 .append(" (they come with the package ")
                                 .append(kCoastlinePackage)
                                 .append(")"));
    }

    static const NetcdfLibrary& Library(const std::string& path)
    {
        try {
            return Netcdf();
        } catch (const std::runtime_error& error) {
            Fail(path, error.what());
        }
    }

    void Check(int status) const
    {
        if (status != NC_NOERR) {
            Fail(m_nc.strerror(status));
        }
    }

    std::string m_path;
    const NetcdfLibrary& m_nc;
    int m_id = -1;
};

} // namespace

UnitVector ToUnitVector(const Degrees& place) noexcept
{
    const double latitude = place.latitude * kRadiansPerDegree;
    const double longitude = place.longitude * kRadiansPerDegree;
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
            std::sin(latitude)};
}

Coastlines::Coastlines(const std::vector<std::vector<Degrees>>& lines)
{
    for (const std::vector<Degrees>& line : lines) {
        if (line.size() >= 2) {
            AddLine(line);
        }
    }
}

void Coastlines::AddLine(const std::vector<Degrees>& line)
{
    // Points in between, along the straight chord and pushed back onto the sphere: at these
    // distances that is the great circle to well within a metre.
    std::vector<UnitVector> points{ToUnitVector(line.front())};
    for (std::size_t i = 1; i < line.size(); ++i) {
        const UnitVector from = points.back();
        const UnitVector to = ToUnitVector(line[i]);
        const double angle = std::acos(std::clamp(Dot(from, to), -1.0, 1.0));
        const auto steps = static_cast<int>(std::ceil(angle / kCoastStep));
        for (int step = 1; step <= steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            UnitVector point{};
            for (std::size_t axis = 0; axis < 3; ++axis) {
                point[axis] = from[axis] + t * (to[axis] - from[axis]);
            }
            const double length = std::sqrt(Dot(point, point));
            for (double& value : point) {
                value /= length;
            }
            points.push_back(point);
        }
    }
    // Runs share their joining point, so that nothing between them is lost.
    for (std::size_t first = 0; first + 1 < points.size(); first += kRunPoints - 1) {
        Run run{.first = m_points.size()};
        const std::size_t end = std::min(points.size(), first + kRunPoints);
        run.low = points[first];
        run.high = points[first];
        for (std::size_t i = first; i < end; ++i) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                run.low[axis] = std::min(run.low[axis], points[i][axis]);
                run.high[axis] = std::max(run.high[axis], points[i][axis]);
            }
            m_points.push_back(points[i]);
        }
        run.end = m_points.size();
        m_runs.push_back(run);
    }
}

Coastlines Coastlines::Read(const std::string& path)
{
    const NetcdfFile file(path);
    const int binsAcross = file.Scalar("N_bins_in_360_longitude_range");
    const double binDegrees = file.Scalar("Bin_size_in_minutes") / 60.0;
    const auto firstSegments = file.Variable<int>("Id_of_first_segment_in_a_bin");
    const auto segmentCounts = file.Variable<int>("N_segments_in_a_bin");
    const auto segmentInfo = file.Variable<int>("Embedded_npts_levels_exit_entry_for_a_segment");
    const auto firstPoints = file.Variable<int>("Id_of_first_point_in_a_segment");
    // Offsets are stored as signed shorts holding unsigned ones.
    const auto longitudes = file.Variable<short>("Relative_longitude_from_SW_corner_of_bin");
    const auto latitudes = file.Variable<short>("Relative_latitude_from_SW_corner_of_bin");
    if (binsAcross <= 0 || binDegrees <= 0.0 || segmentCounts.size() != firstSegments.size() ||
        firstPoints.size() != segmentInfo.size() || latitudes.size() != longitudes.size()) {
        file.Fail("its lists do not fit together");
    }
    std::vector<std::vector<Degrees>> lines;
    for (std::size_t bin = 0; bin < firstSegments.size(); ++bin) {
        // Bins count from the north-west, eastwards from longitude 0.
        const auto column = static_cast<int>(bin) % binsAcross;
        const auto row = static_cast<int>(bin) / binsAcross;
        const double west = column * binDegrees;
        const double south = 90.0 - (row + 1) * binDegrees;
        for (int i = 0; i < segmentCounts[bin]; ++i) {
            const auto segment = static_cast<std::size_t>(firstSegments[bin] + i);
            if (firstSegments[bin] < 0 || segment >= segmentInfo.size()) {
                file.Fail("a bin's pieces lie outside the file");
            }
            // Points, level, exit and entry side packed into one number.
            const auto info = static_cast<unsigned>(segmentInfo[segment]);
            const unsigned pointCount = info >> 9U;
            const auto level = static_cast<int>((info >> 6U) & 7U);
            const auto first = static_cast<std::size_t>(firstPoints[segment]);
            if (firstPoints[segment] < 0 || first + pointCount > latitudes.size()) {
                file.Fail("a piece's points lie outside the file");
            }
            if (level != kSeaShore) {
                continue;
            }
            std::vector<Degrees>& line = lines.emplace_back();
            for (std::size_t point = first; point < first + pointCount; ++point) {
                const auto north = static_cast<std::uint16_t>(latitudes[point]);
                const auto east = static_cast<std::uint16_t>(longitudes[point]);
                line.push_back({south + north * binDegrees / kOffsetSteps,
                                west + east * binDegrees / kOffsetSteps});
            }
        }
    }
    return Coastlines(lines);
}

const Coastlines& PackagedCoastlines()
{
    // A static that fails to be made is made again at the next call.
    static const Coastlines coast = Coastlines::Read();
    return coast;
}

} // namespace pass
