// The gain that brings a preview to a common level, from what the library's cache knows of a file.
#include "preview/engine/normalization.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/utf8_files.h"
#include "library/metadata_cache.h"
#include "preview/preview_options.h"
#include "tests/library/library_fixture.h"

namespace {

// Checks the gain that a preview gets from a file's stored peak or loudness under each volume
// mode. Measured writes a file and stores its measures in the library's cache, and the test then
// asks for the gain by path. The mode is a global, so the destructor clears it for later tests.
class NormalizationTest : public LibraryTest {
 protected:
  ~NormalizationTest() override { gApplyVolFlags = {}; }

  // Measured as the batch job stores it.
  std::string Measured(const char* name, const char* peak, const char* loudness = "") {
    const std::string path = files_.Write(name, "TITLE=Measured\n");
    const RefPtr<MediaInfoRecord> record = LookUp(path);
    record->SetField(MetadataField::PeakVolume, peak, false);
    record->SetField(MetadataField::Loudness, loudness, false);
    // Taken after the file is written, so the size and time stored with the measures are those of
    // the file on disk.
    const FileStatus status = YVK_StatUTF8(path.c_str()).value();
    MetaCache_StoreFileInfo(path, record, status.size, status.modifiedTime);
    CloseCaches();
    return path;
  }
};

// The peak aims at 0.99: 0.99 / 0.5 = 1.98. Mono loses 3 dB more: 0.99 * 10^(-3/20) = 0.70087.
// Near silence stays at 1, where a peak of 0.0005 would otherwise ask for 1980.
TEST_F(NormalizationTest, BringsThePeakOrTheLoudnessToItsTarget) {
  const std::string peak = Measured("peak.wav", "0.5");
  const std::string loud = Measured("loud.wav", "", "-12.0");
  const std::string silent = Measured("silent.wav", "0.0005", "-150.0");
  const std::string unmeasured = Measured("plain.wav", "");
  const struct {
    ApplyVolume mode;
    const std::string& path;
    int channels;
    double gain;
  } cases[] = {
      {ApplyVolume::NormalizePeak, peak, 2, 1.98},
      {ApplyVolume::NormalizeLoudness, loud, 2, 0.99},
      {ApplyVolume::NormalizeLoudness, loud, 1, 0.70087},  // A mono file sounds in both speakers.
      {ApplyVolume::NormalizePeak, loud, 2, 1.0},
      {ApplyVolume::NormalizePeak, silent, 2, 1.0},
      {ApplyVolume::NormalizeLoudness, silent, 2, 1.0},
      {ApplyVolume::NormalizeLoudness, unmeasured, 1, 1.0},
      {ApplyVolume::VolumeToItem, peak, 2, 1.0},
  };
  for (const auto& c : cases) {
    gApplyVolFlags = c.mode;
    EXPECT_NEAR(Preview_PlaybackGain(c.path.c_str(), c.channels), c.gain, 1e-5)
        << c.path << ' ' << c.channels;
  }
  EXPECT_EQ(Preview_NormalizationGain(nullptr), 1.0);
  EXPECT_EQ(Preview_NormalizationGain(""), 1.0);
}

}  // namespace
