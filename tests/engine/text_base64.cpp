/*
 * Checks that Base64 output is padded to groups of four characters and that input is taken as raw
 * bytes.
 */
#include "engine/text/base64.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

TEST(TextBase64, EncodesEveryPaddingAndEveryByte) {
    EXPECT_EQ(EncodeBase64(""), "");
    EXPECT_EQ(EncodeBase64("f"), "Zg==");
    EXPECT_EQ(EncodeBase64("fo"), "Zm8=");
    EXPECT_EQ(EncodeBase64("foo"), "Zm9v");
    EXPECT_EQ(EncodeBase64("foob"), "Zm9vYg==");
    // The explicit length of 5 keeps the leading zero byte, where a C string would end.
    EXPECT_EQ(EncodeBase64(std::string("\x00\xff\xfe\x3e\x3f", 5)), "AP/+Pj8=");
    EXPECT_EQ(EncodeBase64("中文"), "5Lit5paH");
}

}  // namespace
}  // namespace Reelplot
