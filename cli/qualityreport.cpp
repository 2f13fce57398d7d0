#include "cli/qualityreport.h"

namespace cli {
namespace {

constexpr pass::Verdict kVerdicts[] = {pass::Verdict::Good, pass::Verdict::Suspect,
                                       pass::Verdict::Bad};

pass::LineFlag Flag(std::size_t index)
{
    return static_cast<pass::LineFlag>(index);
}

} // namespace

std::string FlagsText(const pass::LineFlags& flags, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < pass::kFlagCount; ++i) {
        if (flags.test(i)) {
            if (!text.empty()) {
                text += separator;
            }
            text += pass::FlagName(Flag(i));
        }
    }
    return text;
}

nlohmann::ordered_json FlagsJson(const pass::LineFlags& flags)
{
    auto names = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < pass::kFlagCount; ++i) {
        if (flags.test(i)) {
            names.push_back(pass::FlagName(Flag(i)));
        }
    }
    return names;
}

std::string VerdictCountsText(const pass::QualityCounts& counts)
{
    std::string text;
    for (const pass::Verdict verdict : kVerdicts) {
        text += (text.empty() ? "" : ", ") + std::to_string(counts.Of(verdict)) + " " +
                std::string(pass::VerdictName(verdict));
    }
    return text;
}

std::string FlagCountsText(const pass::QualityCounts& counts)
{
    std::string text;
    for (std::size_t i = 0; i < pass::kFlagCount; ++i) {
        if (counts.flags[i] > 0) {
            text += (text.empty() ? "" : ", ") + std::string(pass::FlagName(Flag(i))) + " " +
                    std::to_string(counts.flags[i]);
        }
    }
    return text;
}

nlohmann::ordered_json QualityJson(const pass::QualityCounts& counts)
{
    nlohmann::ordered_json object;
    for (const pass::Verdict verdict : kVerdicts) {
        object[std::string(pass::VerdictName(verdict))] = counts.Of(verdict);
    }
    auto flags = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < pass::kFlagCount; ++i) {
        if (counts.flags[i] > 0) {
            flags[std::string(pass::FlagName(Flag(i)))] = counts.flags[i];
        }
    }
    object["flags"] = std::move(flags);
    return object;
}

} // namespace cli
