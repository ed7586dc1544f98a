/*
 * Checks Base64 both ways with known pairs and round trips, then checks that decoding is strict:
 * text that Encode would not produce gives nullopt, not a best guess.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Base64.h"

using engine::Base64;

namespace {
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}
}  // namespace

TEST(Base64Test, StandardVectorsBothWays) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // The last pair reaches the alphabet's two symbols: FB FF splits into 111110, 111111 and 1111
    // padded with 00, which are 62 '+', 63 '/' and 60 '8'.
    for (const Case c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                         Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="},
                         Case{"foobar", "Zm9vYmFy"}, Case{"\xfb\xff", "+/8="}}) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded);
        EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain));
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
    // 37 leaves 1 when divided by 3, so the lengths 0, 37, 74 and so on take turns at no, two and
    // one padding characters.
    for (size_t length = 0; length <= all.size(); length += 37) {
        const std::vector<std::uint8_t> part(all.begin(), all.begin() + length);
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part);
    }
}

TEST(Base64Test, AnythingEncodeWouldNotMakeIsRejected) {
    // "Zg==" is the one spelling of 'f'. In "Zh==" the second symbol is 33, 100001 in binary, and
    // its last bit belongs to no byte, so accepting it would give 'f' two spellings.
    for (const std::string& text : std::vector<std::string>{
             "Zg=", "Zm9", "Z", "Zg===",          // lengths
             "Zm9v\n", "Zm 9v", "Zm9-", "Zm9_",   // characters outside the alphabet
             std::string("Zm\0v", 4), "Zm9\xc3",  //
             "====", "Z===", "Zg=v", "=m9v",      // padding in the wrong place
             "Zh==", "Zm9=", "Zm9vYh==",          // bits the padding leaves unused are set
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::Decode(text), std::nullopt);
    }
}
