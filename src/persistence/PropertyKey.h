#pragma once
#include <string>
#include <type_traits>

#include "platform/core/EnumTable.h"

namespace ostrel::PersistenceStorage {

/// The text a variable adds to a dynamic property's key: the decimal text of an integer, the name
/// of an enumeration value, the text itself for texts; an empty optional-like null adds nothing.
template <class K> std::string KeyText(const K& variable) {
    if constexpr (std::is_enum_v<K>) {
        std::string_view name = DescribeEnum(variable).NameOf(static_cast<int>(variable));
        return name.empty() ? std::to_string(static_cast<int>(variable)) : std::string(name);
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(variable);
    } else if constexpr (std::is_convertible_v<K, std::string>) {
        return std::string(variable);
    } else if constexpr (std::is_pointer_v<K>) {
        return variable ? KeyText(*variable) : std::string();
    } else {
        return std::to_string(variable);
    }
}

} // namespace ostrel::PersistenceStorage
