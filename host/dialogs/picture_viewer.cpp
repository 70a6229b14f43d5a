/*
 * Decodes a picture file through the Windows Imaging Component and shows it in a modal dialog. The
 * picture is decoded once, when the viewer is constructed, so its size or the failure message is
 * ready as the caption before the window opens. Each paint request then scales the decoded pixels
 * into a temporary view and copies that to the screen. A file that cannot be decoded still opens
 * the dialog, with the message and a plain background.
 */
#include "host/dialogs/picture_viewer.h"

#include <wincodec.h>

#include <algorithm>
#include <string>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"
#include "host/dialogs/dialog.h"
#include "host/function_table.h"
#include "host/raster/bitmap.h"
#include "host/raster/canvas.h"
#include "host/resources/resource_ids.h"
#include "host/theme/theme.h"

namespace host {
namespace {

// Keeps the byte counts in Decode within 32 bits: 16384 * 4 bytes in a row, times 16384 rows, is
// 2^30.
constexpr UINT kLongestSide = 16384;

bool Decode(const char* path, Bitmap& picture) {
  const auto factory = ComPtr<IWICImagingFactory>::Create(CLSID_WICImagingFactory);
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICBitmapSource> pixels;
  UINT width = 0;
  UINT height = 0;
  // Each step uses the object made by the one before it, and the chain stops at the first failure.
  // Only the first frame is read, so an animation shows as a still picture.
  const bool opened =
      factory &&
      SUCCEEDED(factory->CreateDecoderFromFilename(WidenPath(path).c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand,
                                                   decoder.Put())) &&
      SUCCEEDED(decoder->GetFrame(0, frame.Put())) &&
      SUCCEEDED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), pixels.Put())) &&
      SUCCEEDED(pixels->GetSize(&width, &height));
  if (!opened || std::max(width, height) > kLongestSide) return false;
  if (!picture.Resize(width, height)) return false;
  const UINT rowBytes = width * sizeof(Argb);
  // The rows are copied without padding between them, so the stride is exactly the width in pixels
  // times the pixel size.
  return SUCCEEDED(pixels->CopyPixels(nullptr, rowBytes, rowBytes * height,
                                      reinterpret_cast<BYTE*>(picture.Pixels())));
}

class PictureViewer final : public DialogWindow {
 public:
  PictureViewer(const char* path, std::string_view description) {
    decoded_ = Decode(path, picture_);
    caption_ = decoded_
                   ? Format("%d x %d   ", picture_.Width(), picture_.Height()).append(description)
                   : "This picture cannot be shown.";
  }

 private:
  void OnInit() override { YVK_SetDlgItemTextUTF8(window_, IDC_LABEL, caption_.c_str()); }

  // In the middle, and made smaller where it does not fit.
  void OnDrawItem(const DRAWITEMSTRUCT& item) override {
    Bitmap view(BitmapKind::WithDeviceContext, item.rcItem.right, item.rcItem.bottom);
    Functions().PAVO_Clear(&view, FaceColour());
    if (decoded_) {
      // The smallest factor wins, and 1.0 keeps small pictures from being enlarged. A 1200 x 400
      // picture in a 600 x 400 view has the factors 1, 0.5 and 1, so it is drawn 600 x 200 at (0,
      // 100).
      const double scale = std::min(
          {1.0, 1.0 * view.Width() / picture_.Width(), 1.0 * view.Height() / picture_.Height()});
      const auto width = static_cast<int>(picture_.Width() * scale);
      const auto height = static_cast<int>(picture_.Height() * scale);
      Functions().PAVO_ScaledBlit(&view, &picture_, (view.Width() - width) / 2,
                                  (view.Height() - height) / 2, width, height, 0, 0,
                                  picture_.Width(), picture_.Height(), 1, kRasterUseSourceAlpha);
    }
    // The finished view reaches the screen in one copy, so the cleared background does not flicker
    // through.
    BitBlt(item.hDC, 0, 0, view.Width(), view.Height(), view.DeviceContext(), 0, 0, SRCCOPY);
  }

  Bitmap picture_{BitmapKind::Memory, 0, 0};
  bool decoded_ = false;
  std::string caption_;
};

}  // namespace

void ShowPicture(HWND owner, const char* path, const char* description) {
  PictureViewer(path, TextOrEmpty(description)).RunModal(IDD_PICTURE, owner);
}

}  // namespace host
