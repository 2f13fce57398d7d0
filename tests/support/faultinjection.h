#pragma once

#include "gac/osfile.h"

// Linked into a test, this replaces the library's gac::TakeFault, which never fails a call,
// with one that fails the call a test arms.

namespace testsupport {

/// A fault to be reported by the next operating-system call of the given kind instead of
/// running it: the error number, or 0 for none.
struct InjectedFault
{
    gac::FileAction action;
    int osError;
    int callsBefore = 0; ///< calls of that kind let through before the fault fires
};

/// Arms one fault; it fires once. Passing osError 0 disarms it. Safe to call while other
/// threads make calls of their own.
void InjectFault(InjectedFault fault) noexcept;

} // namespace testsupport
