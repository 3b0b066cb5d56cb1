// SPDX-License-Identifier: MIT
// What every system shares; the rest is in startlimits_<system>.cpp.
#include "startlimits.h"

#include <cstdlib>
#include <exception>
#include <new>

namespace platform {

// Rethrows the uncaught exception inside the terminate handler to learn its type; other types go
// to the previous handler. The static installs it once, so a second call cannot make the handler
// its own predecessor.
void endUncaughtOutOfMemoryInWords() {
    static const std::terminate_handler previous = std::set_terminate([] {
        try {
            if (const std::exception_ptr uncaught = std::current_exception()) {
                std::rethrow_exception(uncaught);
            }
        } catch (const std::bad_alloc&) {
            writeOutOfMemoryLine();
            std::_Exit(1);
        } catch (...) {
        }
        if (previous != nullptr) {
            previous();
        }
        std::abort();
    });
}

} // namespace platform
