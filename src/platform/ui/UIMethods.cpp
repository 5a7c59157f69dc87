/*
 * Keeps one table from method name to the entries of the component classes that registered it, and
 * calls the entry that fits a target. Has and Invoke share Find, so they agree on what matches. A
 * failed lookup or a refused argument becomes false plus one error line, not an exception.
 */
#include "platform/ui/UIMethods.h"

#include <utility>

#include "platform/core/Log.h"

namespace ostrel {

std::map<std::string, std::vector<UIMethods::Entry>>& UIMethods::Table() {
    // Built on the first call, so a registration made during static initialisation already finds a
    // table.
    static std::map<std::string, std::vector<Entry>> table;
    return table;
}

void UIMethods::Add(const std::string& name, Entry entry) {
    std::vector<Entry>& entries = Table()[name];
    for (Entry& e : entries) {
        if (*e.type == *entry.type) {
            e = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

const UIMethods::Entry* UIMethods::Find(const Component& target, const std::string& name) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    for (const Entry& e : it->second)
        if (*e.type == typeid(target)) return &e;
    // When several registered base classes fit, the earliest registered wins, not the nearest one.
    for (const Entry& e : it->second)
        if (e.isA(target)) return &e;
    return nullptr;
}

bool UIMethods::Has(const Component& target, const std::string& name) {
    return Find(target, name) != nullptr;
}

bool UIMethods::Invoke(Component& target, const std::string& name, const std::string& argument) {
    const Entry* entry = Find(target, name);
    if (!entry) {
        Log::Error("No UI method \"" + name + "\" on " + target.Type().name + " of " + target.GetName());
        return false;
    }
    // Copy the call: the method may register further methods and move the table.
    Call call = entry->call;
    std::string why;
    if (call(target, argument, why)) return true;
    Log::Error("UI method \"" + name + "\" on " + target.Type().name + " of " + target.GetName() + " " + why);
    return false;
}

} // namespace ostrel
