#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel {

/// Names and values of one enumeration, so content and logs can spell enumeration values by name.
class EnumTable {
public:
    /// Parses the text of an enumerator list, "A, B = 4, C", as the compiler numbers it.
    explicit EnumTable(std::string_view typeName, std::string_view enumerators);

    const std::string& TypeName() const { return _typeName; }
    /// The value with this name, or false.
    bool Parse(std::string_view name, int& value) const;
    /// The name of a value, or empty when the value has no name.
    std::string_view NameOf(int value) const;
    const std::vector<std::pair<std::string, int>>& Entries() const { return _entries; }

private:
    std::string _typeName;
    std::vector<std::pair<std::string, int>> _entries;
};

} // namespace ostrel

/// Declares `enum class Name { ... }` together with its name table, found by `DescribeEnum(Name{})`.
/// Use it in the namespace the enumeration belongs to.
#define OSTREL_ENUM(Name, ...)                                                                               \
    enum class Name { __VA_ARGS__ };                                                                         \
    inline const ::ostrel::EnumTable& DescribeEnum(Name) {                                                   \
        static const ::ostrel::EnumTable table(#Name, #__VA_ARGS__);                                         \
        return table;                                                                                        \
    }
