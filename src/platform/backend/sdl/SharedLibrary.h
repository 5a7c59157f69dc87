#pragma once
#include <initializer_list>
#include <string>

namespace ostrel {

/// A shared library opened while the program runs (SDL_LoadObject), for what only some runs need: the
/// others never load it, nor everything it brings, at start. Never closed, since what it started (a
/// mixer's thread) may outlive whoever used it.
class SharedLibrary {
public:
    /// Opens the first of `fileNames` that loads; false (see error()) when none does.
    bool Open(std::initializer_list<const char*> fileNames);
    /// Points `function` at the library's function `name`, or at null (see error()).
    template <typename Function> void Find(const char* name, Function& function) {
        function = reinterpret_cast<Function>(Address(name));
    }
    /// Empty while the library opened and every function asked for was found; else what went wrong.
    const std::string& error() const { return _error; }

private:
    void* Address(const char* name);

    void* _handle = nullptr;
    std::string _error;
};

} // namespace ostrel
