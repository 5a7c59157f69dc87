#pragma once
#include <string>
#include <vector>

namespace ostrel {

/// One thing wrong in content: the file, the JSON pointer to the place, and what is wrong.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string message;

    /// "file: /json/pointer: what is wrong".
    std::string ToString() const { return file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message; }
};

/// Every error of one load, in the order found.
using ContentErrors = std::vector<ContentError>;

} // namespace ostrel
