// Dragging files out of the module. Other programs get them through OLE; the project view and the
// module's own window are served directly.
#include <windows.h>

#include <shlobj.h>

#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"
#include "host/actions/registrations.h"
#include "host/frame/project_view.h"
#include "host/function_table.h"
#include "host_api/messages.h"

namespace host {
namespace {

// Files are offered in this one format, a list of paths in a global memory block. The index -1
// stands for the whole content.
constexpr FORMATETC kFileFormat = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

UniqueGlobal CopyBlock(HGLOBAL block) {
  return CopyGlobal(block, GMEM_MOVEABLE);
}

template <typename Interface>
class ComObject : public Interface {
 public:
  // Release deletes through this base class, so without a virtual destructor a FileList would not
  // free its block.
  virtual ~ComObject() = default;

  HRESULT WINAPI QueryInterface(REFIID id, void** result) override {
    *result = id == IID_IUnknown || id == __uuidof(Interface) ? this : nullptr;
    if (!*result) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG WINAPI AddRef() override { return ++references_; }
  ULONG WINAPI Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  // Starts at one for the creator, whose ComPtr takes over that reference through Put.
  ULONG references_ = 1;
};

// Has its own copy of the list, because a target may keep it after the drag.
class FileList final : public ComObject<IDataObject> {
 public:
  explicit FileList(HGLOBAL files) : files_(CopyBlock(files)) {}

  HRESULT WINAPI QueryGetData(FORMATETC* format) override {
    return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
  }
  // Each caller gets a new copy and owns it. Clearing the medium first leaves pUnkForRelease null,
  // which tells the receiver that ReleaseStgMedium is to free the block itself. If the copy fails,
  // so does the call.
  HRESULT WINAPI GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    *medium = {};
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = CopyBlock(files_.get()).release();
    return medium->hGlobal ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT WINAPI EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
    return direction == DATADIR_GET ? SHCreateStdEnumFmtEtc(1, &kFileFormat, formats) : E_NOTIMPL;
  }
  HRESULT WINAPI GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT WINAPI GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT WINAPI SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT WINAPI DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT WINAPI DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT WINAPI EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  UniqueGlobal files_;
};

enum class Target { Nothing, Project, Explorer, OtherProgram };

// Asking the module also makes it set the cursor.
Target TargetAt(POINT point) {
  const HWND window = WindowFromPoint(point);
  const HWND explorer = gRegistered.explorerWindow;
  if (window == ProjectView()) return Target::Project;
  if (explorer && (window == explorer || IsChild(explorer, window))) {
    // The module writes its answer into this local query, so the message has to be handled before
    // TellExplorer returns.
    DropTargetQuery query = {point.x, point.y};
    TellExplorer(kMsgQueryDropTarget, 0, reinterpret_cast<LPARAM>(&query));
    return query.accepted ? Target::Explorer : Target::Nothing;
  }
  // The host's other windows, such as the frame, take no drop. They are recognised by thread: a
  // window made on another thread counts as another program's, even within this process.
  const bool isOurs = GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
  return isOurs ? Target::Nothing : Target::OtherProgram;
}

// OLE calls this object throughout the drag. QueryContinueDrag records the pointer and the target,
// GiveFeedback picks the cursor by that target, and DragFiles reads both once DoDragDrop has
// returned.
class DragSource final : public ComObject<IDropSource> {
 public:
  explicit DragSource(DragRenderFunction* render) : render_(render) {}

  HRESULT WINAPI QueryContinueDrag(BOOL escaped, DWORD keys) override {
    GetCursorPos(&point);
    target = escaped ? Target::Nothing : TargetAt(point);
    if (!escaped && (keys & (MK_LBUTTON | MK_RBUTTON))) return S_OK;
    // Reached on release or Escape. Rendering waits until now and needs a real target, so an
    // abandoned drag renders nothing; a failed render turns the drop into a cancel. The host's own
    // targets cancel the OLE drag too, because DragFiles serves them afterwards.
    if (target != Target::Nothing && render_ && !render_()) target = Target::Nothing;
    return target == Target::OtherProgram ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
  }

  HRESULT WINAPI GiveFeedback(DWORD /*effect*/) override {
    if (target == Target::Project) SetCursor(LoadCursorA(nullptr, IDC_CROSS));
    const bool cursorIsSet = target == Target::Project || target == Target::Explorer;
    return cursorIsSet ? S_OK : DRAGDROP_S_USEDEFAULTCURSORS;
  }

  Target target = Target::Nothing;
  POINT point = {};

 private:
  DragRenderFunction* render_;
};

void DragFiles(HGLOBAL files, DragRenderFunction* render) {
  ComPtr<FileList> data;
  ComPtr<DragSource> source;
  *data.Put() = new FileList(files);
  *source.Put() = new DragSource(render);
  // Never a move: the files are the user's library.
  DWORD effect = DROPEFFECT_NONE;
  // Blocks until the drag ends. The result and the effect go unread: a drop on the project view or
  // the module comes back as cancelled, so source->target has to tell where it went.
  DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY, &effect);

  if (source->target == Target::Project) {
    DropOnProject(DroppedFiles(static_cast<HDROP>(files)), source->point, render != nullptr);
  } else if (source->target == Target::Explorer) {
    // Delivered before the drag returns, so that the module still knows the drag's mode. The
    // module releases the block, as it does any dropped one.
    SendMessageW(gRegistered.explorerWindow, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(CopyBlock(files).release()), 0);
  }
  // Sent after a cancelled drag too, and after a drop only once it has been delivered.
  TellExplorer(kMsgDragEnded);
}

}  // namespace

void AddDragFunctions(FunctionTable& table) {
  table.Ole_doDragDrop = DragFiles;
}

}  // namespace host
