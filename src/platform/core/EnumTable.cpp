/*
 * Splits the text of an enumerator list at its commas into name and value pairs, numbering them as
 * it goes, and answers lookups either way by a linear search.
 */
#include "platform/core/EnumTable.h"

#include <cstdlib>

namespace ostrel {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}
} // namespace

EnumTable::EnumTable(std::string_view typeName, std::string_view enumerators) : _typeName(typeName) {
    int next = 0;
    while (!enumerators.empty()) {
        size_t comma = enumerators.find(',');
        std::string_view item = Trim(enumerators.substr(0, comma));
        enumerators = comma == std::string_view::npos ? std::string_view{} : enumerators.substr(comma + 1);
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string_view name = Trim(item.substr(0, eq));
        if (eq != std::string_view::npos) {
            std::string number(Trim(item.substr(eq + 1)));
            // Base 0 also reads hexadecimal and octal: 0x10 gives 16 and 010 gives 8.
            next = static_cast<int>(std::strtol(number.c_str(), nullptr, 0));
        }
        _entries.emplace_back(std::string(name), next);
        // An enumerator without a value follows the one before it: after X = 2, a plain Y gets 3.
        ++next;
    }
}

bool EnumTable::Parse(std::string_view name, int& value) const {
    for (const auto& [entryName, entryValue] : _entries) {
        if (entryName == name) {
            value = entryValue;
            return true;
        }
    }
    return false;
}

std::string_view EnumTable::NameOf(int value) const {
    // When two names share a value, the one listed first is returned.
    for (const auto& [entryName, entryValue] : _entries)
        if (entryValue == value) return entryName;
    return {};
}

} // namespace ostrel
