/*
 * Checks Base64 at each input remainder, the exchange of an embedded picture for a temporary file,
 * and the FLAC picture block as Base64 text. A lambda plays the extractor, so no image is decoded.
 * The FLAC test writes real files, because the builder takes the image from the path in the
 * record.
 */
#include "tags/pictures.h"

#include <gtest/gtest.h>

#include "tags/base64.h"
#include "tests/support/temp_folder.h"
#include "tests/tags/tag_samples.h"

namespace {

TEST(Base64, EncodesEveryRemainder) {
  // The last case splits into the six-bit values 62, 63, 62, 63, the two symbols beyond letters
  // and digits.
  const Records cases = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF", "+/+/"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64_Encode(AsBytes(bytes)), text);
}

TEST(Pictures, ADescriptorBecomesATemporaryFile) {
  const auto extract = [](const std::string& path, std::string_view descriptor) {
    return descriptor == "bad" ? std::nullopt : std::optional(path + '.' + std::string(descriptor));
  };
  // With both kinds present the ID3 picture is used and the FLAC one dropped. A failed extraction
  // leaves its record alone.
  const std::pair<Records, Records> cases[] = {
      {{{"ID3:APIC", "jpg"}, {"FLACPIC:APIC", "png"}}, {{"ID3:APIC_FILE", "a.jpg"}}},
      {{{"FLACPIC:APIC", "png"}}, {{"FLACPIC:APIC_FILE", "a.png"}}},
      {{{"ID3:APIC", "bad"}}, {{"ID3:APIC", "bad"}}},
      {{}, {}},
  };
  std::vector<std::string> temporaryFiles;
  for (const auto& [before, after] : cases) {
    TagList list = ListOf(before);
    Tag_ExtractPictureFile("a", list, temporaryFiles, extract);
    EXPECT_EQ(RecordsOf(list), after);
  }
  EXPECT_EQ(temporaryFiles, (std::vector<std::string>{"a.jpg", "a.png"}));
}

TEST(Pictures, TheFlacTextHoldsThePaddedImage) {
  const TempFolder folder;
  const auto build = [](const std::string& path, int height, YVK_HeapBuffer& output) {
    return FLAC_BuildPictureText(ListOf({{"FLACPIC:APIC_FILE", path}}), 1, height, 24, output);
  };
  YVK_HeapBuffer output;
  EXPECT_FALSE(build(folder.Write("a.gif", "image"), 2, output));
  EXPECT_FALSE(build(folder.Write("empty.png"), 2, output));
  EXPECT_FALSE(build(folder.Write("a.png", "image"), 0, output));
  ASSERT_TRUE(build(folder.Path("a.png"), 2, output));

  // Three zeros follow the five image bytes, and the length before them is 8, so it counts the
  // padding.
  const std::string block =
      "\0\0\0\3\0\0\0\x09image/png\0\0\0\0\0\0\0\1\0\0\0\2\0\0\0\x18\0\0\0\0\0\0\0\x08image\0\0\0"s;
  EXPECT_EQ(AsText(output.Bytes()), Base64_Encode(AsBytes(block)) + '\0');
}

}  // namespace
