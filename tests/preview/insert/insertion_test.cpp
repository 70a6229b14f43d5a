// What insertions and drags ask of the host, and in which order.

#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "foundation/format.h"
#include "host_api/host_functions.h"
#include "preview/insert/drop_block.h"
#include "preview/insert/insert_media.h"
#include "preview/insert/render_drag.h"

namespace {

using namespace std::string_literals;
using Calls = std::vector<std::string>;

// The bytes behind the header, after "A:" for narrow names or "W:" for wide ones.
std::string NamesIn(HGLOBAL block) {
  // The lock has to outlive `header`, which refers to memory inside the block.
  const LockedGlobal bytes(block);
  const DROPFILES& header = *bytes.Get<DROPFILES>();
  // `pFiles` is the distance in bytes from the start of the block to the names. The string is
  // built with a length, so the zeros between and after the names stay in it.
  return (header.fWide ? "W:" : "A:") +
         std::string(bytes.Get<char>() + header.pFiles, bytes.Size() - header.pFiles);
}

class InsertionTest : public testing::Test {
 protected:
  InsertionTest() {
    calls.clear();
    Undo_BeginBlock2 = [](HostProject*) { calls.push_back("begin"); };
    Undo_EndBlock2 = [](HostProject*, const char* text, int) { calls.push_back(text); };
    SelectAllMediaItems = [](HostProject*, int on) { calls.push_back(on ? "all" : "none"); };
    InsertMediaSection = [](const char* path, int mode, double, double, double) {
      calls.push_back(Format("%s %x", path, mode));
      return 1;
    };
    envelopeAnswer = 1;
    LoadPooledEnv = [](const char*, int mode) {
      calls.push_back(Format("envelope %x", mode));
      return envelopeAnswer;
    };
    GetMediaCopyName = [](const char* source, const char* suffix, char* buffer, int size) {
      YVK_FormatBounded(buffer, size, "%s-%s", source, suffix);
    };
    RenderFileSection = [](const char* from, const char* to, double start, double end,
                           double rate) {
      calls.push_back(Format("%s > %s %g %g %g", from, to, start, end, rate));
      return 1;
    };
    // Hands over the names first and asks for the rendering afterwards, within the same call.
    Ole_doDragDrop = [](HGLOBAL block, DragRenderFunction* render) {
      calls.push_back(NamesIn(block));
      render();
    };
  }

  // Static, because lambdas that become plain function pointers cannot capture the fixture.
  static inline Calls calls;
  static inline int envelopeAnswer = 1;
};

TEST_F(InsertionTest, ABatchIsOneUndoStepNamedAfterItsFirstFile) {
  Insert_MediaFile("a.wav", {});
  Insert_MediaFile("b.wav", Insert::NewSampler);
  Insert_EndBatch();
  // The batch is already closed, so this second call adds nothing to the log.
  Insert_EndBatch();
  Insert_MediaFile("c.wav", Insert::ActiveSampler);
  Insert_EndBatch();
  // The first file opens the batch and clears the selection; the second only adds itself, and its
  // sampler mode does not change the undo text. The last batch has no "none", since loading into a
  // sampler keeps the selection. Each word also carries 0x10000, as in 0x400 becoming 10400.
  EXPECT_EQ(calls, (Calls{"begin", "none", "a.wav 10000", "b.wav 10400", "Insert media", "begin",
                          "c.wav 10800", "Load sample into Kivra"}));
}

TEST_F(InsertionTest, AnAutomationItemOpensNoBatch) {
  EXPECT_EQ(Insert_MediaFile("a.tervoxautoitem", Insert::PlainItem), 1);
  Insert_EndBatch();
  // The mode goes to the envelope function without the 0x10000 that media files get.
  EXPECT_EQ(calls, Calls{"envelope 4000"});

  // Only the low byte of the host's answer counts.
  envelopeAnswer = 0x100;
  EXPECT_EQ(Insert_MediaFile("a.tervoxautoitem", {}), 0);
  envelopeAnswer = 0x1FF;
  EXPECT_EQ(Insert_MediaFile("a.tervoxautoitem", {}), 0xFF);
}

TEST_F(InsertionTest, AHostWithoutTheOptionalFunctionsStillGetsItsMedia) {
  Undo_BeginBlock2 = nullptr;
  Undo_EndBlock2 = nullptr;
  SelectAllMediaItems = nullptr;
  LoadPooledEnv = nullptr;
  Ole_doDragDrop = nullptr;
  // The extension is matched regardless of case; otherwise this file would appear in the log as
  // inserted media.
  EXPECT_EQ(Insert_MediaFile("a.TervoxAutoItem", {}), 0);
  EXPECT_EQ(Insert_MediaFile("a.wav", {}), 1);
  Insert_EndBatch();
  // Without a drag function nothing is rendered either.
  Peaks_DragRenderedSelection("a.wav", kWholeFile, 1.0);
  EXPECT_EQ(calls, Calls{"a.wav 10000"});
}

TEST_F(InsertionTest, ADraggedSelectionIsRenderedWhenTheHostAsks) {
  Peaks_DragRenderedSelection("a", {0.2, 0.5}, 2.0);
  // The block names the copy before it has been rendered; the callback then renders 0.2 to 0.5 of
  // "a" into it at rate 2.
  EXPECT_EQ(calls, (Calls{"A:a-render\0\0"s, "a > a-render 0.2 0.5 2"}));
}

TEST(DropBlockTest, OneNameBeyondAsciiMakesAllOfThemWide) {
  // The empty name must be left out, because an empty string ends the list and would hide "b".
  const std::string plain[] = {"a", "", "b"};
  const std::string mixed[] = {"a", "\xC3\xA9"};
  EXPECT_EQ(NamesIn(DropBlock_Build(plain, DropNames::WideIfNeeded).get()), "A:a\0b\0\0"s);
  // Each wide character takes two bytes, low byte first, so a terminator is two zeros and the end
  // of the list two more.
  EXPECT_EQ(NamesIn(DropBlock_Build(plain, DropNames::Wide).get()), "W:a\0\0\0b\0\0\0\0\0"s);
  // The two UTF-8 bytes C3 A9 are the one character U+00E9, stored as E9 00.
  EXPECT_EQ(NamesIn(DropBlock_Build(mixed, DropNames::WideIfNeeded).get()),
            "W:a\0\0\0\xE9\0\0\0\0\0"s);
}

}  // namespace
