#include "pass/coastmarks.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace pass {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;
/// Blocks of the swath's index: this many lines by this many pixels.
constexpr std::size_t kBlock = 16;
/// The side of a cell of the index, in units of the Earth's radius: about 320 km, so that a
/// block lies in one to eight cells.
constexpr double kCell = 0.05;
/// A block larger than this (about 640 km, twice the largest a block of a swath's lines
/// covers) spans a jump in the lines.
constexpr double kLargestBlock = 0.1;
/// Lines a CoastTracer marks at a time, and how many of them it marks again with the next
/// stretch, more than a step between coast points ever spans, so that every step lies wholly
/// in one stretch.
constexpr std::size_t kStretch = 1024;
constexpr std::size_t kOverlap = 16;
/// Neighbouring coast points further apart than this many pixels or lines are not joined: the
/// coast left the swath between them.
constexpr double kLongestJoin = 24.0;

using Vector = UnitVector;

Vector Minus(const Vector& a, const Vector& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double Dot(const Vector& a, const Vector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/// A place between pixels: fractional line and pixel.
struct SwathPoint
{
    double line = 0.0;
    double pixel = 0.0;
};

/// The swath's pixels in x, y and z, worked out only where the search looks.
class SwathSurface
{
public:
    explicit SwathSurface(std::span<const PixelPlaces> lines) : m_lines(lines) {}

    std::size_t Lines() const { return m_lines.size(); }

    std::optional<Vector> At(std::size_t line, std::size_t pixel) const
    {
        const double latitude = m_lines[line].latitude[pixel];
        const double longitude = m_lines[line].longitude[pixel];
        if (std::isnan(latitude) || std::isnan(longitude)) {
            return std::nullopt;
        }
        return ToUnitVector({latitude, longitude});
    }

    /// Newton's method from `start` towards the place of `target`, on the surface that joins
    /// each four neighbouring pixels bilinearly. Nothing when the target lies beyond the
    /// swath's lines or edges (by more than half a pixel) or among pixels without places.
    std::optional<SwathPoint> Find(const Vector& target, SwathPoint start) const
    {
        const double lastLine = static_cast<double>(Lines() - 1);
        const double lastPixel = static_cast<double>(kPixels - 1);
        SwathPoint at = start;
        for (int iteration = 0; iteration < 12; ++iteration) {
            const auto line = static_cast<std::size_t>(
                std::clamp(std::floor(at.line), 0.0, std::max(lastLine - 1.0, 0.0)));
            const auto pixel =
                static_cast<std::size_t>(std::clamp(std::floor(at.pixel), 0.0, lastPixel - 1.0));
            const Corners* corners = CornersOf(line, pixel);
            if (corners == nullptr) {
                return std::nullopt;
            }
            const auto& [p00, p01, p10, p11] = *corners;
            const double u = at.line - static_cast<double>(line);
            const double v = at.pixel - static_cast<double>(pixel);
            Vector surface{};
            Vector alongLines{};
            Vector alongPixels{};
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const double a = p00[axis];
                const double b = p01[axis];
                const double c = p10[axis];
                const double d = p11[axis];
                surface[axis] =
                    a * (1 - u) * (1 - v) + b * (1 - u) * v + c * u * (1 - v) + d * u * v;
                alongLines[axis] = (c - a) * (1 - v) + (d - b) * v;
                alongPixels[axis] = (b - a) * (1 - u) + (d - c) * u;
            }
            if (Dot(surface, target) <= 0.0) {
                return std::nullopt; // the other side of the Earth
            }
            // The step that best takes the surface to the target, by least squares; a single
            // line has no extent across lines, which the small term keeps from dividing by 0.
            const Vector miss = Minus(target, surface);
            const double ll = Dot(alongLines, alongLines) + 1e-18;
            const double lp = Dot(alongLines, alongPixels);
            const double pp = Dot(alongPixels, alongPixels);
            const double ml = Dot(miss, alongLines);
            const double mp = Dot(miss, alongPixels);
            const double determinant = ll * pp - lp * lp;
            if (!(determinant > 0.0)) {
                return std::nullopt;
            }
            const double lineStep = std::clamp((pp * ml - lp * mp) / determinant, -8.0, 8.0);
            const double pixelStep = std::clamp((ll * mp - lp * ml) / determinant, -8.0, 8.0);
            const SwathPoint wanted{at.line + lineStep, at.pixel + pixelStep};
            const SwathPoint next{std::clamp(wanted.line, 0.0, lastLine),
                                  std::clamp(wanted.pixel, 0.0, lastPixel)};
            if (next.line == at.line && next.pixel == at.pixel &&
                (next.line != wanted.line || next.pixel != wanted.pixel)) {
                return std::nullopt; // held at an edge, beyond which the target lies
            }
            at = next;
            if (std::abs(lineStep) < 0.05 && std::abs(pixelStep) < 0.05) {
                const bool inside = wanted.line > -0.5 && wanted.line < lastLine + 0.5 &&
                                    wanted.pixel > -0.5 && wanted.pixel < lastPixel + 0.5;
                if (!inside) {
                    return std::nullopt;
                }
                return wanted;
            }
        }
        return std::nullopt;
    }

private:
    /// The pixel, the next pixel, the same of the next line and the next of the next line.
    using Corners = std::array<Vector, 4>;

    /// The corners of the square of pixels from `line`, `pixel`; nothing where one has no
    /// place. Newton's steps and neighbouring coast points mostly stay in one square, whose
    /// corners are kept rather than worked out again.
    const Corners* CornersOf(std::size_t line, std::size_t pixel) const
    {
        if (m_cornersValid && m_cornersLine == line && m_cornersPixel == pixel) {
            return &m_corners;
        }
        const std::size_t nextLine = std::min(line + 1, Lines() - 1);
        const auto p00 = At(line, pixel);
        const auto p01 = At(line, pixel + 1);
        const auto p10 = At(nextLine, pixel);
        const auto p11 = At(nextLine, pixel + 1);
        m_cornersValid = p00 && p01 && p10 && p11;
        if (!m_cornersValid) {
            return nullptr;
        }
        m_corners = {*p00, *p01, *p10, *p11};
        m_cornersLine = line;
        m_cornersPixel = pixel;
        return &m_corners;
    }

    std::span<const PixelPlaces> m_lines;
    mutable Corners m_corners{};
    mutable std::size_t m_cornersLine = 0;
    mutable std::size_t m_cornersPixel = 0;
    mutable bool m_cornersValid = false;
};

/// A block of the swath: where a search for a point in its box starts, and the box.
struct Block
{
    SwathPoint centre;
    Vector low{};
    Vector high{};
};

/// A cell of space that a block's box reaches into.
using CellKey = std::uint64_t;

CellKey KeyOf(std::int64_t x, std::int64_t y, std::int64_t z)
{
    // Offset so that every cell's index (-21 to 21 near the sphere) is positive in 21 bits.
    constexpr std::int64_t kOffset = 1 << 10;
    return (static_cast<CellKey>(x + kOffset) << 42U) | (static_cast<CellKey>(y + kOffset) << 21U) |
           static_cast<CellKey>(z + kOffset);
}

std::int64_t CellOf(double coordinate)
{
    return static_cast<std::int64_t>(std::floor(coordinate / kCell));
}

/// The swath's blocks, found from the cells of space their boxes reach into.
class SwathIndex
{
public:
    explicit SwathIndex(const SwathSurface& swath)
    {
        const std::size_t lines = swath.Lines();
        for (std::size_t line = 0; line < lines; line += kBlock) {
            for (std::size_t pixel = 0; pixel < kPixels; pixel += kBlock) {
                AddBlock(swath, line, std::min(line + kBlock, lines - 1), pixel,
                         std::min(pixel + kBlock, kPixels - 1));
            }
        }
        GroupCells();
    }

    bool Holds(const Vector& low, const Vector& high) const
    {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            if (high[axis] < m_low[axis] || low[axis] > m_high[axis]) {
                return false;
            }
        }
        return !m_blocks.empty();
    }

    /// Where a point of the swath at `target` lies, if anywhere.
    std::optional<SwathPoint> Find(const SwathSurface& swath, const Vector& target) const
    {
        const CellKey key = KeyOf(CellOf(target[0]), CellOf(target[1]), CellOf(target[2]));
        const std::size_t bucket = BucketOf(key);
        for (std::size_t i = m_bucketStarts[bucket]; i < m_bucketStarts[bucket + 1]; ++i) {
            if (m_cells[i].first != key) {
                continue;
            }
            const Block& block = m_blocks[m_cells[i].second];
            bool inside = true;
            for (std::size_t axis = 0; axis < 3; ++axis) {
                inside =
                    inside && target[axis] >= block.low[axis] && target[axis] <= block.high[axis];
            }
            if (inside) {
                if (auto found = swath.Find(target, block.centre)) {
                    return found;
                }
            }
        }
        return std::nullopt;
    }

private:
    /// The block of lines `line` to `lastLine` and pixels `pixel` to `lastPixel` (each block
    /// reaching the first line and pixel of the next, so that none falls between), its box
    /// from its corners made larger by half its size against the bulge between.
    void AddBlock(const SwathSurface& swath, std::size_t line, std::size_t lastLine,
                  std::size_t pixel, std::size_t lastPixel)
    {
        Block block{.centre = {(static_cast<double>(line) + static_cast<double>(lastLine)) / 2,
                               (static_cast<double>(pixel) + static_cast<double>(lastPixel)) / 2},
                    .low = {2, 2, 2},
                    .high = {-2, -2, -2}};
        for (const std::size_t l : {line, lastLine}) {
            for (const std::size_t p : {pixel, lastPixel}) {
                if (const auto point = swath.At(l, p)) {
                    for (std::size_t axis = 0; axis < 3; ++axis) {
                        block.low[axis] = std::min(block.low[axis], (*point)[axis]);
                        block.high[axis] = std::max(block.high[axis], (*point)[axis]);
                    }
                }
            }
        }
        if (block.low[0] > block.high[0]) {
            return; // no pixel of it has a place
        }
        double size = 0.0;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            size = std::max(size, block.high[axis] - block.low[axis]);
        }
        if (size > kLargestBlock) {
            // Lines that jump (a gap, a second pass) make a block far larger than the ground
            // it covers: halved until the jump lies between two lines, which are left out.
            if (lastLine - line >= 2) {
                const std::size_t middle = (line + lastLine) / 2;
                AddBlock(swath, line, middle, pixel, lastPixel);
                AddBlock(swath, middle, lastLine, pixel, lastPixel);
            }
            return;
        }
        const double margin = size / 2 + 1e-4;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            block.low[axis] -= margin;
            block.high[axis] += margin;
            m_low[axis] = std::min(m_low[axis], block.low[axis]);
            m_high[axis] = std::max(m_high[axis], block.high[axis]);
        }
        const std::size_t index = m_blocks.size();
        m_blocks.push_back(block);
        for (std::int64_t x = CellOf(block.low[0]); x <= CellOf(block.high[0]); ++x) {
            for (std::int64_t y = CellOf(block.low[1]); y <= CellOf(block.high[1]); ++y) {
                for (std::int64_t z = CellOf(block.low[2]); z <= CellOf(block.high[2]); ++z) {
                    m_cells.emplace_back(KeyOf(x, y, z), index);
                }
            }
        }
    }

    static std::size_t BucketOf(CellKey key)
    {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64U - kBucketBits));
    }

    /// Puts the cells of each bucket together, in one pass (a counting sort): a sort of all
    /// the cells took a fifth of the time.
    void GroupCells()
    {
        m_bucketStarts.assign(kBuckets + 1, 0);
        for (const auto& cell : m_cells) {
            ++m_bucketStarts[BucketOf(cell.first) + 1];
        }
        std::partial_sum(m_bucketStarts.begin(), m_bucketStarts.end(), m_bucketStarts.begin());
        std::vector<std::size_t> next(m_bucketStarts.begin(), m_bucketStarts.end() - 1);
        std::vector<std::pair<CellKey, std::size_t>> grouped(m_cells.size());
        for (const auto& cell : m_cells) {
            grouped[next[BucketOf(cell.first)]++] = cell;
        }
        m_cells = std::move(grouped);
    }

    static constexpr unsigned kBucketBits = 16;
    static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;

    std::vector<Block> m_blocks;
    std::vector<std::pair<CellKey, std::size_t>> m_cells;
    std::vector<std::size_t> m_bucketStarts;
    Vector m_low{2, 2, 2};
    Vector m_high{-2, -2, -2};
};

/// Marks the pixels on the straight way from `from` to `to`, both ends included.
void MarkBetween(SwathMarks& marks, const SwathPoint& from, const SwathPoint& to)
{
    const double steps =
        std::ceil(std::max(std::abs(to.line - from.line), std::abs(to.pixel - from.pixel)));
    for (double step = 0; step <= steps; ++step) {
        const double t = steps == 0 ? 0.0 : step / steps;
        marks.Mark(static_cast<std::size_t>(std::lround(from.line + t * (to.line - from.line))),
                   static_cast<std::size_t>(std::lround(from.pixel + t * (to.pixel - from.pixel))));
    }
}

SwathPoint Clamped(const SwathPoint& point, std::size_t lines)
{
    return {std::clamp(point.line, 0.0, static_cast<double>(lines - 1)),
            std::clamp(point.pixel, 0.0, static_cast<double>(kPixels - 1))};
}

} // namespace

void SwathMarks::Merge(const SwathMarks& other, std::size_t first)
{
    const std::size_t end = (first + other.Lines()) * kPixels;
    if (m_marks.size() < end) {
        m_marks.resize(end);
    }
    for (std::size_t i = 0; i < other.m_marks.size(); ++i) {
        m_marks[first * kPixels + i] |= other.m_marks[i];
    }
}

SwathMarks MarkCoastlines(const Coastlines& coast, std::span<const PixelPlaces> lines)
{
    SwathMarks marks(lines.size());
    if (lines.empty()) {
        return marks;
    }
    const SwathSurface swath(lines);
    const SwathIndex index(swath);
    const std::vector<UnitVector>& points = coast.Points();
    for (const Coastlines::Run& run : coast.Runs()) {
        if (!index.Holds(run.low, run.high)) {
            continue;
        }
        std::optional<SwathPoint> before;
        for (std::size_t i = run.first; i < run.end; ++i) {
            // The point before is the best place to start; the index only where it is not in
            // the swath or the coast has left the swath since.
            std::optional<SwathPoint> found;
            if (before) {
                found = swath.Find(points[i], *before);
            }
            if (!found) {
                found = index.Find(swath, points[i]);
            }
            if (found) {
                const SwathPoint here = Clamped(*found, lines.size());
                const bool joined = before && std::abs(here.line - before->line) <= kLongestJoin &&
                                    std::abs(here.pixel - before->pixel) <= kLongestJoin;
                MarkBetween(marks, joined ? *before : here, here);
                before = here;
            } else {
                before.reset();
            }
        }
    }
    return marks;
}

void CoastTracer::Add(const PixelPlaces& line)
{
    if (m_held.size() == kStretch) {
        MarkHeld();
        m_held.erase(m_held.begin(), m_held.end() - kOverlap);
        m_firstHeld += kStretch - kOverlap;
    }
    m_held.push_back(line);
    m_heldMarked = false;
}

SwathMarks CoastTracer::Finish()
{
    if (!m_heldMarked) {
        MarkHeld();
    }
    SwathMarks marks = std::move(m_marks);
    m_marks = SwathMarks();
    m_held.clear();
    m_firstHeld = 0;
    m_heldMarked = false;
    return marks;
}

void CoastTracer::MarkHeld()
{
    m_marks.Merge(MarkCoastlines(m_coast, m_held), m_firstHeld);
    m_heldMarked = true;
}

} // namespace pass
