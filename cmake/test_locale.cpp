// Linked into every test program: the tests, and the programs they start, run in the same
// language whatever the machine's locale, so that the system's own texts in messages
// (strerror's "No such file or directory") read alike everywhere. A test that is about the
// language sets its programs' locale itself.
#include <cstdlib>

namespace {

const bool pinned = [] {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    return true;
}();

}  // namespace
