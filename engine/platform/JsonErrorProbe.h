#pragma once
// JsonErrorProbe: re-reads text that failed to parse and keeps what the JSON parser said about
// the first error (where, after which token, and its own description), without throwing, so
// each data loader can name the problem in its one line.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonErrorProbe : public nlohmann::json_sax<nlohmann::json> {
public:
    std::size_t Position = 0;
    std::string LastToken;
    /// The parser's message without its "[json.exception...] " tag.
    std::string Description = "not valid JSON";

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        Position = position;
        LastToken = lastToken;
        const std::string what = ex.what();
        const std::size_t tag = what.find("] ");
        Description = tag == std::string::npos ? what : what.substr(tag + 2);
        return false;
    }
};

}  // namespace engine
