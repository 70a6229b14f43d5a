/*
 * Readies a list control and replaces it when the view mode changes. The mode switch closes any
 * open cell edit, builds a new control in the place of the old one, hands the new window to the
 * layout and then prepares it like any other. The images are made once, on the first preparation,
 * and attached to each control after that.
 */
#include "explorer/list/list_setup.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "explorer/window/layout.h"
#include "foundation/module_window.h"
#include "foundation/utf8_controls.h"
#include "foundation/windows_handle.h"

namespace {

// The values are indexes into the image list, so they must keep the order of kHostIcons. kNoImage
// is 3, the number of icons, and thus one past the last image.
enum ListImage { kFolderImage, kMediaImage, kProjectImage, kNoImage };
// The icons of the host's executable, in that order.
constexpr int kHostIcons[] = {131, 106, 105};

// Shared by every list control for as long as the module is loaded.
HIMAGELIST gFileListImages = nullptr;

int IconSize() {
  constexpr int kSmallIcon = 16;
  const int dpi = GetDeviceCaps(WindowDC(gMainWindow).Get(), LOGPIXELSY);
  // Scales with the screen but never below 16 pixels: 144 dpi gives 16 * 144 / 96 = 24.
  return std::max(kSmallIcon, kSmallIcon * dpi / USER_DEFAULT_SCREEN_DPI);
}

HIMAGELIST CreateImages() {
  const int size = IconSize();
  const int count = std::size(kHostIcons);
  const HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, count, count);
  if (!images) return nullptr;
  for (const int resource : kHostIcons) {
    // A shared icon belongs to the system, and the list takes a copy.
    const HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource),
                                   IMAGE_ICON, size, size, LR_SHARED);
    ImageList_AddIcon(images, static_cast<HICON>(icon));
  }
  return images;
}

// The same control in every other respect.
HWND RecreateControl(HWND old, DWORD viewStyle) {
  RECT bounds{};
  GetWindowRect(old, &bounds);
  // GetWindowRect gives screen coordinates, but a child window is placed in those of its parent.
  // The rectangle is mapped as two points.
  MapWindowPoints(nullptr, gMainWindow, reinterpret_cast<POINT*>(&bounds), 2);
  // The view type is a number held in two bits, so the old one must be cleared first. LVS_LIST is
  // 3 and LVS_REPORT is 1; joined together they would still be 3.
  const DWORD style = (GetWindowLongA(old, GWL_STYLE) & ~LVS_TYPEMASK) | viewStyle;
  const DWORD frameStyle = GetWindowLongA(old, GWL_EXSTYLE);
  const LRESULT font = SendMessageA(old, WM_GETFONT, 0, 0);
  // Whatever the new control takes over must be read before this line. The font survives, as a
  // control does not own the one it was given.
  DestroyWindow(old);

  const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id(Control::FileList)));
  const HWND list = CreateWindowExA(frameStyle, WC_LISTVIEWA, "List1", style, bounds.left,
                                    bounds.top, bounds.right - bounds.left,
                                    bounds.bottom - bounds.top, gMainWindow, id, gModule, nullptr);
  SendMessageA(list, WM_SETFONT, font, FALSE);
  return list;
}

}  // namespace

void FileList_PrepareControl(ExplorerView& view) {
  constexpr DWORD kStyles = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_DOUBLEBUFFER;
  const HWND list = FileList_Window();
  view.listColorHookState = {};
  ListView_SetUnicodeFormat(list, TRUE);
  YVK_SubclassListViewUTF8(list);
  ListView_SetExtendedListViewStyleEx(list, kStyles, kStyles);
  view.SetupColumns();

  if (!gFileListImages) gFileListImages = CreateImages();
  // A list view destroys its image lists along with itself unless it has LVS_SHAREIMAGELISTS.
  // RecreateControl carries the old control's styles over, that one included if set.
  if (gFileListImages) ListView_SetImageList(list, gFileListImages, LVSIL_SMALL);
}

int FileList_KindToImage(MediaFileKind kind) {
  switch (kind) {
    case MediaFileKind::Folder:
    case MediaFileKind::ShellLink:
      return kFolderImage;
    case MediaFileKind::Media:
    case MediaFileKind::AutomationItem:
      return kMediaImage;
    case MediaFileKind::PlayableProject:
    case MediaFileKind::Project:
    case MediaFileKind::Preset:
      return kProjectImage;
    default:
      return kNoImage;
  }
}

void ExplorerView::SetViewMode() {
  const HWND old = FileList_Window();
  const LRESULT mode = SendMessageA(MainControl(Control::ViewModeBox), CB_GETCURSEL, 0, 0);
  // Without a choice in the box the mode is -1. Choosing the current mode again keeps the control.
  if (!old || mode < 0 || mode == viewMode) return;

  // The open edit belongs to the old control, so it ends before that is destroyed.
  EndCellEdit(false);
  viewMode = static_cast<int>(mode);
  // Looked up while the old handle is still valid, then pointed at the new window; otherwise the
  // layout would go on moving a window that is gone.
  LayoutItem* item = gMainLayout.GetItemByWindow(old);
  const HWND list = RecreateControl(old, HasColumns() ? LVS_REPORT : LVS_LIST);
  if (item) item->window = list;
  FileList_PrepareControl(*this);
}
