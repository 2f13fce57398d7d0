#include "gac/sharedlibrary.h"

#include <dlfcn.h>
#include <stdexcept>

namespace gac {

void* LoadedFunction(const std::string& library, const char* symbol)
{
    // The loader counts the loads of a library and hands back the same one each time; it is
    // never closed, as its functions may be in use until the program ends.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error(library + " cannot be loaded" +
                                 (why != nullptr ? std::string(" (") + why + ")" : ""));
    }
    void* function = dlsym(handle, symbol);
    if (function == nullptr) {
        throw std::runtime_error(library + " has no function " + symbol);
    }
    return function;
}

} // namespace gac
