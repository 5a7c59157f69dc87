#pragma once
#include <optional>
#include <string>
#include <utility>

namespace ostrel {

/// Why a value could not be loaded from the save store.
enum class SaveError {
    None,        ///< the value was loaded
    Missing,     ///< nothing is saved under the key
    WrongType,   ///< the key holds a value of another type
    StoreFailed, ///< the database could not be read
};

/// A value loaded from the save store, or why there is none; reads like `std::optional`.
template <class T> class SaveResult {
public:
    /// A loaded value.
    static SaveResult Loaded(T value) { return SaveResult(std::move(value)); }
    /// A failure with one line that says what went wrong.
    static SaveResult Failed(SaveError error, std::string message) {
        return SaveResult(error, std::move(message));
    }

    /// True when a value was loaded.
    explicit operator bool() const { return _value.has_value(); }
    /// True when a value was loaded.
    bool HasValue() const { return _value.has_value(); }
    /// The loaded value; only valid when one was loaded.
    const T& operator*() const { return *_value; }
    /// The loaded value, or `fallback` on any failure.
    T ValueOr(T fallback) const { return _value ? *_value : fallback; }
    /// Why loading failed; `SaveError::None` when it did not.
    SaveError Error() const { return _error; }
    /// What went wrong, naming the key; empty when a value was loaded.
    const std::string& Message() const { return _message; }

private:
    explicit SaveResult(T value) : _value(std::move(value)) {}
    SaveResult(SaveError error, std::string message) : _error(error), _message(std::move(message)) {}

    std::optional<T> _value;
    SaveError _error = SaveError::None;
    std::string _message;
};

} // namespace ostrel
