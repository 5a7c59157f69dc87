/*
 * Turns a type's runtime name into a short class name without namespaces, falling back to the raw
 * name when demangling fails.
 */
#include "platform/core/Field.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace ostrel {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep the last qualified component only: "ostrel::Squad" -> "Squad".
    size_t template_start = name.find('<');
    // Searching back from the first '<' leaves template arguments whole:
    // "ostrel::Ref<ostrel::Squad>" becomes "Ref<ostrel::Squad>".
    size_t scope = name.rfind("::", template_start == std::string::npos ? std::string::npos : template_start);
    if (scope != std::string::npos) name = name.substr(scope + 2);
    return name;
}

} // namespace ostrel
