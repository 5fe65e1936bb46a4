// OutputWriter: the writer thread and the buffers handed to it.
#include "converter/files/output_writer.h"

#include <unistd.h>

#include <cerrno>

#include "converter/files/error_codes.h"
#include "converter/files/run_time_error.h"
#include "posix/alternate_stack.h"
#include "posix/quiet_thread.h"

namespace {

// The writes of a buffer, and the code of their failure, or 0, with the
// errno that made the code in reason. A write cut short (a pipe, a network
// file system, a signal) goes on from where it stopped; what ends it is told
// apart by the reason the next write gives: a full medium, an I/O error, a
// file size limit.
std::uint16_t WriteAll(int output, const OutputBuffer& bytes, WriteCall write, int& reason) {
  if (WriteFully(output, bytes.view(), write)) return 0;
  reason = errno;
  return ErrorCodeFor(reason, Transfer::Writing);
}

}  // namespace

WriterMode BuiltWriterMode() {
#ifdef VELK_WRITER_IN_TURN
  return WriterMode::InTurn;
#else
  return WriterMode::Thread;
#endif
}

OutputWriter::OutputWriter(int output, std::size_t capacity, WriterMode mode, WriteCall write)
    : output_(output), write_(write), capacity_(capacity), mode_(mode) {
  // The other buffers are made when the thread starts: an output that fits
  // in one buffer never needs them.
  buffers_[0].Reserve(capacity_);
}

OutputWriter::~OutputWriter() {
  if (threadRunning_) StopThread();
}

void OutputWriter::Hand() {
  // The thread starts with the first full buffer, so an output that fits in
  // one buffer, as most do, costs no thread at all.
  if (!threadRunning_ && mode_ == WriterMode::Thread && !StartThread()) mode_ = WriterMode::InTurn;
  if (mode_ == WriterMode::InTurn) return WriteInTurn();
  std::uint16_t code;
  {
    std::unique_lock lock(mutex_);
    ++handed_;
    handedOver_.notify_one();
    writtenOut_.wait(lock, [&] { return handed_ - written_ < Buffers || failureCode_ != 0; });
    code = failureCode_;
  }
  if (code != 0) ReportFailure(code);
  filling_ = handed_ % Buffers;
}

void OutputWriter::Finish() {
  if (!threadRunning_) return WriteInTurn();
  {
    const std::lock_guard lock(mutex_);
    ++handed_;
    handedOver_.notify_one();
  }
  WriteHanded();
}

void OutputWriter::WriteHanded() {
  if (!threadRunning_) return;  // every write was done in turn
  std::uint16_t code;
  {
    std::unique_lock lock(mutex_);
    writtenOut_.wait(lock, [&] { return written_ == handed_; });
    code = failureCode_;
  }
  if (code != 0) ReportFailure(code);
  StopThread();
  filling_ = handed_ % Buffers;
}

void OutputWriter::WriteInTurn() {
  int reason = 0;
  if (const std::uint16_t code = WriteAll(output_, Filling(), write_, reason)) {
    RunTimeError(code, FailedOperation::WriteOutput, reason);
  }
  Filling().clear();
}

bool OutputWriter::StartThread() {
  for (OutputBuffer& buffer : buffers_) buffer.Reserve(capacity_);
  // Every signal from outside is blocked in the thread from its first
  // instruction on, so the handlers run on the conversion's thread, as they
  // did before there was a second one, and a signal raised by a write
  // (SIGXFSZ, SIGPIPE, both ignored) turns into the write's error. A fault
  // of the thread's own stays open.
  threadRunning_ = StartQuietThread(thread_, &OutputWriter::ThreadMain, this);
  return threadRunning_;
}

void OutputWriter::StopThread() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    handedOver_.notify_one();
  }
  pthread_join(thread_, nullptr);
  threadRunning_ = false;
  // The next Hand starts a thread of its own, which must not find this stop
  // and end at once, leaving its buffers unwritten and the next wait for
  // them endless.
  stopping_ = false;
}

void* OutputWriter::ThreadMain(void* writer) {
  // A signal stack is the thread's own: without one, a stack overflow in
  // a write could not run the handler that gives the terminal back.
  UseAlternateSignalStack();
  static_cast<OutputWriter*>(writer)->WriteHandedBuffers();
  return nullptr;
}

void OutputWriter::WriteHandedBuffers() {
  std::unique_lock lock(mutex_);
  for (;;) {
    handedOver_.wait(lock, [&] { return written_ < handed_ || stopping_; });
    if (written_ == handed_) return;
    OutputBuffer& bytes = buffers_[written_ % Buffers];
    // After a failure nothing more is written, so the output keeps what the
    // writes before it stored and no more.
    const bool failedBefore = failureCode_ != 0;
    lock.unlock();
    int reason = 0;
    const std::uint16_t code = failedBefore ? 0 : WriteAll(output_, bytes, write_, reason);
    bytes.clear();
    lock.lock();
    if (code != 0) {
      failureCode_ = code;
      failureReason_ = reason;
    }
    ++written_;
    writtenOut_.notify_one();
  }
}

void OutputWriter::ReportFailure(std::uint16_t code) {
  StopThread();
  RunTimeError(code, FailedOperation::WriteOutput, failureReason_);
}
