/*
 * Checks escaping and unescaping of URL text, splitting a URI into its parts, and repairing
 * addresses that contain raw spaces or non-ASCII characters. Most tests walk a table of inputs and
 * expected results, and several feed a result back in to show that nothing is lost or encoded
 * twice.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace Reelplot::Engine {
namespace {

TEST(UrlEscapingTest, DataStringAndFormValueDifferOnSpacesAndMarks) {
    // The two styles differ in three places: a space becomes "%20" or "+", and of "~" and "*" each
    // style keeps the one that the other escapes. Non-ASCII text is escaped per UTF-8 byte, so
    // three characters give nine escapes.
    const struct {
        std::string_view text;
        std::string_view data;
        std::string_view form;
    } cases[] = {
        {"a b", "a%20b", "a+b"},
        {"a+b&c=d/e?", "a%2Bb%26c%3Dd%2Fe%3F", "a%2Bb%26c%3Dd%2Fe%3F"},
        {"keep-._~*", "keep-._~%2A", "keep-._%7E*"},
        {"第一章", "%E7%AC%AC%E4%B8%80%E7%AB%A0", "%E7%AC%AC%E4%B8%80%E7%AB%A0"},
        {std::string_view("\0%", 2), "%00%25", "%00%25"},
        {"", "", ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(EscapeDataString(test.text), test.data) << test.text;
        EXPECT_EQ(EscapeFormValue(test.text), test.form) << test.text;
        EXPECT_EQ(PercentDecode(test.data), test.text);
        // The flag turns "+" back into a space. A real plus was written as "%2B", so the two
        // cannot be confused.
        EXPECT_EQ(PercentDecode(test.form, true), test.text);
    }
    // The second argument lists further characters to leave as they are.
    EXPECT_EQ(PercentEncode("a/b c", "/"), "a/b%20c");
}

TEST(UrlEscapingTest, DecodingLeavesBrokenEscapesAlone) {
    EXPECT_EQ(PercentDecode("100%"), "100%");
    // "zz" are not hex digits and "%4" is one digit short, so both stay as text instead of failing
    // the whole string.
    EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(PercentDecode("%41%62"), "Ab");
    EXPECT_EQ(PercentDecode("a+b"), "a+b");
    EXPECT_EQ(PercentDecode("a+b", true), "a b");
}

TEST(UriTest, ParsesTheParts) {
    // Scheme and host come back in lower case, while user, path and query keep their spelling and
    // the path its escapes.
    const std::optional<Uri> uri = ParseUri("HTTPS://user:pw@Example.COM:8443/a/b%20c?x=1&y=2#top");
    ASSERT_TRUE(uri);
    EXPECT_EQ(uri->scheme, "https");
    EXPECT_EQ(uri->userInfo, "user:pw");
    EXPECT_EQ(uri->host, "example.com");
    EXPECT_EQ(uri->port, 8443);
    EXPECT_EQ(uri->path, "/a/b%20c");
    EXPECT_EQ(uri->query, "x=1&y=2");
    EXPECT_EQ(uri->fragment, "top");

    // The query follows the host directly, which leaves the path empty, and an IPv6 host keeps its
    // brackets.
    const std::optional<Uri> bare = ParseUri("http://[::1]?q");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->host, "[::1]");
    // The field holds only a port that was written out; Port() falls back to the scheme's usual
    // one, or -1 if it knows none.
    EXPECT_FALSE(bare->port);
    EXPECT_EQ(bare->Port(), 80);
    EXPECT_EQ(bare->path, "");
    EXPECT_EQ(bare->query, "q");
    EXPECT_EQ(ParseUri("https://h/")->Port(), 443);
    EXPECT_EQ(ParseUri("custom://h/")->Port(), -1);
}

TEST(UriTest, RefusesWhatIsNoAbsoluteUri) {
    // Among these, 99999 is above the highest port 65535, "[::1" lacks its closing bracket, and a
    // scheme may not begin with a digit.
    for (const char* text : {"", "/relative/path", "http//missing", "http://", "http://host:99999/", "http://host:12a/",
                             "http://[::1/", "1http://host/", "http://host:8080x/"})
        EXPECT_FALSE(ParseUri(text)) << text;
}

TEST(UriTest, ReencodingEscapesThePathButKeepsPortAndEscapes) {
    // A "%" that starts no valid escape becomes "%25", but "%20" stays. A written port stays even
    // if it is the default, and text that is no URL comes back unchanged.
    const struct {
        std::string_view url;
        std::string_view expected;
    } cases[] = {
        {"http://cdn.test:80/clips/第1集 A.mp4", "http://cdn.test:80/clips/%E7%AC%AC1%E9%9B%86%20A.mp4"},
        {"https://h:8443/a%20b/c?x=a b&y=/z", "https://h:8443/a%20b/c?x=a%20b&y=/z"},
        {"http://h/100%/x", "http://h/100%25/x"},
        {"http://h/p#frag ment", "http://h/p#frag%20ment"},
        {"not a url", "not a url"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ReencodeUrlPath(test.url), test.expected);
        EXPECT_EQ(ReencodeUrlPath(test.expected), test.expected) << "encoding twice changes nothing";
    }
}

}  // namespace
}  // namespace Reelplot::Engine
