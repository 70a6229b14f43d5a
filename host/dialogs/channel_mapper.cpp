// The routing matrix as a list: a row for each source, a column for each output. A click on a cell
// switches it, and is heard at once.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "host/dialogs/dialog.h"
#include "host/function_table.h"
#include "host/resources/resource_ids.h"
#include "host_api/messages.h"

namespace host {
namespace {

// The low two bits of the memory mode are an index into the four names below.
constexpr int kMemoryModeMask = 3;
constexpr const char* kMemoryModes[] = {"for this file, until another one plays", "for each file",
                                        "for each channel count", "for all files"};

// A name for each of `count` channels: the given one, or else its number.
std::vector<std::string> NameChannels(int count, const char* const* names, int nameCount,
                                      const char* prefix) {
  std::vector<std::string> result;
  // The cap keeps the rows and columns of the dialog within the channels that the routing record
  // can hold. An unnamed first source becomes "Channel 1"; an unnamed first output, whose prefix
  // is empty, becomes "1".
  for (int i = 0; i < std::min(count, ChannelRoutingRecord::kMaxChannels); ++i) {
    const std::string_view name = i < nameCount ? TextOrEmpty(names[i]) : "";
    result.push_back(name.empty() ? Format("%s%d", prefix, i + 1) : std::string(name));
  }
  return result;
}

// Edits the caller's routing record and memory mode in place through references. Each change is
// written at once, so closing the dialog with OK or with Cancel keeps it.
class ChannelMapper final : public DialogWindow {
 public:
  ChannelMapper(HWND client, ChannelRoutingRecord& routing, std::vector<std::string> sources,
                std::vector<std::string> outputs, int& memoryMode)
      : client_(client),
        routing_(routing),
        sources_(std::move(sources)),
        outputs_(std::move(outputs)),
        memoryMode_(memoryMode) {}

 private:
  ReportList List() const { return {Item(IDC_LIST)}; }

  void OnInit() override {
    List().SetStyle(LVS_EX_GRIDLINES);
    List().AddColumn("Source \\ Output", 120);
    for (const std::string& output : outputs_) {
      // The width grows with the name's length in bytes: "12" gets 22 + 7 * 2 = 36.
      List().AddColumn(output, 22 + 7 * static_cast<int>(output.size()), LVCFMT_CENTER);
    }
    for (const std::string& source : sources_) List().AddRow(source);
    // Routing each cell to the state it already has leaves the record alone and only draws the
    // marks.
    ForEachCell([&](int source, int output) { Route(source, output, IsRouted(source, output)); });
    for (const char* mode : kMemoryModes) AddChoice(IDC_CHOICE, mode);
    Choose(IDC_CHOICE, memoryMode_ & kMemoryModeMask);
  }

  void OnCommand(int id, int notification) override {
    if (id == IDC_CHOICE && notification == CBN_SELCHANGE) {
      // Bits above the mask are kept: a mode of 6 with choice 1 becomes 4 | 1 = 5.
      memoryMode_ = (memoryMode_ & ~kMemoryModeMask) | Choice(IDC_CHOICE);
    } else if (id == IDC_DEFAULTS) {
      // A lone source is MIDI, whose channels all sound by default.
      ForEachCell([&](int source, int output) {
        Route(source, output, sources_.size() == 1 || source == output);
      });
      // Sent once after all the cells have changed, so the client sees the complete map and not
      // the steps between.
      SendMessageW(client_, kMsgChannelMapChanged, 0, 0);
    }
    DialogWindow::OnCommand(id, notification);
  }

  void OnNotify(const NMHDR& header) override {
    // The second click of a fast pair arrives as a double click. It has to switch the cell too, or
    // quick clicking would lose every other change.
    if (header.idFrom != IDC_LIST || (header.code != NM_CLICK && header.code != NM_DBLCLK)) return;
    const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
    // Column 0 holds the source name, so output n is in column n + 1 and a click on a name gives
    // -1. The item is -1 for a click outside the rows.
    const int output = click.iSubItem - 1;
    if (click.iItem < 0 || output < 0) return;
    Route(click.iItem, output, !IsRouted(click.iItem, output));
    SendMessageW(client_, kMsgChannelMapChanged, 0, 0);
  }

  template <typename Visit>
  void ForEachCell(Visit visit) const {
    for (int source = 0; source < std::ssize(sources_); ++source) {
      for (int output = 0; output < std::ssize(outputs_); ++output) visit(source, output);
    }
  }

  bool IsRouted(int source, int output) const {
    // Each row is a bit set in 64-bit words: output 70 is bit 6 of word 1. The remainder is taken
    // first, then the shift, then the mask.
    return routing_.rows[source][output / 64] >> output % 64 & 1;
  }

  void Route(int source, int output, bool on) const {
    // The bit is flipped only when it differs from the wanted state, and the row's other bits stay
    // as they are.
    if (IsRouted(source, output) != on) routing_.rows[source][output / 64] ^= 1ull << output % 64;
    List().SetCell(source, output + 1, on ? "●" : "");
  }

  HWND client_;
  ChannelRoutingRecord& routing_;
  std::vector<std::string> sources_;
  std::vector<std::string> outputs_;
  int& memoryMode_;
};

void ShowChannelMapper(HWND owner, ChannelRoutingRecord* routing, int sourceCount, int outputCount,
                       const char* const* sourceNames, int sourceNameCount,
                       const char* const* outputNames, int outputNameCount, int* memoryMode) {
  // The names are copied into strings. The temporary mapper lives until RunModal returns, which is
  // as long as the window needs it.
  ChannelMapper(owner, *routing,
                NameChannels(sourceCount, sourceNames, sourceNameCount, "Channel "),
                NameChannels(outputCount, outputNames, outputNameCount, ""), *memoryMode)
      .RunModal(IDD_CHANNEL_MAPPER, owner);
}

}  // namespace

void AddChannelMapperFunctions(FunctionTable& table) {
  table.VuvorUzedorurPinConnectDialog = ShowChannelMapper;
}

}  // namespace host
