// OutputWriter: the writer thread and the buffers handed to it.
#include "converter/output_writer.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "converter/error_codes.h"
#include "converter/run_time_error.h"
#include "posix/retry_interrupted.h"

namespace {

// The one write of a buffer, and the code of its failure, or 0. A write that
// stores less than asked means the medium is full; it is not retried, so a
// full disk is reported rather than looped on.
std::uint16_t WriteAll(int output, const OutputBuffer& bytes) {
  if (bytes.empty()) return 0;
  const ssize_t count =
      RetryInterrupted([&] { return ::write(output, bytes.data(), bytes.size()); });
  if (count < 0) return ErrorCodeFor(errno, Transfer::Writing);
  if (static_cast<std::size_t>(count) < bytes.size()) return ShortWriteCode;
  return 0;
}

}  // namespace

WriterMode BuiltWriterMode() {
#ifdef VELK_WRITER_IN_TURN
  return WriterMode::InTurn;
#else
  return WriterMode::Thread;
#endif
}

OutputWriter::OutputWriter(int output, std::size_t capacity, WriterMode mode)
    : output_(output), capacity_(capacity), mode_(mode) {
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
  if (const std::uint16_t code = WriteAll(output_, Filling())) {
    RunTimeError(code, FailedOperation::WriteOutput);
  }
  Filling().clear();
}

bool OutputWriter::StartThread() {
  for (OutputBuffer& buffer : buffers_) buffer.Reserve(capacity_);
  // Every signal is blocked in the thread from its first instruction on, so
  // the handlers run on the conversion's thread, as they did before there was
  // a second one, and a signal raised by a write (SIGXFSZ, SIGPIPE, both
  // ignored) turns into the write's error.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  threadRunning_ = pthread_create(&thread_, nullptr, &OutputWriter::ThreadMain, this) == 0;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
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
}

void* OutputWriter::ThreadMain(void* writer) {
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
    const std::uint16_t code = failedBefore ? 0 : WriteAll(output_, bytes);
    bytes.clear();
    lock.lock();
    if (code != 0) failureCode_ = code;
    ++written_;
    writtenOut_.notify_one();
  }
}

void OutputWriter::ReportFailure(std::uint16_t code) {
  StopThread();
  RunTimeError(code, FailedOperation::WriteOutput);
}
