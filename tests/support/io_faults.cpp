#include "tests/support/io_faults.h"

#include <iterator>

#include "host/line_files.h"

namespace test {
namespace {

struct Plan {
  bool armed = false;
  IoFaults::Fault fault;
  std::string watched;
  std::vector<TakenStep> taken;
};

Plan gPlan;

constexpr std::string_view kStepNames[] = {
    "LineOpen",  "LineCreate", "LineRead",   "LineWrite", "LineClose",  "FileOpen", "FileRead",
    "FileWrite", "FileFlush",  "FileRename", "FileMove",  "FileDelete", "FileStat", "ProfileWrite",
};
static_assert(std::size(kStepNames) == static_cast<size_t>(IoStep::ProfileWrite) + 1);

class FaultyLineReader final : public LineReader {
 public:
  FaultyLineReader(LineReader* file, std::string path) : file_(file), path_(std::move(path)) {}

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  bool HasFailed() override { return failed_ || file_->HasFailed(); }

  LineStatus ReadLine(char* buffer, int size) override {
    if (FailsNow()) return LineStatus::Error;
    return file_->ReadLine(buffer, size);
  }
  LineStatus ReadWholeLine(char** text, size_t* length) override {
    if (FailsNow()) return LineStatus::Error;
    return file_->ReadWholeLine(text, length);
  }

 private:
  // A reader that failed stays failed, as the host's does.
  bool FailsNow() {
    failed_ = failed_ || IoFaults::Fails(IoStep::LineRead, path_);
    return failed_;
  }

  LineReaderPtr file_;
  std::string path_;
  bool failed_ = false;
};

class FaultyLineWriter final : public LineWriter {
 public:
  FaultyLineWriter(LineWriter* file, std::string path) : file_(file), path_(std::move(path)) {}

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  void WriteFormattedLine(const char* format, va_list arguments) override {
    if (!LineFails()) file_->WriteFormattedLine(format, arguments);
  }
  void WriteRawLine(const char* text, size_t length) override {
    if (!LineFails()) file_->WriteRawLine(text, length);
  }
  bool Close() override {
    const bool closeFails = IoFaults::Fails(IoStep::LineClose, path_);
    return file_->Close() && !lost_ && !closeFails;
  }

 private:
  bool LineFails() {
    const bool fails = IoFaults::Fails(IoStep::LineWrite, path_);
    lost_ = lost_ || fails;
    return fails;
  }

  LineWriterPtr file_;
  std::string path_;
  bool lost_ = false;
};

}  // namespace

std::string_view NameOf(IoStep step) {
  return kStepNames[static_cast<size_t>(step)];
}

bool IsWrite(IoStep step) {
  switch (step) {
    case IoStep::LineCreate:
    case IoStep::LineWrite:
    case IoStep::LineClose:
    case IoStep::FileWrite:
    case IoStep::FileFlush:
    case IoStep::ProfileWrite:
      return true;
    default:
      return false;
  }
}

std::string Describe(const TakenStep& step, int number) {
  return std::string(NameOf(step.step)) + " #" + std::to_string(number) + " of " + step.path;
}

namespace IoFaults {

void Arm(Fault fault) {
  gPlan.armed = true;
  gPlan.fault = fault;
  gPlan.taken.clear();
}

void Disarm() {
  gPlan.armed = false;
}

bool IsArmed() {
  return gPlan.armed;
}

bool IsLasting() {
  return gPlan.fault.lasting;
}

void Watch(std::string folder) {
  gPlan.watched = std::move(folder);
}

int Count() {
  return static_cast<int>(gPlan.taken.size());
}

const std::vector<TakenStep>& Taken() {
  return gPlan.taken;
}

std::optional<TakenStep> FirstFailure() {
  for (const TakenStep& step : gPlan.taken) {
    if (step.failed) return step;
  }
  return std::nullopt;
}

bool Watches(std::string_view path) {
  return gPlan.armed && path.find(gPlan.watched) != std::string_view::npos;
}

bool Fails(IoStep step, std::string_view path) {
  const Fault& fault = gPlan.fault;
  if (!Watches(path) || (fault.only && *fault.only != step)) return false;
  if (fault.lasting && !IsWrite(step)) return false;
  const int number = Count() + 1;
  const bool fails =
      fault.failing > 0 && (number == fault.failing || (fault.lasting && number > fault.failing));
  gPlan.taken.push_back({step, std::string(path), fails});
  return fails;
}

}  // namespace IoFaults

LineReader* OpenFaultyLineReader(const char* path) {
  const std::string name = path ? path : "";
  if (IoFaults::Fails(IoStep::LineOpen, name)) return nullptr;
  LineReader* const file = host::OpenLineReader(path);
  return file ? new FaultyLineReader(file, name) : nullptr;
}

LineWriter* CreateFaultyLineWriter(const char* path) {
  const std::string name = path ? path : "";
  if (IoFaults::Fails(IoStep::LineCreate, name)) return nullptr;
  LineWriter* const file = host::CreateLineWriter(path);
  return file ? new FaultyLineWriter(file, name) : nullptr;
}

}  // namespace test
