#include "tests/support/faultinjection.h"

#include <mutex>
#include <optional>

namespace testsupport {
namespace {

// Armed by the test's thread, taken by whichever thread makes the call (the pass picture
// reads on a thread of its own).
std::mutex armedMutex;
std::optional<InjectedFault> armedFault;

} // namespace

void InjectFault(InjectedFault fault) noexcept
{
    const std::scoped_lock lock(armedMutex);
    if (fault.osError == 0) {
        armedFault.reset();
    } else {
        armedFault = fault;
    }
}

} // namespace testsupport

namespace gac {

int TakeFault(FileAction action) noexcept
{
    const std::scoped_lock lock(testsupport::armedMutex);
    auto& fault = testsupport::armedFault;
    if (!fault || fault->action != action) {
        return 0;
    }
    if (fault->callsBefore > 0) {
        --fault->callsBefore;
        return 0;
    }
    const int osError = fault->osError;
    fault.reset();
    return osError;
}

} // namespace gac
