#include "app/core/removalwords.h"

#include "pass/filereport.h"

#include <filesystem>

namespace app {
namespace {

std::string NameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

std::string LinesText(std::int32_t count)
{
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

std::string ActionText(const pass::FilePlan& plan)
{
    switch (plan.action) {
    case pass::FileAction::Unchanged:
        return "unchanged";
    case pass::FileAction::Trimmed: {
        std::string text = "trimmed";
        if (plan.replaced > 0) {
            text += ", " + LinesText(plan.replaced) + " from better copies";
        }
        if (plan.leftOut > 0) {
            text += ", " + LinesText(plan.leftOut) + " judged bad left out";
        }
        return text;
    }
    case pass::FileAction::Mended:
        return "mended, " + LinesText(plan.replaced) + " from better copies";
    case pass::FileAction::Dropped:
        break;
    }
    if (plan.fileClass == pass::FileClass::Duplicate ||
        plan.fileClass == pass::FileClass::Redundant) {
        return "covered: not written";
    }
    if (plan.leftOut > 0) {
        return "not written: every line it would keep is judged bad";
    }
    return "not written";
}

} // namespace

std::vector<RemovalRow> DescribeRemoval(const std::vector<dedupe::DedupeFile>& files,
                                        const pass::OverlapPlan& plan)
{
    std::vector<RemovalRow> rows;
    rows.reserve(plan.order.size());
    for (const std::size_t i : plan.order) {
        const pass::FilePlan& file = plan.files[i];
        RemovalRow row;
        row.file = NameOf(files[i].report.file);
        row.action = ActionText(file);
        if (file.fileClass == pass::FileClass::Duplicate) {
            row.what = "duplicate of " + NameOf(files[*file.duplicateOf].report.file);
        } else {
            row.what = pass::FileClassName(file.fileClass);
        }
        if (file.action != pass::FileAction::Dropped) {
            row.kept =
                "lines " + std::to_string(file.firstKept) + "-" + std::to_string(file.endKept - 1);
        }
        if (!files[i].output.empty()) {
            row.output = NameOf(files[i].output);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string UnfitText(const dedupe::DedupeFile& file)
{
    switch (file.unfit) {
    case dedupe::Unfit::NoScanLines:
        return "The file holds no scan lines, so it has no times to compare: left out";
    case dedupe::Unfit::NotDecoded:
        return "The file's scan-line times cannot be read (" +
               pass::WhyNotDecoded(file.report.fileFormat) + "): left out";
    case dedupe::Unfit::Unreadable:
    case dedupe::Unfit::None:
        break;
    }
    return file.report.error.value_or("");
}

std::string SeveralSatellitesText(const std::set<std::string>& satellites)
{
    std::string names;
    for (const std::string& name : satellites) {
        names += names.empty() ? "" : ", ";
        names += name.empty() ? "unknown" : name;
    }
    return "The files are of several satellites (" + names +
           "): overlaps are removed among one satellite's files";
}

} // namespace app
