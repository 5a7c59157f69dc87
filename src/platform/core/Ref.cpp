#include "platform/core/Ref.h"

#include <cstdio>
#include <cstdlib>

namespace ostrel {

void RefBase::ReportEmpty(const char* typeName) {
    // A stale reference was dereferenced without the existence test the caller owes. Stopping here
    // with the type named beats undefined behaviour later.
    std::fprintf(stderr, "[error] dereferenced an empty or destroyed Ref<%s>\n", typeName);
    std::abort();
}

} // namespace ostrel
