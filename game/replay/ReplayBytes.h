#pragma once
// ReplayBytes: the little-endian pieces a replay is written in (whole numbers as varints, floats
// by their bits), so a file written by the page reads the same on the desktop. The reader never
// reads past its end: a short or damaged file only ever makes it report failure.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ReplayBytes {
public:
    class Writer {
    public:
        explicit Writer(std::vector<std::uint8_t>& out) : out(out) {}
        void Byte(std::uint8_t b) { out.push_back(b); }
        void Varint(std::uint64_t v);
        void Signed(std::int64_t v);
        void Float(float f);
        void Double(double d);
        void Text(std::string_view text);
        void Raw(const std::uint8_t* data, std::size_t size);

    private:
        std::vector<std::uint8_t>& out;
    };

    class Reader {
    public:
        Reader(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}
        bool Byte(std::uint8_t& b);
        bool Varint(std::uint64_t& v);
        bool Signed(std::int64_t& v);
        bool Float(float& f);
        bool Double(double& d);
        /// A text of at most `maxBytes`.
        bool Text(std::string& text, std::size_t maxBytes);
        bool Raw(const std::uint8_t*& data, std::size_t size);
        bool AtEnd() const { return at == end; }
        std::size_t Left() const { return static_cast<std::size_t>(end - at); }

    private:
        const std::uint8_t* at;
        const std::uint8_t* end;
    };

    /// FNV-1a over the bytes: enough to tell a damaged file from a sound one.
    static std::uint64_t Checksum(const std::uint8_t* data, std::size_t size);
};
