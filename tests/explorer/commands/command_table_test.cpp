/*
 * Looks up the command id of each row in the action section and fails, naming the action, where no
 * handler is found.
 */
#include "explorer/commands/command_table.h"

#include <gtest/gtest.h>

#include <span>

#include "shell/action_section.h"

namespace {

TEST(CommandTable, EveryActionReachesAHandler) {
  ASSERT_EQ(gAccelSection.actionCount, 290);
  for (const ActionRow& action : std::span(gAccelSection.actions, gAccelSection.actionCount)) {
    EXPECT_TRUE(Explorer_FindHandler(static_cast<Command>(action.command))) << action.name;
  }
}

}  // namespace
