/*
 * Writes two wave files and expects the first in the top row.
 */
#include "tests/explorer/commands/explorer_session.h"

namespace {

class Smoke : public ExplorerSession {};

TEST_F(Smoke, ShowsTheFolder) {
  WriteWave("a.wav");
  WriteWave("b.wav");
  Start();
  GoTo(files_.Path(), 2);
  EXPECT_EQ(Cell(0, 0), "a.wav");
}

}  // namespace
