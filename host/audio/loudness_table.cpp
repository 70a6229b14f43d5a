/*
 * Measures sources from start to end and adds a row for each to a list window. ShowLoudnessOf
 * opens the window if there is none, and AppendRow then measures on the calling thread, which is
 * busy until the last source is done. The column table decides both what the analyzer gathers and
 * the order of the cells, so the two cannot drift apart. The window handle is shared without a
 * lock, so calls must stay on one thread.
 */
#include "host/audio/loudness_table.h"

#include <windows.h>

#include <commctrl.h>

#include "analysis/loudness_analyzer.h"
#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/wide_text.h"
#include "host/audio/render.h"

namespace host {
namespace {

constexpr int kNameWidth = 260;
constexpr int kValueWidth = 90;
constexpr SIZE kWindowSize = {760, 400};

// `isLinear` marks statistics that come as amplitudes and are turned into decibels for display;
// the others are shown as they come.
constexpr struct {
  const wchar_t* title;
  Statistic statistic;
  bool isLinear;
} kColumns[] = {
    {L"Peak dB", Statistic::SamplePeak, true},       {L"True peak dB", Statistic::TruePeak, true},
    {L"LUFS-M max", Statistic::MaxMomentary, false}, {L"LUFS-I", Statistic::Integrated, false},
    {L"Range LU", Statistic::LoudnessRange, false},
};

// This keeps its value after the user closes the window, so IsWindow has to be asked, not just a
// test for null.
HWND gTable = nullptr;

LoudnessAnalyzer Measure(PCM_source& source) {
  Flags<Statistic> statistics;
  for (const auto& column : kColumns) statistics.Set(column.statistic);
  LoudnessAnalyzer analyzer(statistics);

  const int channels = source.ChannelCount();
  const auto sampleRate = static_cast<int>(source.SampleRateHz());
  if (channels < 1 || sampleRate < 1) return analyzer;
  std::vector<const double*> starts(channels);
  ForEachBlock(source, sampleRate, [&](std::span<const double> samples) {
    // The block is analyzed in place, still interleaved, so the channel starts must be set anew
    // for each one.
    PointAtChannels(starts, samples.data());
    const int frames = static_cast<int>(samples.size()) / channels;
    analyzer.Process({starts.data(), channels, channels, frames, sampleRate});
  });
  analyzer.Finish();
  return analyzer;
}

void AppendColumn(const wchar_t* title, int width, int alignment) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = alignment;
  column.cx = width;
  column.pszText = const_cast<wchar_t*>(title);
  // An index at or beyond the end appends. The index is 5 and the columns present number 0 to 5,
  // so each new one lands at the right.
  SendMessageW(gTable, LVM_INSERTCOLUMNW, std::size(kColumns), reinterpret_cast<LPARAM>(&column));
}

void OpenTable() {
  InitCommonControls();
  // With x left to the system, y is read as the show command, hence SW_SHOW in its place.
  gTable = CreateWindowExW(0, WC_LISTVIEWW, kLoudnessTableTitle,
                           WS_OVERLAPPEDWINDOW | WS_VISIBLE | LVS_REPORT | LVS_NOSORTHEADER,
                           CW_USEDEFAULT, SW_SHOW, kWindowSize.cx, kWindowSize.cy,
                           GetActiveWindow(), nullptr, nullptr, nullptr);
  AppendColumn(L"File", kNameWidth, LVCFMT_LEFT);
  for (const auto& column : kColumns) AppendColumn(column.title, kValueWidth, LVCFMT_RIGHT);
}

// Column 0 creates the row, so it must be set before the others.
void SetCell(int row, int column, std::string_view text) {
  std::wstring wide = Widen(text);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(gTable, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0,
               reinterpret_cast<LPARAM>(&item));
}

void AppendRow(PCM_source& source) {
  LoudnessAnalyzer analyzer = Measure(source);
  const int row = ListView_GetItemCount(gTable);
  int cell = 0;
  SetCell(row, cell++, FilePart(TextOrEmpty(source.MediaPath())));
  for (const auto& column : kColumns) {
    const double value = analyzer.GetValue(column.statistic);
    const double level = column.isLinear ? YVK_AmplitudeToDB(value) : value;
    SetCell(row, cell++, level > kNoLevel ? Format("%.1f", level) : "-");
  }
  // Measuring the next source keeps the thread from handling messages, so the finished row is
  // painted now.
  UpdateWindow(gTable);
}

}  // namespace

bool ShowLoudnessOf(std::span<PCM_source* const> sources) {
  if (!IsWindow(gTable)) OpenTable();
  if (!gTable) return false;
  for (PCM_source* source : sources) AppendRow(*source);
  return true;
}

}  // namespace host
