/*
 * Tests the byte form of BinaryRecord from three sides: records that must survive Encode and
 * Decode unchanged, good bytes that are then damaged, and bytes built by hand with a correct
 * checksum but a wrong structure. Sample supplies the good record and Builder the hand-made ones.
 * Decode reports refusal as an empty optional, so a test needs no exception handling.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/BinaryRecord.h"

using engine::BinaryRecord;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Holds one field of each kind: integer, list of strings and string. The list item with a zero
// byte and 0xFF is given an explicit length, so it only survives if strings are stored by length.
BinaryRecord Sample() {
    BinaryRecord record("SavedSkills");
    record.Set("Points", std::int32_t{-12});
    record.Set("BoughtSkills", BinaryRecord::Strings{"Kunai2", "", std::string("\0\xff", 2)});
    record.Set("Note", std::string("héllo"));
    return record;
}

// Compares by index, so the order of fields counts too. The size check must be an ASSERT: it
// leaves this helper before the loop can index past the end of b.
void ExpectSame(const BinaryRecord& a, const BinaryRecord& b) {
    EXPECT_EQ(a.TypeName(), b.TypeName());
    ASSERT_EQ(a.Fields().size(), b.Fields().size());
    for (size_t i = 0; i < a.Fields().size(); ++i) {
        EXPECT_EQ(a.Fields()[i].Name, b.Fields()[i].Name);
        EXPECT_EQ(a.Fields()[i].Value, b.Fields()[i].Value);
    }
}

// Hand-built bytes, to say things a writer never would; the checksum is made right so that only
// the structure is under test.
constexpr std::uint8_t Header[] = {'V', 'L', 'R', 'C', BinaryRecord::Version};

// Starts from the header and appends in call order; each call returns the builder so that a record
// can be written as one chain.
struct Builder {
    Bytes bytes = Bytes(std::begin(Header), std::end(Header));
    Builder& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Lowest byte first: 5 becomes 05 00 00 00.
    Builder& U32(std::uint32_t v) {
        for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<std::uint8_t>(v >> s));
        return *this;
    }
    // Four bytes of length, then the characters with no terminator: "T" becomes 01 00 00 00 54.
    Builder& Str(const std::string& s) {
        U32(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The checksum covers everything before it, header included, and goes last. It is added to a
    // copy, so the builder itself stays unsealed.
    Bytes Sealed() const {
        Bytes out = bytes;
        const std::uint32_t crc = BinaryRecord::Checksum(out);
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(crc >> s));
        return out;
    }
};

}  // namespace

TEST(BinaryRecordTest, FieldsRoundTripInOrderWithTheirKinds) {
    const auto decoded = BinaryRecord::Decode(Sample().Encode());
    ASSERT_TRUE(decoded.has_value());
    ExpectSame(*decoded, Sample());
    EXPECT_EQ(*decoded->Find("Points"), BinaryRecord::FieldValue(std::int32_t{-12}));
    EXPECT_EQ(decoded->Find("Missing"), nullptr);

    BinaryRecord extremes("");
    extremes.Set("min", std::int32_t{INT_MIN});
    extremes.Set("max", std::int32_t{INT_MAX});
    extremes.Set("max", std::int32_t{7});  // replaces, keeps its place
    extremes.Set("empty", BinaryRecord::Strings{});
    const auto back = BinaryRecord::Decode(extremes.Encode());
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, extremes);
    EXPECT_EQ(back->Fields()[1].Value, BinaryRecord::FieldValue(std::int32_t{7}));
}

TEST(BinaryRecordTest, EveryTruncationAndEveryFlippedBitIsRejected) {
    const Bytes good = Sample().Encode();
    // Stops one short of the full length, which is the only cut that would still be valid.
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(BinaryRecord::Decode(Bytes(good.begin(), good.begin() + length)))
            << "cut at " << length;
    }
    // Goes through the header, the fields and the stored checksum itself, one flipped bit at a
    // time.
    for (size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes bad = good;
            bad[at] ^= static_cast<std::uint8_t>(1 << bit);
            EXPECT_FALSE(BinaryRecord::Decode(bad)) << "byte " << at << " bit " << bit;
        }
    }
    Bytes longer = good;
    longer.push_back(0);
    EXPECT_FALSE(BinaryRecord::Decode(longer));
}

TEST(BinaryRecordTest, HostileStructureIsRejectedWithoutTrustingItsNumbers) {
    struct Case {
        const char* why;
        Bytes bytes;
    };
    // Read a chain as type name, field count, then for each field its name, tag and value. Tag 1
    // is a four-byte integer, 2 a string and 3 a list that starts with its item count. The count
    // 0x40000000 is chosen with care: times four length bytes per item it is 2^32, which wraps to
    // 0 in 32-bit arithmetic.
    const Case cases[] = {
        {"sound, for reference", Builder().Str("T").U32(1).Str("a").U8(1).U32(5).Sealed()},
        {"type name longer than the data", Builder().U32(0xFFFFFFF0u).Sealed()},
        {"field count far beyond the data", Builder().Str("T").U32(0xFFFFFFFFu).Sealed()},
        {"field count one too many", Builder().Str("T").U32(2).Str("a").U8(1).U32(5).Sealed()},
        {"unknown tag", Builder().Str("T").U32(1).Str("a").U8(9).U32(5).Sealed()},
        {"tag zero", Builder().Str("T").U32(1).Str("a").U8(0).U32(5).Sealed()},
        {"string longer than the data", Builder().Str("T").U32(1).Str("a").U8(2).U32(99).Sealed()},
        {"list count far beyond the data",
         Builder().Str("T").U32(1).Str("a").U8(3).U32(0x40000000u).U32(0).Sealed()},
        {"list item cut short", Builder().Str("T").U32(1).Str("a").U8(3).U32(2).Str("x").Sealed()},
        {"the same field twice",
         Builder().Str("T").U32(2).Str("a").U8(1).U32(5).Str("a").U8(1).U32(6).Sealed()},
        {"bytes after the last field",
         Builder().Str("T").U32(1).Str("a").U8(1).U32(5).U8(0).Sealed()},
        {"another version",
         [] {
             Builder b;
             // Patched before sealing, so the checksum matches and the version byte is the only
             // thing wrong.
             b.bytes[4] = BinaryRecord::Version + 1;
             return b.Str("T").U32(0).Sealed();
         }()},
        {"wrong magic",
         [] {
             Builder b;
             b.bytes[0] = 'X';
             return b.Str("T").U32(0).Sealed();
         }()},
    };
    // The reference has to decode first. If Builder's layout were off, the other cases would be
    // refused for that reason and prove nothing.
    EXPECT_TRUE(BinaryRecord::Decode(cases[0].bytes).has_value());
    for (size_t i = 1; i < std::size(cases); ++i) {
        EXPECT_FALSE(BinaryRecord::Decode(cases[i].bytes).has_value()) << cases[i].why;
    }
}

TEST(BinaryRecordTest, RandomBytesNeverDecode) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 noise(1234);
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes(noise() % 64);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(noise());
        // Even rounds with at least five bytes get a valid header, so the refusal has to come from
        // what follows it; the others stay noise from the first byte.
        if (round % 2 == 0 && bytes.size() >= 5) {
            std::copy(std::begin(Header), std::end(Header), bytes.begin());  // get past the magic
        }
        EXPECT_FALSE(BinaryRecord::Decode(bytes).has_value());
    }
}
