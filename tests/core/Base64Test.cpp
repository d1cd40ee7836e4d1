#include "core/text/Base64.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

TEST(Base64Test, EncodesAsTheStandardAndDecodesBack) {
  // Every padding case, and bytes that use the last two letters of the alphabet.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff\xbf", "+/+/"}};
  for (const auto& [plain, encoded] : cases) {
    const std::vector<uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(base64::Encode(bytes), encoded);
    EXPECT_EQ(base64::Decode(encoded), bytes) << encoded;
  }
}

TEST(Base64Test, RefusesWhatIsNotPaddedBase64) {
  for (const char* text : {"Zg", "Zg=", "Z===", "Zg=a", "Zm9v%g==", "Zm=vYg==", "Zm9v Yg=", "===="}) {
    EXPECT_FALSE(base64::Decode(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace gv
