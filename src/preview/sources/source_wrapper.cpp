/*
 * Forwards calls to the wrapped source, so that a derived class overrides only what it changes.
 * wrapped_ may be empty, so the forwarding calls test it first and otherwise answer zero or null,
 * or do nothing.
 */
#include "preview/sources/source_wrapper.h"

#include <tuple>

int SourceWrapper::IsReady() {
  return wrapped_ ? wrapped_->IsReady() : 0;
}

const char* SourceWrapper::MediaPath() {
  return wrapped_ ? wrapped_->MediaPath() : nullptr;
}

void SourceWrapper::SetWrappedSource(PCM_source* source) {
  // A reset alone would delete the old source. The caller has to take its pointer from
  // WrappedSource beforehand, since nothing is returned here.
  std::ignore = wrapped_.release();  // The source held so far goes back to the caller.
  wrapped_.reset(source);
}

int SourceWrapper::ChannelCount() {
  return wrapped_ ? wrapped_->ChannelCount() : 0;
}

double SourceWrapper::SampleRateHz() {
  return wrapped_ ? wrapped_->SampleRateHz() : 0.0;
}

double SourceWrapper::LengthSeconds() {
  return wrapped_ ? wrapped_->LengthSeconds() : 0.0;
}

int SourceWrapper::ShowSourceProperties(void* parentWindow) {
  return wrapped_ ? wrapped_->ShowSourceProperties(parentWindow) : 0;
}

void SourceWrapper::ReadPeaks(PeakBlockRequest* request) {
  // Cleared first, so that without a wrapped source the caller sees no peaks instead of an old
  // count.
  request->peaksDelivered = 0;
  if (wrapped_) wrapped_->ReadPeaks(request);
}

void SourceWrapper::PeakPrepReset(bool discardStored) {
  if (wrapped_) wrapped_->PeakPrepReset(discardStored);
}

int SourceWrapper::PeakPrepStart() {
  return wrapped_ ? wrapped_->PeakPrepStart() : 0;
}

int SourceWrapper::PeakPrepStep() {
  return wrapped_ ? wrapped_->PeakPrepStep() : 0;
}

void SourceWrapper::PeakPrepFinish() {
  if (wrapped_) wrapped_->PeakPrepFinish();
}

int SourceWrapper::ControlRequest(SourceRequest code, void* first, void* second, void* third) {
  return wrapped_ ? wrapped_->ControlRequest(code, first, second, third) : 0;
}

SourcePtr SourceWrapper::CloneWrapped() const {
  // A wrapper without a source yields an empty pointer, so its clone is empty too.
  return SourcePtr(wrapped_ ? wrapped_->Clone() : nullptr);
}
