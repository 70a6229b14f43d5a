/*
 * Tests the growable string YVK_String and the path functions, some of which edit such a string
 * and others a plain character buffer. The string cases chain edits on one object, so each
 * expectation depends on the calls before it. The path cases run one table through several
 * functions, which must agree on where folder, file name and extension meet.
 */
#include "foundation/string.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/path.h"

namespace {

TEST(String, EditsClampAndHonourTheMaximum) {
  YVK_String text;
  EXPECT_STREQ(text.Get(), "");
  text.Set("abcdef", 3);
  text.Append("defg", -1);
  text.Append(nullptr);
  // Insert clamps its position: -1 means the start and 99 the end, where the maximum of 1 lets in
  // a single `>`.
  text.Insert("<", -1);
  text.Insert(">>", 99, 1);
  text.Insert("-", 4);
  EXPECT_EQ(text.View(), "<abc-defg>");

  text.DeleteSub(10, 1);
  // DeleteSub, unlike Insert, ignores a negative position. Had it clamped -1 to 0, the leading `<`
  // would be gone.
  text.DeleteSub(-1, 3);
  text.DeleteSub(1, 4);
  text.DeleteSub(3, INT32_MAX);
  EXPECT_STREQ(text.Get(), "<de");

  EXPECT_TRUE(text.SetLength(5, false, '.'));
  // A length that cannot be had returns false and leaves the text as it was.
  EXPECT_FALSE(text.SetLength(INT32_MAX));
  EXPECT_STREQ(text.Get(), "<de..");
}

TEST(String, ASourceMayLieInsideTheStringEvenWhenTheBlockMoves) {
  YVK_String text = "xxab";
  text.Set(text.Get() + 2);
  std::string expected = "ab";
  // Each round multiplies the length by eight, from 2 to 65536, so the block has to grow while the
  // source still points into it. The maximum of 0 in AppendFormatted sets no limit.
  for (int round = 0; round < 5; ++round) {
    text.Append(text.Get());
    expected += expected;
    text.Insert(text.Get() + 1, 1);
    expected.insert(1, expected.substr(1));
    text.AppendFormatted(0, "[%s]", text.Get());
    expected += "[" + expected + "]";
  }
  EXPECT_EQ(text.Get(), expected);
}

TEST(String, FormattedTextIsCutByBytes) {
  YVK_String text = "old";
  text.SetFormatted(5, "%s%d", "abc", 1234);
  // The limit counts only the appended bytes. It splits the two-byte é, so the text ends in half a
  // character.
  text.AppendFormatted(1, "%s", "é");
  EXPECT_EQ(text.View(), "abc12\xC3");
}

TEST(Path, SplitsAtEitherSeparator) {
  const struct {
    const char *path, *folder, *keptFolder, *file, *extension;
  } cases[] = {
      {R"(C:\dir\file.tar.gz)", R"(C:\dir)", R"(C:\dir\)", "file.tar.gz", ".gz"},
      {R"(C:\a.b/file)", R"(C:\a.b)", R"(C:\a.b/)", "file", ""},
      {R"(dir\)", "dir", R"(dir\)", "", ""},
      {R"(\file)", "", "", "file", ""},
      {".wav", "", "", ".wav", ".wav"},
      {"", "", "", "", ""},
      // Longer than the eight bytes that are looked at together.
      {R"(D:\Sounds\Pack 001/Door metal 000001.wav)", R"(D:\Sounds\Pack 001)",
       R"(D:\Sounds\Pack 001/)", "Door metal 000001.wav", ".wav"},
      {R"(abcdefg\12345678)", "abcdefg", R"(abcdefg\)", "12345678", ""},
      {"a name without any separator.flac", "", "", "a name without any separator.flac", ".flac"},
      {"/a name of some length.aif", "", "", "a name of some length.aif", ".aif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(YVK_GetFilePart(c.path), c.file);
    EXPECT_STREQ(YVK_GetFileExtension(c.path), c.extension);
    YVK_String folder = c.path, kept = c.path, stem = c.path;
    folder.RemoveFilePart();
    kept.RemoveFilePart(true);
    EXPECT_STREQ(folder.Get(), c.folder);
    EXPECT_STREQ(kept.Get(), c.keptFolder);
    // The return value tells whether an extension was removed; a dot in a folder name, as in
    // `C:\a.b/file`, does not count.
    EXPECT_EQ(stem.RemoveFileExtension(), *c.extension != '\0');
    EXPECT_EQ(std::string(stem) + c.extension, c.path);
  }
}

TEST(Path, JoinsWithoutCutting) {
  EXPECT_EQ(JoinPath(R"(C:\)", "f"), R"(C:\f)");
  EXPECT_EQ(JoinPath("C:", "f"), R"(C:\f)");

  YVK_String output = std::string(3000, 'd') + '\\';
  // A null folder gives the bare name and leaves `output` alone, so the next call still finds the
  // long folder there.
  EXPECT_STREQ(YVK_JoinPath(nullptr, "f", &output), "f");
  // The folder lies in the output string itself. Unlike JoinPath above, this function adds a
  // separator even after one, hence the two backslashes.
  EXPECT_EQ(YVK_JoinPath(output.Get(), "f", &output), std::string(3000, 'd') + R"(\\f)");
}

TEST(Path, FindsTheDriveOrShareOfAFullPath) {
  const struct {
    const char *path, *root;
  } cases[] = {
      {R"(C:\dir\file.wav)", R"(C:\)"},
      {"C:/dir", "C:/"},
      {R"(\\server\share\dir\file.wav)", R"(\\server\share\)"},
      {"//server/share/", "//server/share/"},
      {R"(\\server\share)", ""},
      {R"(\\server\\share\)", ""},
      {R"(\dir\file)", ""},
      {"C:file", ""},
      {"file.wav", ""},
      {"", ""},
  };
  // A root counts only with its closing separator, so `\\server\share` has none, and it keeps the
  // slashes of the path.
  for (const auto& c : cases) EXPECT_EQ(DriveRoot(c.path), c.root) << c.path;
}

TEST(Path, FixesSeparatorsAndCutsInPlace) {
  EXPECT_EQ(FixPathSeparators("//server//share"), R"(\\server\\share)");
  char path[] = "C:/Samples//drums/kick.wav";
  YVK_FixPathSeparators(path);
  // The return value is the separator at which the path was cut, or '\0' when there was none and
  // the whole name went. The doubled slash after `Samples` was already made single by the call
  // above.
  EXPECT_EQ(YVK_RemoveFilePart(path), '\\');
  EXPECT_STREQ(path, R"(C:\Samples\drums)");

  char name[] = "kick.wav";
  EXPECT_EQ(YVK_RemoveFilePart(name), '\0');
  EXPECT_STREQ(name, "");
}

}  // namespace
