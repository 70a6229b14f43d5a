// What the tests that drive the window through a MediaFolderSession count on it for.
#include "tests/end_to_end/media_folder_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// As the user types it into the search box and presses Enter, which keeps it as the box's item.
void EnterSearch(MediaFolderSession& session, const std::wstring& text) {
  const HWND edit = GetWindow(session.Item(Control::SearchBox), GW_CHILD);
  SetFocus(edit);
  for (const wchar_t character : text) SendMessageW(edit, WM_CHAR, character, 1);
  PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
}

TEST(MediaFolderSession, ShowingTheMediaEndsASearchEnteredWithEnter) {
  MediaFolderSession session;
  const int all = session.ListedCount();
  EnterSearch(session, L"c_tone");
  ASSERT_TRUE(session.Host().PumpUntil([&] { return session.ListedCount() == 1; }));

  EXPECT_TRUE(session.ShowMedia());
  EXPECT_TRUE(session.Host().PumpUntil([&] { return session.ListedCount() == all; }))
      << session.ListedCount();
}

}  // namespace
