/*
 * Parses JSON text by passing parser events through a handler that checks each one before
 * forwarding it to the library's DOM builder. A stack of frames, one per open object or list,
 * supplies the current pointer, the keys already used and the depth. A refusal fills the shared
 * error and returns false, which stops the parse.
 */
#include "platform/content/StrictJsonParser.h"

#include <set>
#include <vector>

namespace ostrel {

using nlohmann::json;

namespace {

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// JSON pointers reserve both characters: the key a/b~c becomes a~1b~0c.
std::string EscapeKey(const std::string& key) {
    std::string out;
    for (char c : key)
        out += c == '~' ? "~0" : (c == '/' ? "~1" : std::string(1, c));
    return out;
}

// Builds the document through nlohmann's own DOM builder while keeping the place it is at (for
// messages), the keys of each open object and the depth.
class Handler : public nlohmann::json_sax<json> {
public:
    Handler(const std::string& text, json& out, ContentError& error)
        : _text(text), _dom(out, false), _error(error) {}

    bool null() override { return Value() && _dom.null(); }
    bool boolean(bool v) override { return Value() && _dom.boolean(v); }
    bool number_integer(number_integer_t v) override { return Value() && _dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value() && _dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override {
        return Value() && _dom.number_float(v, s);
    }
    bool string(string_t& v) override { return Value() && _dom.string(v); }
    bool binary(binary_t& v) override { return Value() && _dom.binary(v); }
    // The depth check comes first, so a refused value never reaches the builder.
    bool start_object(std::size_t n) override { return Open(true) && _dom.start_object(n); }
    bool end_object() override { return Close() && _dom.end_object(); }
    bool start_array(std::size_t n) override { return Open(false) && _dom.start_array(n); }
    bool end_array() override { return Close() && _dom.end_array(); }

    bool key(string_t& k) override {
        Frame& f = _frames.back();
        // Stored before the duplicate check so that the pointer in the error names the repeated
        // key itself.
        f.key = k;
        if (!f.keys.insert(k).second)
            return Fail(Pointer(), "the key \"" + k + "\" appears twice in one object");
        return _dom.key(k);
    }

    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) override {
        if (!_error.message.empty()) return false; // already refused by this handler
        std::string what = e.what();
        size_t colon = what.rfind(": ");
        std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
        // A number too large for a double is well-formed text: name the value it was meant for.
        bool overflow = e.id == 406;
        // Drops the bracketed exception id and the space after it, leaving the description with
        // the offending number.
        if (overflow) detail = what.substr(what.find(']') + 2);
        // Other syntax errors carry no pointer, only the line and column.
        return Fail(overflow ? Pointer() : "",
                    "invalid JSON at " + LineAndColumn(_text, byte) + ": " + detail);
    }

private:
    struct Frame {
        bool object = false;
        size_t count = 0; // values finished in a list
        std::string key;
        std::set<std::string> keys;
    };

    // A scalar value ends at once; in a list it is the next element.
    bool Value() {
        // The count doubles as the index of the value being read. In {"a":[1,1e999]} the 1 raises
        // it to 1, so the overflow is reported at /a/1.
        if (!_frames.empty() && !_frames.back().object) ++_frames.back().count;
        return true;
    }
    bool Open(bool object) {
        // Tested before the push: the 100th nested level is accepted and the 101st refused.
        if (_frames.size() >= StrictJsonParser::MAX_DEPTH)
            return Fail(Pointer(), "values nested deeper than " +
                                       std::to_string(StrictJsonParser::MAX_DEPTH) + " levels");
        Frame frame;
        frame.object = object;
        _frames.push_back(std::move(frame));
        return true;
    }
    bool Close() {
        // The frame goes first, so that the finished list or object is counted in its parent.
        // Counting it on opening would shift every pointer inside it by one.
        _frames.pop_back();
        return Value();
    }
    std::string Pointer() const {
        std::string p;
        for (const Frame& f : _frames)
            p += "/" + (f.object ? EscapeKey(f.key) : std::to_string(f.count));
        return p;
    }
    bool Fail(const std::string& pointer, const std::string& message) {
        _error.pointer = pointer;
        _error.message = message;
        return false;
    }

    const std::string& _text;
    nlohmann::detail::json_sax_dom_parser<json> _dom;
    ContentError& _error;
    std::vector<Frame> _frames;
};

} // namespace

bool StrictJsonParser::Parse(const std::string& text, json& out, ContentError& error) {
    // An empty message means that nothing has been reported yet, both in the handler and below, so
    // an old one must not remain.
    error.pointer.clear();
    error.message.clear();
    Handler handler(text, out, error);
    bool ok = json::sax_parse(text, &handler);
    if (!ok && error.message.empty()) error.message = "invalid JSON";
    // Discards the partly built document; after a failure the output is null.
    if (!ok) out = json();
    return ok;
}

} // namespace ostrel
