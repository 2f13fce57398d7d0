#include "gac/outputname.h"

namespace gac {

std::string MakeOutputName(const OutputNaming& naming, const std::string& suffix)
{
    std::string base = naming.inputName;
    for (char& c : base) {
        // Only the 26 plain capitals: names are single-byte text whose other bytes stay as
        // they are, whatever the locale says about them.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    // The extension is looked for in the name as selected, so ".GAC" is not cut.
    const auto extension = naming.inputName.find(".gac");
    if (extension != std::string::npos) {
        base.resize(extension);
    }
    if (naming.splitPoint == 0) {
        base.append("-").append(std::to_string(naming.startLine));
        base.append("-").append(std::to_string(naming.endLine));
    }
    return std::string(naming.workDir).append(base).append(suffix);
}

} // namespace gac
