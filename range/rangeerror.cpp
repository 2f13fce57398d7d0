#include "range/rangeerror.h"

namespace range {

RangeError::RangeError() : std::runtime_error(kRangeErrorMessage) {}

} // namespace range
