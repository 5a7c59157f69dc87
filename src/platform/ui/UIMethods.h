#pragma once
#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

/// Methods that content may bind to UI events, by name, per component class: each room or game folder
/// registers its own, e.g. `UIMethods::Register<SettingsDialog>("ContinueClicked",
/// &SettingsDialog::ContinueClicked)`. A method takes nothing, or one bool, int, float or text argument that
/// the binding spells as text. Registering a name again for the same class replaces it; a name registered on
/// a base class is found on its subclasses, an exact class match first.
class UIMethods {
public:
    template <class T> static void Register(const std::string& name, void (T::*method)());
    template <class T, class A> static void Register(const std::string& name, void (T::*method)(A));

    /// Whether `target` (its own class) has a method of that name.
    static bool Has(const Component& target, const std::string& name);
    /// Calls the method on `target` with the argument text; false (and one log line) when the class
    /// has no such method or the argument does not fit it.
    static bool Invoke(Component& target, const std::string& name, const std::string& argument = "");

private:
    using Call = std::function<bool(Component&, const std::string& argument, std::string& why)>;
    struct Entry {
        const std::type_info* type;
        bool (*isA)(const Component&);
        Call call;
    };
    static void Add(const std::string& name, Entry entry);
    static const Entry* Find(const Component& target, const std::string& name);
    static std::map<std::string, std::vector<Entry>>& Table();

    template <class A> static bool Parse(const std::string& text, A& out, std::string& why);
};

template <class T> void UIMethods::Register(const std::string& name, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "UI methods belong to component classes");
    Add(name, Entry{&typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                    [method](Component& c, const std::string& argument, std::string& why) {
                        if (!argument.empty()) {
                            why = "takes no argument";
                            return false;
                        }
                        (dynamic_cast<T&>(c).*method)();
                        return true;
                    }});
}

template <class T, class A> void UIMethods::Register(const std::string& name, void (T::*method)(A)) {
    static_assert(std::is_base_of_v<Component, T>, "UI methods belong to component classes");
    using Value = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<Value, bool> || std::is_same_v<Value, int> || std::is_same_v<Value, float> ||
                      std::is_same_v<Value, std::string>,
                  "a UI method takes a bool, an int, a float or a text");
    Add(name, Entry{&typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                    [method](Component& c, const std::string& argument, std::string& why) {
                        Value value{};
                        if (!Parse(argument, value, why)) return false;
                        (dynamic_cast<T&>(c).*method)(value);
                        return true;
                    }});
}

template <class A> bool UIMethods::Parse(const std::string& text, A& out, std::string& why) {
    if constexpr (std::is_same_v<A, std::string>) {
        out = text;
        return true;
    } else if constexpr (std::is_same_v<A, bool>) {
        if (text == "true" || text == "false") {
            out = text == "true";
            return true;
        }
        why = "needs the argument true or false, not \"" + text + "\"";
        return false;
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        if (ec == std::errc() && ptr == end && !text.empty()) return true;
        why = std::string("needs ") + (std::is_same_v<A, int> ? "a whole number" : "a number") +
              " argument, not \"" + text + "\"";
        return false;
    }
}

} // namespace ostrel
